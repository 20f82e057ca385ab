/*
 * Dumps one library with six resources afresh for each test and searches the text for the parts
 * that matter. The resources include an unknown type, a complete class, a class that breaks off
 * and a view with a child, so a single dump shows decoded forms, names, raw bytes and an error
 * line together. The last test leaves the dump aside and reads a resource's bytes from the same
 * store.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/Bytes.h"
#include "TestFiles.h"
#include "resources/ResourceDump.h"

namespace vellix::test {
namespace {

// Looks at kind and ID together; an empty string means no name. So 0x4E0B gets its name in the
// dump's class line but stands bare as an implementation.
std::string Names(IdKind kind, std::uint32_t id) {
    if (kind == IdKind::Class && id == 0x4E0B) return "kKeepTogetherObserverBoss";
    if (kind == IdKind::Interface && id == 0x011A) return "kObserverIID";
    if (kind == IdKind::Widget && id == 0x0602) return "kOKButtonWidgetID";
    return "";
}

Bytes Control(std::uint32_t widgetID, std::array<double, 4> frame) {
    Bytes bytes;
    bytes.U32(0x0601).U32(widgetID).U32(104).U32(0).U16(0);
    for (const double edge : frame) bytes.Double(edge);
    return bytes.U16(1).U16(1);
}

std::vector<TestResource> Resources() {
    const Bytes button =
        Bytes().U32(0x0626).Append(Control(0x0602, {347, 12, 427, 32.5})).U32(0x0626).U16(1).U32(0x0603).Stored("OK");
    // In front of the child stands its size times 8: the button takes 76 bytes, so 608 is written.
    // The button is therefore built first.
    const Bytes view = Bytes()
                           .U32(0x2805)
                           .Append(Control(0x4ED2, {0, 0, 440, 200}))
                           .U32(0x0607)
                           .U32(1)
                           .U32(static_cast<std::uint32_t>(button.Size() * 8))
                           .Append(button);
    // Kept in ascending order of type and ID, as the reader demands; the last test finds the ID
    // list at index 5. The 17 bytes of the first resource are one more than a hex row holds.
    return {
        {7, 1, Bytes().Raw("ABCDEFGHIJKLMNOPQ").Data()},
        {100, 4,
         Bytes().CString("kKeepTogetherObserverBoss").U32(0x4E0B).U32(0x068B).U32(0x011A).U32(0x4E0B).U32(0).Data()},
        {100, 5, Bytes().CString("broken").U32(0x4E0C).Data()},
        {501, 1101, view.Data()},
        {504, 1504, Bytes().U32(4).U32(0).U32(1).Stored("Anywhere").Stored("N\x92importe o\xF9").Data()},
        {505, 1400, Bytes().U32(2).U32(0x5B08).U32(0x9008).Data()},
    };
}

class ResourceDump : public testing::Test {
protected:
    // Members are initialised in this order and each needs the one before: the file must exist
    // when the store opens it, and the store when it is dumped.
    TempFile fFile{BuildElf(BuildContainer(Resources())).bytes};
    std::unique_ptr<ResourceStore> fStore = OpenLibraryResources(fFile.Path());
    std::string fDump = DumpResources(*fStore, Names);
};

TEST_F(ResourceDump, ListsEveryResourceWithItsDecodedForm) {
    for (const char* expected : {
             "type 7 ID 1 language 0x0409, 17 bytes: unknown type\n"
             "  0x0000  41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP\n"
             "  0x0010  51                                               Q\n",
             "type 100 ID 4 language 0x0409, 46 bytes: class description\n"
             "  name \"kKeepTogetherObserverBoss\"\n"
             "  class 0x4E0B kKeepTogetherObserverBoss\n"
             "  parent 0x068B\n"
             "  0x011A kObserverIID -> 0x4E0B\n",
             "  \"Anywhere\" -> \"N\u2019importe o\u00F9\"\n",
             "  2 IDs: 0x5B08, 0x9008\n",
         }) {
        EXPECT_NE(fDump.find(expected), std::string::npos) << expected << "\nnot in:\n" << fDump;
    }
}

TEST_F(ResourceDump, ShowsAViewAsAnIndentedWidgetTree) {
    const std::string expected =
        "  0x2805, widget 0x4ED2, frame 0, 0, 440, 200\n"
        "    control data: resource 104, plug-in 0x0000, binding 0, visible 1, enable 1\n"
        "    child list: 1 children\n"
        "      0x0626, widget 0x0602 kOKButtonWidgetID, frame 347, 12, 427, 32.5\n"
        "        control data: resource 104, plug-in 0x0000, binding 0, visible 1, enable 1\n"
        "        button kind 1\n"
        "        text \"OK\"\n";
    EXPECT_NE(fDump.find(expected), std::string::npos) << fDump;
}

TEST_F(ResourceDump, ShowsTheErrorOfABrokenResourceAndGoesOn) {
    // The next heading follows directly on the error line, which proves that the dump went on.
    // Offset 11 is 7 bytes of name plus 4 of class ID.
    const std::string expected =
        "type 100 ID 5 language 0x0409, 11 bytes: class description\n"
        "  error: type 100 ID 5 in " +
        fFile.Path().string() +
        ", offset 11: expected 4 bytes of the parent class ID, 0 remain\n"
        "type 501 ID 1101";
    EXPECT_NE(fDump.find(expected), std::string::npos) << fDump;
}

TEST_F(ResourceDump, RawResourceCopiesTheBytes) {
    EXPECT_EQ(RawResource(*fStore, 505, 1400), Resources()[5].data);
    EXPECT_THROW(RawResource(*fStore, 505, 1), ResourceError);
}

}  // namespace
}  // namespace vellix::test
