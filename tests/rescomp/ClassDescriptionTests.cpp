/*
 * Checks the class-description resources of the two compiled containers against a table written by
 * hand. Each row names its container through a function, looks up one resource by type and ID, and
 * rebuilds the expected bytes from the row with the Bytes builder. SameBytes then reports the
 * first offset that differs. Because the expected values come from the table and not from the YAML
 * sources, a change to a class in the sources needs the same change here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompiledResources.h"
#include "ExpectedBytes.h"

namespace rescomp_test {
namespace {

constexpr std::uint32_t kClassDescriptionType = 100;

struct Binding {
    std::uint32_t interfaceID;
    std::uint32_t implementation;
};

struct ClassRow {
    // A pointer to Corvalle or Scrivel, not the container itself: the table is built during static
    // initialization, and the sources should be compiled only when a test first calls the
    // function.
    const Container& (*container)();
    const char* plugin;
    std::uint32_t id;
    std::string name;
    std::uint32_t classID;
    std::uint32_t parent;
    std::vector<Binding> bindings;
    // GoogleTest finds this by argument-dependent lookup and prints a failing row as, for
    // instance, Corvalle7.
    friend void PrintTo(const ClassRow& row, std::ostream* out) { *out << row.plugin << row.id; }
};

// An observer class binds its observer and Scrivel's observer setup data (0x2801 to 0x2801).
std::vector<Binding> Observer(std::uint32_t implementation) { return {{0x011A, implementation}, {0x2801, 0x2801}}; }

// IDs are unique only within one plugin. In Corvalle row 9 the class is 0x4E10 but its observer
// implementation is 0x4E14, so the Observer argument cannot be derived from the class ID.
const std::vector<ClassRow> kClasses = {
    {Corvalle, "Corvalle", 1, "kCorvalle", 0x4E01, 0x2808, {{0x0234, 0x0251}, {0x062A, 0x068D}}},
    {Corvalle, "Corvalle", 2, "kKeepDialogBoss", 0x4E02, 0, {{0x0611, 0x2812}, {0x2807, 0x4E05}, {0x0E03, 0x4E03}}},
    {Corvalle,
     "Corvalle",
     3,
     "kKeepDialogHookBoss",
     0x4E03,
     0x0627,
     {{0x2807, 0x4E06},
      {0x0E03, 0x4E03},
      {0x0124, 0x06A0},
      {0x0601, 0x2813},
      {0x062D, 0x2816},
      {0x2809, 0x281A},
      {0x280A, 0x023F},
      {0x1B64, 0x02F7}}},
    {Corvalle, "Corvalle", 4, "kKeepTogetherObserverBoss", 0x4E0B, 0x068B, Observer(0x4E0B)},
    {Corvalle, "Corvalle", 5, "kKeepFirstNLinesObserverBoss", 0x4E0C, 0x0662, Observer(0x4E0C)},
    {Corvalle, "Corvalle", 6, "kKeepLastNLinesObserverBoss", 0x4E0D, 0x0662, Observer(0x4E0D)},
    {Corvalle, "Corvalle", 7, "kKeepWithNextObserverBoss", 0x4E0E, 0x0608, Observer(0x4E0E)},
    {Corvalle, "Corvalle", 8, "", 0x4E05, 0x2809, {}},
    {Corvalle, "Corvalle", 9, "kKeepBreakBeforeObserverBoss", 0x4E10, 0x064F, Observer(0x4E14)},
    {Corvalle, "Corvalle", 10, "kKeepAllLinesObserverBoss", 0x4E11, 0x0608, Observer(0x4E11)},
    {Corvalle, "Corvalle", 11, "kKeepFromToObserverBoss", 0x4E12, 0x0609, Observer(0x4E12)},
    {Corvalle, "Corvalle", 12, "kKeepWithNextNLinesObserverBoss", 0x4E13, 0x0662, Observer(0x4E13)},
    {Corvalle, "Corvalle", 13, "", 0x4E06, 0, {{0x2205, 0x4E08}, {0x0124, 0x01D7}}},
    {Scrivel, "Scrivel", 1, "kScrivelDialogBoss", 0x2805, 0x0630, {{0x0611, 0x2812}}},
    {Scrivel, "Scrivel", 2, "kScrivelSubPanelBoss", 0x2808, 0, {{0x280A, 0x023F}}},
    {Scrivel, "Scrivel", 3, "kAttributePanelWidgetBoss", 0x2809, 0x0627, {{0x2809, 0x281A}, {0x1B64, 0x02F7}}},
    {Scrivel, "Scrivel", 4, "kScrivelViewsBoss", 0x2806, 0, {{0x280C, 0x2806}}},
};

class ClassDescription : public testing::TestWithParam<ClassRow> {};

TEST_P(ClassDescription, IsNameClassParentBindingsAndZero) {
    const ClassRow& row = GetParam();
    Bytes expected;
    expected.CString(row.name).U32(row.classID).U32(row.parent);
    for (const auto& binding : row.bindings) expected.U32(binding.interfaceID).U32(binding.implementation);
    // The closing zero is present even when there are no bindings, so a reader can stop at an
    // interface ID of 0.
    expected.U32(0);
    EXPECT_TRUE(SameBytes(row.container().Resource(kClassDescriptionType, row.id), expected));
}

INSTANTIATE_TEST_SUITE_P(All, ClassDescription, testing::ValuesIn(kClasses),
                         [](const testing::TestParamInfo<ClassRow>& test) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores. The plugin prefix keeps Corvalle 1 and Scrivel 1
                             // apart.
                             return std::string(test.param.plugin) + std::to_string(test.param.id);
                         });

// Empty name 1 byte, class 4, parent 4, no bindings, closing zero 4: 13 bytes in total.
TEST(ClassDescriptions, UnnamedPanelWidgetClassIsThirteenBytes) {
    EXPECT_EQ(Corvalle().Resource(kClassDescriptionType, 8).size(), 13u);
}

}  // namespace
}  // namespace rescomp_test
