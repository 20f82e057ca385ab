// A session on the sample story with the built plug-ins, for the session's tests: each ends
// with every allocation returned, every observer detached and every resource access closed.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "session/KeepSession.h"
#include "vx/CObserver.h"
#include "vx/Memory.h"
#include "vx/WBaseResourceAccess.h"

namespace vxtest {

class SampleSession : public testing::Test {
protected:
    void SetUp() override {
        fMemoryBefore = vx::LiveAllocations();
        vellix::SessionOptions options;
        options.plugInFolder = VX_PLUGIN_DIR;
        session = std::make_unique<vellix::KeepSession>(options);
    }
    void TearDown() override {
        session.reset();
        EXPECT_EQ(vx::LiveAllocations(), fMemoryBefore) << "memory leaked";
        EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << "an observer stayed attached";
        EXPECT_EQ(vx::OpenResourceAccesses(), 0u) << "a resource access was left open";
    }

    std::unique_ptr<vellix::KeepSession> session;

private:
    std::size_t fMemoryBefore = 0;
};

}  // namespace vxtest
