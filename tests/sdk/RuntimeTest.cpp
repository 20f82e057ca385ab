// The SDK runtime: strings in the system script, the memory functions, resource access and
// the platform layer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "vx/DtString.h"
#include "vx/FaultInjection.h"
#include "vx/Memory.h"
#include "vx/WBaseResourceAccess.h"
#include "vx/platform/Win32.h"

namespace {

// Exercises the runtime's pieces directly, without starting a host. The string tests convert
// between system-script bytes, UTF-16 and UTF-8; the others provoke failures or nest scopes and
// then read the runtime's counters to see that nothing is left behind. Allocation failures and
// armed faults are settings outside any object, so a test that switches one on also switches it
// off again for the tests that follow.
struct Cp1252Case {
    unsigned char byte;
    char16_t unicode;
};

class Cp1252 : public testing::TestWithParam<Cp1252Case> {};

TEST_P(Cp1252, SetCStringReadsTheSystemScript) {
    // The cast keeps the bit pattern of bytes above 0x7F, which do not fit a signed char.
    const char text[] = {static_cast<char>(GetParam().byte), '\0'};
    DtString string;
    string.SetCString(text);
    ASSERT_EQ(string.Length(), 1u);
    EXPECT_EQ(string.GetText()[0], GetParam().unicode);
    // The way back must give the same byte, so the mapping has to be reversible for every row,
    // including the unassigned byte.
    EXPECT_EQ(string.ToCString(), std::string(text));
}

// The rows cover the different kinds of mapping: 0x41 and 0xF9 keep their number, 0x80, 0x92 and
// 0x9F move to code points above 0xFF, and 0x81, which the code page leaves unassigned, passes
// through as U+0081.
INSTANTIATE_TEST_SUITE_P(Bytes, Cp1252,
                         testing::Values(Cp1252Case{0x41, u'A'}, Cp1252Case{0x92, u'\u2019'},
                                         Cp1252Case{0xF9, u'\u00F9'}, Cp1252Case{0x80, u'\u20AC'},
                                         Cp1252Case{0x9F, u'\u0178'}, Cp1252Case{0x81, u'\u0081'}),
                         [](const testing::TestParamInfo<Cp1252Case>& row) {
                             // "Byte", two hexadecimal digits and the terminator take 7 of the 8
                             // characters.
                             char name[8];
                             std::snprintf(name, sizeof name, "Byte%02X", row.param.byte);
                             return std::string(name);
                         });

TEST(DtStringTest, FrenchEntryComesOutAsUnicode) {
    DtString string;
    // A hexadecimal escape swallows every hexadecimal digit after it. It ends correctly here
    // because "i" is not one; a letter from a to f would become part of the number.
    string.SetCString("N\x92importe o\xF9");
    EXPECT_EQ(string.ToUTF8(), "N\u2019importe o\u00F9");
    EXPECT_EQ(DtString::FromUTF8("N\u2019importe o\u00F9"), string);
}

TEST(DtStringTest, SetStringCopiesAnIndependentText) {
    DtString original = DtString::FromUTF8("Anywhere");
    DtString copy;
    copy.SetString(original);
    original.SetCString("changed");
    EXPECT_EQ(copy.ToUTF8(), "Anywhere");
}

TEST(DtStringTest, GetAsDoubleReadsTheLeadingNumber) {
    // Leading spaces are skipped and text after the number is ignored. Text without a number gives
    // 0, so the result alone cannot tell "lines" from "0".
    const std::pair<const char*, double> cases[] = {{"2.9", 2.9}, {"  -3", -3.0}, {"5 lines", 5.0},
                                                    {"", 0.0},    {"lines", 0.0}, {"1e3", 1000.0}};
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(DtString::FromUTF8(text).GetAsDouble(), expected) << text;
    }
}

struct Counted : vx::RuntimeAllocated {
    static inline int constructed = 0;
    Counted() { ++constructed; }
};

