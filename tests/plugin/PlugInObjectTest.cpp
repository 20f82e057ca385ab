// The plug-in object, the resource file record and the attach handler, on the plug-in's
// own code linked into the test.
#include <gtest/gtest.h>

#include "plugin/CorvallePlugIn.h"
#include "plugin/KeepResourceAccess.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"
#include "support/VirtualSlot.h"
#include "vx/platform/Win32.h"

namespace {

// Restores the record and the application pointer that a test changes.
class PlugInObjectTest : public vxtest::HostTest {
protected:
    // The base set-up runs first and the values are saved after it; TearDown mirrors this, putting
    // both back before the base tear-down runs.
    void SetUp() override {
        HostTest::SetUp();
        savedPath.SetString(gPlugInResourceFileInfo.fPath);
        savedApplication = gApplication;
    }
    void TearDown() override {
        RecordResourceFile(&savedPath);
        gApplication = savedApplication;
        HostTest::TearDown();
    }
    DtString savedPath;
    IDtUnknown* savedApplication = nullptr;
};

TEST_F(PlugInObjectTest, GetPlugInAlwaysHandsOutTheOneObject) {
    HostPlugIn* first = GetPlugIn();
    EXPECT_EQ(first, GetPlugIn());
    EXPECT_EQ(first, &ThePlugIn());
    EXPECT_EQ(first->QueryA(), kFalse16);
    EXPECT_EQ(first->QueryB(), kTrue16);
    // An arbitrary value: the notice must change neither answer.
    first->Notify(0xDEADBEEF);
    EXPECT_EQ(first->QueryA(), kFalse16);
    EXPECT_EQ(first->QueryB(), kTrue16);
}

TEST_F(PlugInObjectTest, SetAndClearApplicationAlwaysAnswerTrue) {
    HostPlugIn* plugIn = GetPlugIn();
    // Clearing starts from an already null pointer, so the answer kTrue16 does not depend on an
    // application having been set.
    gApplication = nullptr;
    EXPECT_EQ(plugIn->ClearApplication(), kTrue16);
    EXPECT_EQ(gApplication, nullptr);
    EXPECT_EQ(plugIn->SetApplication(app->ApplicationObject()), kTrue16);
    EXPECT_EQ(gApplication, app->ApplicationObject());
    // Setting null is accepted as well and leaves the global pointer null, just as clearing does.
    EXPECT_EQ(plugIn->SetApplication(nullptr), kTrue16);
    EXPECT_EQ(gApplication, nullptr);
    // The plug-in holds no reference on the application object.
    EXPECT_EQ(app->Objects().Accounting().OutstandingReferences(), 1u);
}

TEST_F(PlugInObjectTest, TheAttachNoticeRecordsTheModulesFullPath) {
    // Starts from a record without a file, so the flag going from 1 to 0 can only come from the
    // attach notice.
    RecordResourceFile(nullptr);
    EXPECT_EQ(gPlugInResourceFileInfo.fNoFile, 1);
    EXPECT_EQ(DllMain(vxtest::ThisProgramModule(), DLL_PROCESS_ATTACH, nullptr), 1);

    char expected[4096];
    // GetModuleFileNameA returns the length it wrote, and the full buffer size when the path was
    // cut off. A result below 4096 therefore proves that expected holds the whole path.
    ASSERT_LT(GetModuleFileNameA(vxtest::ThisProgramModule(), expected, sizeof expected), sizeof expected);
    EXPECT_EQ(gPlugInResourceFileInfo.fNoFile, 0);
    EXPECT_EQ(gPlugInResourceFileInfo.fPath.ToUTF8(), expected);
    {
        KeepResourceAccess access;
        EXPECT_EQ(access.GetResourceFile()->ToUTF8(), expected);
    }
    // Each call must hand out an independent string: changing the first may affect neither the
    // second nor the answer to a later call.
    DtString first = GetPlugIn()->GetResourceFilePath();
    DtString second = GetPlugIn()->GetResourceFilePath();
    EXPECT_EQ(first.ToUTF8(), expected);
    first.SetCString("changed");
    EXPECT_EQ(second.ToUTF8(), expected);
    EXPECT_EQ(GetPlugIn()->GetResourceFilePath().ToUTF8(), expected);
}

TEST_F(PlugInObjectTest, ThreadAndDetachNoticesRecordNothing) {
    const DtString marker = DtString::FromUTF8("/recorded/before.so");
    RecordResourceFile(&marker);
    // For each of these notices DllMain must still return 1, yet the marker path has to survive.
    for (DWORD notice : {DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH}) {
        EXPECT_EQ(DllMain(vxtest::ThisProgramModule(), notice, nullptr), 1);
        EXPECT_EQ(gPlugInResourceFileInfo.fPath.ToUTF8(), "/recorded/before.so") << notice;
    }
}

TEST_F(PlugInObjectTest, RecordingNoFileSetsTheFlagAndZeroesTheStateFields) {
    // Nonzero values beforehand make the zeroing visible.
    gPlugInResourceFileInfo.fFirstState = 7;
    gPlugInResourceFileInfo.fSecondState = 9;
    // Read before the file is dropped. Recording null raises the flag but keeps the old path text,
    // so fNoFile, not an empty fPath, tells that there is no file.
    const DtString before = GetPlugIn()->GetResourceFilePath();
    RecordResourceFile(nullptr);
    EXPECT_EQ(gPlugInResourceFileInfo.fNoFile, 1);
    EXPECT_EQ(gPlugInResourceFileInfo.fFirstState, 0);
    EXPECT_EQ(gPlugInResourceFileInfo.fSecondState, 0);
    EXPECT_EQ(gPlugInResourceFileInfo.fPath, before);
}

TEST_F(PlugInObjectTest, TheResourceAccessClosesWhenReadingThePathThrows) {
    // The fault strikes while GetResourceFilePath has its access open. The exception must pass
    // through to the caller with the count of open accesses back at 0.
    vx::ArmFault("GetResourceFile", 1);
    EXPECT_THROW(GetPlugIn()->GetResourceFilePath(), vx::InjectedFault);
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

TEST(PlugInObjectSlots, TheOwnOperationFollowsTheDestructor) {
    // RegisterImplementations sits ahead of the destructor, so its slot is a plain number;
    // Reserved lies behind it and needs the platform's adjustment.
    EXPECT_EQ(vxtest::VirtualSlot(&CorvallePlugIn::RegisterImplementations), 6u);
    EXPECT_EQ(vxtest::VirtualSlot(&CorvallePlugIn::Reserved), vxtest::AfterDestructor(8));
}

}  // namespace
