// Each host operation made to throw at every one of its calls in turn, while a person's
// session runs: references and runtime memory balance, every resource access is closed,
// the observers still work, and the story is either unchanged or fully changed.
#include <gtest/gtest.h>

#include <sstream>

#include "console/CommandLine.h"
#include "console/ConsoleSession.h"
#include "plugin/CorvalleID.h"
#include "support/HostFixture.h"
#include "vx/CObserver.h"
#include "vx/IImplementationRegistry.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace {

using vellix::ConsoleSession;

// Replays this list of commands with a fault armed at the first call of one operation, then at the
// second, and so on until a run ends without a fault. After each run it checks that resource
// accesses are closed, that the story is whole and the panel still edits, and, once the session is
// gone, that memory and observers are back to their starting state. The paragraph values it
// expects come from the edits listed here, so the two must change together. A separate test makes
// allocation fail while objects are created.
const std::vector<std::string> kFlow = {"select 2-4",
                                        "open panel",
                                        "type with-next 3",
                                        "pick start-para 3",
                                        "click together",
                                        "locale 3",
                                        "select 5",
                                        "click all-lines",
                                        "close",
                                        "select 3",
                                        "open dialog",
                                        "preview on",
                                        "click start-end",
                                        "type first 4",
                                        "ok",
                                        "style Heading",
                                        "open panel",
                                        "pick start-para 4",
                                        "pick start-para (Ignore)",
                                        "close"};

std::int32_t Setting(ConsoleSession& session, int paragraph, ClassID attribute) {
    // Callers count paragraphs from 1 and the story from 0, so paragraph 5 is read at index 4. A
    // paragraph without a value for the attribute gives -1.
    return session.CurrentDocument().GetStory().GetParagraph(paragraph - 1)->GetAttribute(attribute).value_or(-1);
}

class FaultSweepTest : public testing::TestWithParam<const char*> {};

TEST_P(FaultSweepTest, EveryCallSiteLeavesNothingHalfDone) {
    vellix::ConsoleOptions options;
    options.plugInFolder = vxtest::BuiltPlugInFolder();
    // Taken before a session exists, so it can be compared with the count after each session is
    // destroyed.
    const std::size_t memoryBefore = vx::LiveAllocations();
    int faults = 0;
    for (std::uint32_t nth = 1; nth < 400; ++nth) {
        std::ostringstream out;
        // Declared outside the try block so that a session whose command threw survives to be
        // examined. If its construction throws, it stays null and the session checks are skipped.
        std::unique_ptr<ConsoleSession> session;
        bool faulted = false;
        // Armed before the session is built, so calls made while the plug-ins load are swept too.
        vx::ArmFault(GetParam(), nth);
        try {
            session = std::make_unique<ConsoleSession>(options);
            for (const std::string& command : kFlow) session->Execute(vellix::SplitCommandLine(command), out);
        } catch (const vx::InjectedFault&) {
            faulted = true;
        } catch (const vellix::ConsoleError& error) {
            // A plug-in whose loading failed is refused, and the session with it.
            faulted = std::string(error.what()).find("injected fault") != std::string::npos;
            EXPECT_TRUE(faulted) << error.what();
        }
        // The checks below run more commands; a fault still armed could strike there instead of in
        // the flow.
        vx::DisarmFaults();
        EXPECT_EQ(vx::OpenResourceAccesses(), 0u) << GetParam() << " #" << nth;
        if (session) {
            // The edits of the flow reach paragraphs 2 to 4 whole or not at all.
            const auto withNext = [&](int paragraph) {
                return Setting(*session, paragraph, kKeepWithNextNLinesAttributeBoss);
            };
            // The three values start as 0, 1, 0 and the first edit makes them 3, 3, 3. A mixture
            // such as 3, 1, 0 matches neither and shows an edit that stopped halfway.
            const bool unchanged = withNext(2) == 0 && withNext(3) == 1 && withNext(4) == 0;
            const bool changed = withNext(2) == 3 && withNext(3) == withNext(2) && withNext(4) == 3;
            EXPECT_TRUE(unchanged || changed)
                << GetParam() << " #" << nth << ": " << withNext(2) << withNext(3) << withNext(4);
            // The panel still shows and applies.
            try {
                for (const char* command : {"close", "select 5", "open panel", "type with-next 5"}) {
                    try {
                        session->Execute(vellix::SplitCommandLine(command), out);
                    } catch (const vellix::ConsoleError&) {
                        // The fault may have struck with nothing open, so a refused "close" is
                        // fine; a refusal of the other commands means the session is broken.
                        if (std::string(command) != "close") throw;
                    }
                }
                EXPECT_EQ(Setting(*session, 5, kKeepWithNextNLinesAttributeBoss), 5) << GetParam() << " #" << nth;
            } catch (const std::exception& error) {
                ADD_FAILURE() << GetParam() << " #" << nth << ": the session no longer works: " << error.what();
            }
            // The session holds memory of its own and must be gone before the allocations are
            // compared.
            session.reset();
        }
        EXPECT_EQ(vx::LiveAllocations(), memoryBefore) << GetParam() << " #" << nth;
        EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << GetParam() << " #" << nth;
        // With 7 calls, runs 1 to 7 each raise `faults` and run 8 gets through and ends the sweep.
        if (!faulted) break;
        ++faults;
    }
    // A misspelt operation name would get through the first run cleanly, and this count of zero is
    // what exposes it.
    EXPECT_GT(faults, 0) << GetParam() << " was never called";
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultSweepTest,
                         testing::Values("Broadcast", "CreateObject", "SetText", "SetNumber", "Select", "Apply",
                                         "RegisterFactory", "GetResourceFile", "RegisterFromStringTableResources"),
                         [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

TEST(AllocationFailureTest, EveryFactoryYieldsNullAndVellixSaysWhatItCouldNotBuild) {
    vellix::Application app;
    ASSERT_TRUE(app.LoadPlugIns(vxtest::BuiltPlugInFolder()).empty());
    std::vector<std::string> reports;
    app.Objects().SetReporter([&](const std::string& report) { reports.push_back(report); });
    InterfacePtr<IImplementationRegistry> registry(app.ApplicationObject());
    for (ClassID classID : {kKeepTogetherObserverBoss, kKeepDialogBoss, kKeepStringRegisterBoss}) {
        // The failure is switched on around this one creation and off again before the
        // expectations run.
        vx::SetAllocationFailure(0);
        const auto object = InterfacePtr<IDtUnknown>::Adopt(registry->CreateObject(classID, kRootIID));
        vx::SetAllocationFailure(-1);
        EXPECT_FALSE(object);
        ASSERT_FALSE(reports.empty());
        EXPECT_NE(reports.back().find("could not build an object of class"), std::string::npos) << reports.back();
    }
    // `registry` is an interface of the application object, which is still alive and accounts for
    // the one; none of the three failed creations may add to it.
    EXPECT_EQ(app.Objects().Accounting().LiveObjects(), 1u);
}

}  // namespace
