// Lets a test make the N-th call of a chosen host operation throw, to prove that every
// reference and guard is released on the way out.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vx {
class InjectedFault : public std::runtime_error {
public:
    explicit InjectedFault(const std::string& operation) : std::runtime_error("injected fault in " + operation) {}
};

// The `nth` call (1-based) of `operation` from now throws InjectedFault; 0 disarms.
void ArmFault(const std::string& operation, std::uint32_t nth);
void DisarmFaults();
// Calls of `operation` counted since it was armed.
std::uint32_t FaultPointCalls(const std::string& operation);
// Called at the start of each operation that can be made to fail.
void FaultPoint(const char* operation);
}  // namespace vx
