// A running Vellix for a test, which checks through the host's own accounting that the test
// left no live object and no outstanding reference behind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "vx/FaultInjection.h"
#include "vx/Memory.h"
#include "vx/WBaseResourceAccess.h"

namespace vxtest {

inline std::filesystem::path BuiltPlugInFolder() { return VX_PLUGIN_DIR; }

class HostTest : public testing::Test {
protected:
    void SetUp() override { app = std::make_unique<vellix::Application>(); }
    void TearDown() override {
        vx::DisarmFaults();
        vx::SetAllocationFailure(-1);
        EXPECT_EQ(vx::OpenResourceAccesses(), 0u) << "a resource access was left open";
        const auto& accounting = app->Objects().Accounting();
        // The application object is the host's own and ends with it.
        EXPECT_EQ(accounting.LiveObjects(), 1u) << "objects leaked";
        EXPECT_EQ(accounting.OutstandingReferences(), 1u) << "references leaked";
        app.reset();
    }

    // Loads Scrivel and Corvalle as built; fails the test on any refusal.
    void LoadBuiltPlugIns() {
        const auto errors = app->LoadPlugIns(BuiltPlugInFolder());
        for (const auto& error : errors) ADD_FAILURE() << error;
    }

    std::unique_ptr<vellix::Application> app;
};

}  // namespace vxtest
