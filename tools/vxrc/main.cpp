/*
 * Passes the arguments after the program name to RunVxrc and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "vxrc/CommandLine.h"

int main(int argc, char** argv) {
    return vxrc::RunVxrc(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
