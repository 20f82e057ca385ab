// The host's accounting over one case: when the case ends, every allocation made since it
// began is returned, no observer is attached and no resource access is open.
#pragma once

#include <cstddef>

#include "TestRunner.h"

namespace wintest {

class NothingLeft {
public:
    explicit NothingLeft(Cases& cases);
    ~NothingLeft();
    NothingLeft(const NothingLeft&) = delete;
    NothingLeft& operator=(const NothingLeft&) = delete;

private:
    Cases& fCases;
    std::size_t fAllocations;
};

}  // namespace wintest
