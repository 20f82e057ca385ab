// A list of object IDs. Copies handed out by controls are freed with Release.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "vx/Memory.h"
#include "vx/Types.h"

using UID = std::uint32_t;

class UIDList : public vx::RuntimeAllocated {
public:
    UIDList() = default;
    explicit UIDList(std::vector<UID> ids) : fIDs(std::move(ids)) {}

    std::size_t Length() const { return fIDs.size(); }
    bool IsEmpty() const { return fIDs.empty(); }
    UID operator[](std::size_t index) const { return fIDs[index]; }
    void Append(UID id) { fIDs.push_back(id); }
    const std::vector<UID>& IDs() const { return fIDs; }
    friend bool operator==(const UIDList& a, const UIDList& b) { return a.fIDs == b.fIDs; }

    // Frees a copy that a control handed out.
    void Release() { delete this; }

private:
    std::vector<UID> fIDs;
};

// Holds a copy that a control handed out and releases it on every path.
struct UIDListRelease {
    void operator()(UIDList* list) const { list->Release(); }
};
using UIDListCopy = std::unique_ptr<UIDList, UIDListRelease>;
