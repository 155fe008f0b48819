// The sanitizers ask for their settings by these names, so a test program behaves the same under
// ctest, in a debugger and on its own.
extern "C" {

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

const char* __lsan_default_options() { return "print_suppressions=0"; }

// The font cache lives until the process ends.
const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

}  // extern "C"
