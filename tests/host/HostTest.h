// A fixture with a running Vellix application that checks, after each test, that every
// object the test made is gone and every reference it took is given back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "app/Application.h"
#include "vx/ISubject.h"
#include "vx/InterfacePtr.h"

namespace vellix::test {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Application& App() { return *fApplication; }
    // A new object of the class, as its root interface.
    InterfacePtr<IDtUnknown> Make(ClassID widgetClass);
    // Makes `child` a child of the panel `parent`.
    static void Adopt(IDtUnknown* parent, IDtUnknown* child);
    // Attaches `observer` to the object's subject under each protocol.
    static void Listen(IDtUnknown* object, IObserver& observer, std::initializer_list<InterfaceID> protocols);

    template <typename Interface>
    static InterfacePtr<Interface> Query(IDtUnknown* object, InterfaceID iid = Interface::kIID) {
        InterfacePtr<Interface> found(object, iid);
        EXPECT_TRUE(found) << "interface 0x" << std::hex << iid << " missing";
        return found;
    }
    template <typename Interface>
    static InterfacePtr<Interface> Query(const InterfacePtr<IDtUnknown>& object, InterfaceID iid = Interface::kIID) {
        return Query<Interface>(object.get(), iid);
    }

private:
    std::unique_ptr<Application> fApplication;
    std::size_t fAllocationsBefore = 0;
    std::size_t fObjectsAtStart = 0;
    std::size_t fReferencesAtStart = 0;
};

}  // namespace vellix::test
