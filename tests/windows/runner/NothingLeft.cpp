/*
 * Notes the count of live allocations when built and compares it when destroyed. Declare it before
 * the objects it covers, since locals are destroyed in reverse order.
 */
#include "NothingLeft.h"

#include "vx/CObserver.h"
#include "vx/Memory.h"
#include "vx/WBaseResourceAccess.h"

namespace wintest {

NothingLeft::NothingLeft(Cases& cases) : fCases(cases), fAllocations(vx::LiveAllocations()) {}

NothingLeft::~NothingLeft() {
    fCases.ExpectEqual(vx::LiveAllocations(), fAllocations, "allocations alive at the end");
    fCases.ExpectEqual(vx::AutoAttachedObservers(), std::size_t{0}, "observers attached at the end");
    fCases.ExpectEqual(vx::OpenResourceAccesses(), std::size_t{0}, "resource accesses open at the end");
}

}  // namespace wintest
