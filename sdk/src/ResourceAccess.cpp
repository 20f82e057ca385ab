/*
 * Keeps a stack of the resource files being accessed, so that other code can ask for the innermost
 * one. Building an access pushes its record and destroying it takes the record off again. The
 * stack holds bare pointers, so a record must outlive its access.
 */
#include <new>
#include <vector>

#include "vx/FaultInjection.h"
#include "vx/WBaseResourceAccess.h"

namespace {
// Innermost access last. Only the user-interface thread opens accesses.
std::vector<const WBaseResourceAccess::ResourceFileInfo*>& OpenAccesses() {
    static std::vector<const WBaseResourceAccess::ResourceFileInfo*> accesses;
    return accesses;
}
}  // namespace

WBaseResourceAccess::ResourceFileInfo::ResourceFileInfo()
    : fLeading(1), fNoFile(1), fFirstState(0), fSecondState(0), fEnded(false) {
    new (&fPath) DtString();
}

WBaseResourceAccess::ResourceFileInfo::~ResourceFileInfo() {
    if (fEnded) return;
    fEnded = true;
    fNoFile = 1;
    fPath.~DtString();
}

// A null path leaves the old text in `fPath`, so test `fNoFile` before using it.
void WBaseResourceAccess::ResourceFileInfo::Record(const DtString* path) {
    fFirstState = 0;
    fSecondState = 0;
    if (path) {
        fPath.SetString(*path);
        fNoFile = 0;
    } else {
        fNoFile = 1;
    }
}

WBaseResourceAccess::WBaseResourceAccess(ResourceFileInfo* info) : fInfo(info) { OpenAccesses().push_back(info); }

WBaseResourceAccess::~WBaseResourceAccess() {
    auto& accesses = OpenAccesses();
    // Searching from the innermost end removes the latest entry if one record was pushed twice.
    for (auto it = accesses.rbegin(); it != accesses.rend(); ++it) {
        if (*it == fInfo) {
            // The base of a reverse iterator lies one element further on, hence the step.
            accesses.erase(std::next(it).base());
            break;
        }
    }
}

const SysFile* WBaseResourceAccess::GetResourceFile() const {
    vx::FaultPoint("GetResourceFile");
    return fInfo ? &fInfo->fPath : nullptr;
}

namespace vx {
const WBaseResourceAccess::ResourceFileInfo* CurrentResourceFile() {
    const auto& accesses = OpenAccesses();
    return accesses.empty() ? nullptr : accesses.back();
}
std::size_t OpenResourceAccesses() { return OpenAccesses().size(); }
}  // namespace vx
