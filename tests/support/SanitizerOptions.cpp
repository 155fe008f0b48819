// The sanitizers ask for their settings by these names, so a test program behaves the same under
// ctest, in a debugger and on its own.
extern "C" {

// GCC 12's runtime takes the dynamic thread-local block of a library loaded at run time (the GL
// driver) for the layout of an older C library, and its leak check then scans a range that is not
// mapped and crashes at exit. Without the interception that block is not scanned: a pointer held
// only there would be reported as a leak, so no leak is hidden.
const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

const char* __lsan_default_options() { return "print_suppressions=0"; }

// The font cache lives until the process ends.
const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

}  // extern "C"
