/*
 * Checks the type 504 string tables of Corvalle, which translate six fixed English keys into
 * eleven languages. For a row of kTables the test writes a header of locale, header value and
 * count, then the keys alternating with their translations. A separate test covers the table of
 * the second set, which has a header and no strings.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CompiledResources.h"
#include "ExpectedBytes.h"

namespace rescomp_test {
namespace {

constexpr std::uint32_t kStringTableType = 504;

// In the order of the start-paragraph attribute values 0 to 5.
const std::array<std::string, 6> kKeys = {"Anywhere",      "In Next Column",   "On Next Page",
                                          "In Next Frame", "On Next Odd Page", "On Next Even Page"};

// Translations in code page 1252, written byte by byte; a hex escape is closed before a
// following hex digit.
struct TableRow {
    // Also becomes the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* language;
    // Equals 1500 plus the locale code in these rows. Codes 2 and 5 have no table of their own;
    // the Translations index sends them to 1501.
    std::uint32_t id;
    std::uint32_t locale;
    // 312 in the English table and 0 in the others.
    std::uint32_t headerValue;
    // Runs parallel to kKeys: translations[i] belongs to kKeys[i]. The English row copies kKeys
    // itself, so kKeys must stay defined above kTables in this file, because objects in one file
    // are initialized in order of definition.
    std::array<std::string, 6> translations;
    friend void PrintTo(const TableRow& row, std::ostream* out) { *out << row.language; }
};

// clang-format off
const TableRow kTables[] = {
    {"English", 1501, 1, 312, kKeys},
    {"German", 1503, 3, 0, {
        "Beliebige Position",
        "In n\xE4" "chster Spalte",
        "Auf n\xE4" "chster Seite",
        "In n\xE4" "chstem Rahmen",
        "Auf n\xE4" "chster ungerader Seite",
        "Auf n\xE4" "chster gerader Seite"}},
    {"French", 1504, 4, 0, {
        "N\x92importe o\xF9",
        "Prochaine colonne",
        "Prochaine page",
        "Prochain bloc",
        "Prochaine page impaire",
        "Prochaine page paire"}},
    {"Spanish", 1506, 6, 0, {
        "En cualquier lugar",
        "En la siguiente columna",
        "En la siguiente p\xE1gina",
        "En el siguiente marco",
        "En la siguiente p\xE1gina impar",
        "En la siguiente p\xE1gina par"}},
    {"Portuguese", 1507, 7, 0, {
        "Qualquer lugar",
        "Pr\xF3xima coluna",
        "Pr\xF3xima p\xE1gina",
        "Pr\xF3ximo quadro",
        "Pr\xF3xima p\xE1gina \xEDmpar",
        "Pr\xF3xima p\xE1gina par"}},
    {"Swedish", 1508, 8, 0, {
        "Valfri plats",
        "I n\xE4sta kolumn",
        "P\xE5 n\xE4sta sida",
        "I n\xE4sta ram",
        "P\xE5 n\xE4sta oj\xE4mna sida",
        "P\xE5 n\xE4sta j\xE4mna sida"}},
    {"Danish", 1509, 9, 0, {
        "Hvor som helst",
        "I n\xE6ste spalte",
        "P\xE5 n\xE6ste side",
        "I n\xE6ste ramme",
        "P\xE5 n\xE6ste side med ulige sidetal",
        "P\xE5 n\xE6ste side med lige sidetal"}},
    {"Dutch", 1510, 10, 0, {
        "Op willekeurige plaats",
        "In volgende kolom",
        "Op volgende pagina",
        "In volgende kader",
        "Op volgende oneven pagina",
        "Op volgende even pagina"}},
    {"Italian", 1511, 11, 0, {
        "Ovunque",
        "Nella colonna successiva",
        "Nella pagina successiva",
        "Nella cornice successiva",
        "Nella pagina dispari successiva",
        "Nella pagina pari successiva"}},
    {"Norwegian", 1512, 12, 0, {
        "Hvor som helst",
        "I neste spalte",
        "P\xE5 neste side",
        "I neste ramme",
        "P\xE5 neste oddetallsside",
        "P\xE5 neste partallsside"}},
    {"Finnish", 1513, 13, 0, {
        "Miss\xE4 tahansa",
        "Seuraavalla palstalla",
        "Seuraavalla sivulla",
        "Seuraavassa kehyksess\xE4",
        "Seuraavalla parittomalla sivulla",
        "Seuraavalla parillisella sivulla"}},
};
// clang-format on

class StringTable : public testing::TestWithParam<TableRow> {};

TEST_P(StringTable, HoldsTheSixKeysWithTheirTranslations) {
    const TableRow& row = GetParam();
    Bytes expected;
    // The 6 is the number of key and translation pairs, not of strings, and must agree with the
    // size of kKeys.
    expected.U32(row.locale).U32(row.headerValue).U32(6);
    // The keys stay in English in every table; only the second string of a pair is translated.
    // Text is compared as code page 1252 bytes, one for each character: "In nächster Spalte" takes
    // 18 bytes here and would take 19 in UTF-8.
    for (std::size_t i = 0; i < kKeys.size(); ++i) expected.Stored(kKeys[i]).Stored(row.translations[i]);
    EXPECT_TRUE(SameBytes(Corvalle().Resource(kStringTableType, row.id), expected));
}

INSTANTIATE_TEST_SUITE_P(TranslationSet, StringTable, testing::ValuesIn(kTables),
                         [](const testing::TestParamInfo<TableRow>& test) { return test.param.language; });

TEST(StringTables, SecondSetTableIsAnEmptyHeader) {
    // Twelve bytes in all: locale 1, header value 0 and a count of 0, with nothing after it. An
    // empty table is still a resource, and the EmptySet index sends all thirteen codes to it.
    EXPECT_TRUE(SameBytes(Corvalle().Resource(kStringTableType, 1601), Bytes().U32(1).U32(0).U32(0)));
}

}  // namespace
}  // namespace rescomp_test
