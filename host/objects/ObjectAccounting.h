// Keeps account of live objects and outstanding references, so that a test can assert
// that nothing leaked.
#pragma once

#include <cstddef>

namespace vellix {

class ObjectAccounting {
public:
    void ObjectCreated() { ++fLiveObjects; }
    void ObjectDestroyed() { --fLiveObjects; }
    void ReferenceAdded() { ++fReferences; }
    void ReferenceReleased() { --fReferences; }

    std::size_t LiveObjects() const { return fLiveObjects; }
    std::size_t OutstandingReferences() const { return fReferences; }

private:
    std::size_t fLiveObjects = 0;
    std::size_t fReferences = 0;
};

}  // namespace vellix
