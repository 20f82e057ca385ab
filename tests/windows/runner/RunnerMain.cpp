// windows_tests [GROUP]: runs the tests of the group, or all of them.
#include "TestRunner.h"

int main(int argc, char** argv) { return wintest::RunGroup(argc > 1 ? argv[1] : ""); }
