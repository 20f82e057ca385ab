/*
 * Makes a named operation throw on a chosen call, counted from the moment it is armed.
 */
#include "vx/FaultInjection.h"

#include <map>

namespace vx {
namespace {
struct ArmedFault {
    std::uint32_t nth = 0;
    std::uint32_t calls = 0;
};
std::map<std::string, ArmedFault, std::less<>>& Faults() {
    static std::map<std::string, ArmedFault, std::less<>> faults;
    return faults;
}
}  // namespace

void ArmFault(const std::string& operation, std::uint32_t nth) {
    if (nth == 0) {
        Faults().erase(operation);
        return;
    }
    // Arming again starts the count afresh.
    Faults()[operation] = ArmedFault{nth, 0};
}

void DisarmFaults() { Faults().clear(); }

std::uint32_t FaultPointCalls(const std::string& operation) {
    auto it = Faults().find(operation);
    return it == Faults().end() ? 0 : it->second.calls;
}

void FaultPoint(const char* operation) {
    auto& faults = Faults();
    if (faults.empty()) return;
    auto it = faults.find(std::string_view(operation));
    if (it == faults.end()) return;
    // The test is for equality, so the fault strikes once: with `nth` at 2 the second call throws
    // and the third passes, still counted.
    if (++it->second.calls == it->second.nth) throw InjectedFault(operation);
}
}  // namespace vx