TEST(MemoryTest, FailedAllocationConstructsNothing) {
    const std::size_t before = vx::LiveAllocations();
    Counted::constructed = 0;
    // With 1, one allocation succeeds and the next one fails.
    vx::SetAllocationFailure(1);
    Counted* first = new (std::nothrow) Counted;
    // When a non-throwing allocation returns null, the new expression skips the constructor, so
    // the counter stays at 1.
    Counted* second = new (std::nothrow) Counted;
    // Failures are switched off before the checks, since a failed ASSERT would leave the test at
    // once with them still on.
    vx::SetAllocationFailure(-1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Counted::constructed, 1);
    delete first;
    EXPECT_EQ(vx::LiveAllocations(), before);
}

TEST(ResourceAccessTest, TheInnermostOpenAccessIsTheCurrentFile) {
    WBaseResourceAccess::ResourceFileInfo outerFile;
    WBaseResourceAccess::ResourceFileInfo innerFile;
    EXPECT_EQ(outerFile.fNoFile, 1);
    EXPECT_EQ(vx::CurrentResourceFile(), nullptr);
    {
        WBaseResourceAccess outer(&outerFile);
        {
            WBaseResourceAccess inner(&innerFile);
            EXPECT_EQ(vx::CurrentResourceFile(), &innerFile);
            EXPECT_EQ(vx::OpenResourceAccesses(), 2u);
        }
        // Closing the inner access must bring the outer file back, not leave the process without a
        // current one.
        EXPECT_EQ(vx::CurrentResourceFile(), &outerFile);
    }
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

TEST(ResourceAccessTest, AnAccessClosesWhenAnExceptionPasses) {
    WBaseResourceAccess::ResourceFileInfo file;
    // The fault fires on the first call, so the exception leaves the block while the access is
    // open and only its destructor can close it.
    vx::ArmFault("GetResourceFile", 1);
    EXPECT_THROW(
        {
            WBaseResourceAccess access(&file);
            access.GetResourceFile();
        },
        vx::InjectedFault);
    vx::DisarmFaults();
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

TEST(ResourceAccessTest, TheRecordEndsOnceHoweverOftenItsDestructorRuns) {
    // Raw storage gets no automatic destructor call, so the record's destructor runs exactly as
    // often as the test calls it.
    alignas(WBaseResourceAccess::ResourceFileInfo) unsigned char storage[sizeof(WBaseResourceAccess::ResourceFileInfo)];
    auto* info = new (storage) WBaseResourceAccess::ResourceFileInfo;
    info->fPath.SetCString("/a/path/that/needs/a/heap/block/to/be/held/Corvalle.so");
    info->~ResourceFileInfo();
    info->~ResourceFileInfo();
    EXPECT_TRUE(info->fEnded);
}

TEST(FaultInjectionTest, OnlyTheNthCallThrows) {
    // Calls are counted per name: SetText does not advance the count for Select. The third Select
    // throws, the fourth passes again, and the total of 4 includes the call that threw.
    vx::ArmFault("Select", 3);
    EXPECT_NO_THROW(vx::FaultPoint("Select"));
    EXPECT_NO_THROW(vx::FaultPoint("Select"));
    EXPECT_NO_THROW(vx::FaultPoint("SetText"));
    EXPECT_THROW(vx::FaultPoint("Select"), vx::InjectedFault);
    EXPECT_NO_THROW(vx::FaultPoint("Select"));
    EXPECT_EQ(vx::FaultPointCalls("Select"), 4u);
    vx::DisarmFaults();
}

TEST(ModuleFileNameTest, ReportsAFullPathAndCutsToTheBuffer) {
    char full[4096];
    const DWORD length = GetModuleFileNameA(nullptr, full, sizeof full);
    ASSERT_GT(length, 0u);
    // A length below the buffer size shows that the path was not cut, because a cut result returns
    // the full size, as the small buffer below does.
    ASSERT_LT(length, sizeof full);
    EXPECT_TRUE(std::filesystem::path(full).is_absolute()) << full;

    char small[8];
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), sizeof small);
    // The system's own query may leave the cut name without its terminator.
    EXPECT_EQ(std::string(small, 7), std::string(full, 7));

    // One character more than the path is the smallest buffer that fits, as the terminator needs a
    // place. The returned length leaves the terminator out, which distinguishes this exact fit
    // from a cut.
    std::string exact(length + 1, 'x');
    EXPECT_EQ(GetModuleFileNameA(nullptr, exact.data(), length + 1), length);
}

}  // namespace
