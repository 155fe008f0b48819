// One fault, named by the first argument, in a program built with the sanitizers: for the tests of
// what the tour's settings make of the program's faults.
#include <string_view>

namespace {

int* volatile kept;

[[gnu::noinline]] void Leak() {
  kept = new int[4];
  kept = nullptr;
}

[[gnu::noinline]] int UseFreed() {
  kept = new int[4];
  delete[] kept;
  return kept[1];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view fault = argc > 1 ? argv[1] : "";
  if (fault == "use-after-free") return UseFreed();
  if (fault == "leak") Leak();
  if (fault == "leak-and-status-3") {
    Leak();
    return 3;
  }
  return 0;
}
