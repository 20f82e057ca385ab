/*
 * Checks the type 503 resources of Corvalle, which pair thirteen locale codes with the ID of the
 * view or string table to use. A row of kIndexes supplies the mapping and kStoredCodeOrder the
 * sequence. The test joins the two into the expected bytes: the indexed type, the count, then code
 * and resource ID in turn.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "CompiledResources.h"
#include "ExpectedBytes.h"

namespace rescomp_test {
namespace {

// Holds the codes 1 to 13 once each but not in ascending order: 8 comes before 6, and 7 is last.
// The order is part of the expected bytes, so this list must not be sorted.
constexpr std::array<std::uint32_t, 13> kStoredCodeOrder = {1, 2, 3, 4, 5, 8, 6, 11, 10, 12, 9, 13, 7};

struct IndexRow {
    const char* name;
    std::uint32_t id;
    std::uint32_t indexedType;
    std::map<std::uint32_t, std::uint32_t> resourceOfCode;
    friend void PrintTo(const IndexRow& row, std::ostream* out) { *out << row.name; }
};

const IndexRow kIndexes[] = {
    {"DialogViews",
     1100,
     501,
     {{1, 1101},
      {2, 1101},
      {3, 1103},
      {4, 1103},
      {5, 1103},
      {6, 1103},
      {7, 1103},
      {8, 1112},
      {9, 1112},
      {10, 1112},
      {11, 1103},
      {12, 1112},
      {13, 1103}}},
    {"PanelViews",
     1200,
     501,
     {{1, 1201},
      {2, 1201},
      {3, 1203},
      {4, 1203},
      {5, 1203},
      {6, 1203},
      {7, 1203},
      {8, 1203},
      {9, 1203},
      {10, 1203},
      {11, 1211},
      {12, 1203},
      {13, 1203}}},
    {"Translations",
     1500,
     504,
     {{1, 1501},
      {2, 1501},
      {3, 1503},
      {4, 1504},
      {5, 1501},
      {6, 1506},
      {7, 1507},
      {8, 1508},
      {9, 1509},
      {10, 1510},
      {11, 1511},
      {12, 1512},
      {13, 1513}}},
    {"EmptySet",
     1600,
     504,
     {{1, 1601},
      {2, 1601},
      {3, 1601},
      {4, 1601},
      {5, 1601},
      {6, 1601},
      {7, 1601},
      {8, 1601},
      {9, 1601},
      {10, 1601},
      {11, 1601},
      {12, 1601},
      {13, 1601}}},
};

class LocaleIndex : public testing::TestWithParam<IndexRow> {};

TEST_P(LocaleIndex, ListsThirteenCodesInTheStoredOrder) {
    const IndexRow& row = GetParam();
    Bytes expected;
    expected.U32(row.indexedType).U32(13);
    // For DialogViews the sixth pair is code 8 with resource 1112. A code absent from the row
    // makes at() throw, so an incomplete table cannot pass as a zero ID.
    for (const std::uint32_t code : kStoredCodeOrder) expected.U32(code).U32(row.resourceOfCode.at(code));
    EXPECT_TRUE(SameBytes(Corvalle().Resource(503, row.id), expected));
}

INSTANTIATE_TEST_SUITE_P(All, LocaleIndex, testing::ValuesIn(kIndexes),
                         [](const testing::TestParamInfo<IndexRow>& test) { return test.param.name; });

}  // namespace
}  // namespace rescomp_test
