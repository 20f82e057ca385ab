// A running Vellix with the built Scrivel library loaded, for tests that drive Scrivel's
// objects through the host as Vellix and Corvalle do.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/HostFixture.h"
#include "support/TestPlatform.h"
#include "vx/InterfacePtr.h"

namespace scriveltest {

inline std::filesystem::path BuiltScrivel() { return vxtest::BuiltPlugInFolder() / vxtest::LibraryFile("Scrivel"); }

class ScrivelTest : public vxtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Load(BuiltScrivel());
    }

    void Load(const std::filesystem::path& library) {
        for (const std::string& error : app->PlugIns().LoadFiles({library})) ADD_FAILURE() << error;
    }

    // Describes a class of the test's own, as a plug-in's resources would.
    void DescribeClass(ClassID classID, ClassID parent, std::vector<vellix::ClassBinding> bindings) {
        app->Objects().Classes().Add(vellix::ClassDescription{"", classID, parent, std::move(bindings)}, "test");
    }
};

}  // namespace scriveltest
