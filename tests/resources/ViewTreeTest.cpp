/*
 * Builds view resources byte by byte and checks how ParseView turns them into a tree of WidgetNode
 * objects. Small builders write blocks, wrap finished widgets in child lists and end in two sample
 * dialogs, which the tests parse whole, cut short or patch. PlugInParent goes along with each
 * parse so that plug-in classes are read with the layout of the class they derive from. Malformed
 * views must end in a ResourceError whose text gives the resource and the offset. The expected
 * offsets and sizes are worked out by hand from the builders, so a change to a builder has to be
 * carried into them. The last test queries the layout table directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "resources/ControlData.h"
#include "resources/ViewTree.h"
#include "resources/WidgetLayout.h"
#include "support/Bytes.h"
#include "support/CaseName.h"

namespace vellix::test {
namespace {

// Tags and classes as stored.
constexpr std::uint32_t kSource = 0x064A, kControl = 0x0601, kText = 0x0603, kCancelData = 0x0605, kChildren = 0x0607,
                        kKind = 0x0626, kEditBox = 0x062F, kTitle = 0x0631, kEntries = 0x0637, kRange = 0x0638,
                        kLabel = 0x064F;
// Tags and classes are separate sets of numbers that overlap: 0x0626 is both the class kButton and
// the tag kKind, and 0x064F is both the tag kLabel and the parent of kDropDownObserver. Position
// decides which is meant: a widget's first word is its class, and the word that opens a block is a
// tag.
constexpr std::uint32_t kDialog = 0x2805, kButton = 0x0626, kCancelButton = 0x0634, kCheckBox = 0x0608, kHook = 0x4E03,
                        kStaticText = 0x060B, kGroupPanel = 0x0616, kGroupTitle = 0x0689, kKeepTogether = 0x4E0B,
                        kEditBoxObserver = 0x4E13, kDropDownObserver = 0x4E10;

// The classes of the plug-in's views and the Vellix or Scrivel classes they derive from, as
// the plug-in's class descriptions give them.
ClassID PlugInParent(ClassID widgetClass) {
    // Zero stands for "no parent known". 0x9999 gets zero and must then be refused as an unknown
    // class. A further plug-in class in the sample views needs a case here before its blocks can
    // be read.
    switch (widgetClass) {
        case kHook:
            return 0x0627;
        case kKeepTogether:
            return 0x068B;
        case kEditBoxObserver:
            return 0x0662;
        case kDropDownObserver:
            return 0x064F;
        default:
            return 0;
    }
}

// Writes 54 bytes: the tag, then 50 bytes of data (three 32-bit numbers, a 16-bit zero, four
// doubles and two 16-bit ones: 12 + 2 + 32 + 4). kDialogChildList relies on this size. Extra
// control data of a class has to be appended straight after this call, before the next tag,
// because no length in the block tells where it ends.
Bytes Control(std::uint32_t widgetID, std::uint32_t rsrcID, std::int32_t plugInID, std::array<double, 4> frame) {
    Bytes bytes;
    bytes.U32(kControl).U32(widgetID).U32(rsrcID).U32(static_cast<std::uint32_t>(plugInID)).U16(0);
    for (const double edge : frame) bytes.Double(edge);
    return bytes.U16(1).U16(1);
}
// A stored string takes six bytes besides its characters, so Text("OK") is 4 + 6 + 2 = 12 bytes.
Bytes Text(std::string_view text) { return Bytes().U32(kText).Stored(text); }
// A child widget: its length in bits, then its class and blocks.
Bytes Child(const Bytes& body) { return Bytes().U32(static_cast<std::uint32_t>(body.Size() * 8)).Append(body); }
// The bodies must be complete when passed in, because each length is taken from the body's size at
// that moment. Nested lists are therefore built from the innermost widget outwards.
Bytes Children(const std::vector<Bytes>& bodies) {
    Bytes bytes;
    bytes.U32(kChildren).U32(static_cast<std::uint32_t>(bodies.size()));
    for (const Bytes& body : bodies) bytes.Append(Child(body));
    return bytes;
}

// 4 bytes of class, 54 of control data, 6 of kind and 12 of text make 76. The patched lengths
// further down are chosen around this total.
Bytes OKButton() {
    return Bytes()
        .U32(kButton)
        .Append(Control(0x0602, 104, 0, {347, 12, 427, 32}))
        .U32(kKind)
        .U16(1)
        .Append(Text("OK"));
}
// The order of the four blocks matters: the tree test expects the parser to keep it.
Bytes CancelButton() {
    return Bytes()
        .U32(kCancelButton)
        .Append(Control(0x0603, 104, 0, {347, 42, 427, 62}))
        .U32(kKind)
        .U16(2)
        .Append(Text("Cancel"))
        .U32(kCancelData)
        .U32(0);
}
Bytes PreviewBox() {
    return Bytes().U32(kCheckBox).Append(Control(0x0604, 105, 0, {350, 77, 435, 89})).Append(Text("&Preview"));
}
// Among the dialog's children this one alone has a nonzero plug-in ID and negative frame edges, so
// reading it back shows that both survive.
Bytes Hook() { return Bytes().U32(kHook).Append(Control(0x4ED3, 1201, 0x4E01, {-3, -8, 337, 192})); }

// The child list comes last, so that a cut anywhere after its start falls inside the children. The
// 29 characters of the source path and the 12 of the title are counted in kDialogChildList.
Bytes DialogRoot(const std::vector<Bytes>& children) {
    return Bytes()
        .U32(kDialog)
        .U32(kSource)
        .Stored("views/CorvalleViews_enUS.yaml")
        .U32(216)
        .Append(Control(0x4ED2, 0, 0, {0, 0, 440, 200}))
        .Append(Text("Keep Options"))
        .Append(Children(children));
}
Bytes Dialog() { return DialogRoot({OKButton(), CancelButton(), PreviewBox(), Hook()}); }

// A group box whose title widget holds the keep-together check box, a label, an edit box
// and a drop-down: every class that adds extra control data or has lists.
Bytes PanelPart() {
    // The eight zero bytes are extra control data of the parent class 0x068B. The parser can learn
    // of them only through PlugInParent; otherwise it would take them for the next tag.
    const Bytes keepTogether = Bytes()
                                   .U32(kKeepTogether)
                                   .Append(Control(0x4E0B, 105, 0, {3, 0, 155, 20}))
                                   .Zeros(8)
                                   .Append(Text("Keep &Lines Together"));
    const Bytes title = Bytes()
                            .U32(kGroupTitle)
                            .Append(Control(0x4E15, 0, 0, {10, -10, 165, 10}))
                            .Double(5.0)
                            .Append(Text(""))
                            .Append(Children({keepTogether}));
    // The kTitle block names the title by widget ID, so 0x4E15 has to match the ID in the title's
    // control data.
    const Bytes group = Bytes()
                            .U32(kGroupPanel)
                            .Append(Control(0x4ED4, 103, 0, {15, 55, 335, 165}))
                            .U32(kTitle)
                            .U32(0x4E15)
                            .Append(Children({title}));
    // The 16-bit 2 belongs to the control data, and the kLabel block holds the widget ID of the
    // edit box below.
    const Bytes label = Bytes()
                            .U32(kStaticText)
                            .Append(Control(0x4E0E, 101, 0, {9, 20, 115, 40}))
                            .U16(2)
                            .Append(Text("&Keep with Next:"))
                            .U32(kLabel)
                            .U32(0x4E13);
    // The kEditBox data is 4 + 8 + 8 + 6 = 26 bytes with no stored length. The parser has to know
    // that size to land on the kRange tag.
    const Bytes editBox = Bytes()
                              .U32(kEditBoxObserver)
                              .Append(Control(0x4E13, 102, 0, {120, 20, 170, 40}))
                              .U32(kEditBox)
                              .U32(0)
                              .Double(1.0)
                              .Double(2.0)
                              .Zeros(6)
                              .U32(kRange)
                              .U32(1)
                              .Double(5.0)
                              .Double(0.0)
                              .Append(Text("0"));
    const Bytes dropDown = Bytes()
                               .U32(kDropDownObserver)
                               .Append(Control(0x4E14, 120, 0, {125, 175, 275, 195}))
                               .U32(kEntries)
                               .U32(2)
                               .Stored("Anywhere")
                               .Stored("In Next Column");
    return DialogRoot({label, editBox, group, dropDown});
}

// The 501 and 1101 come back in the prefix that the error messages are checked for.
ResourceEntry Entry(const Bytes& bytes) { return {501, 1101, 0x0409, bytes.Data()}; }

std::vector<std::uint32_t> Tags(const WidgetNode& widget) {
    std::vector<std::uint32_t> tags;
    for (const WidgetBlock& block : widget.blocks) tags.push_back(block.tag);
    return tags;
}

TEST(ViewTree, ReadsTheDialogIntoATreeOfWidgets) {
    const Bytes bytes = Dialog();
    const WidgetNode root = ParseView(Entry(bytes), "/x/Corvalle.so", PlugInParent);

    EXPECT_EQ(root.widgetClass, kDialog);
    EXPECT_EQ(root.widgetID, 0x4ED2u);
    EXPECT_EQ(Tags(root), (std::vector<std::uint32_t>{kSource, kControl, kText, kChildren}));
    ASSERT_EQ(root.children.size(), 4u);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {kButton, 0x0602}, {kCancelButton, 0x0603}, {kCheckBox, 0x0604}, {kHook, 0x4ED3}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(root.children[i].widgetClass, expected[i].first);
        EXPECT_EQ(root.children[i].widgetID, expected[i].second);
    }
    EXPECT_EQ(Tags(root.children[1]), (std::vector<std::uint32_t>{kControl, kKind, kText, kCancelData}));

    const WidgetNode& hook = root.children[3];
    const ControlData control = ReadControlData(*hook.FindBlock(kControl), "view");
    EXPECT_EQ(control.rsrcID, 1201u);
    EXPECT_EQ(control.rsrcPluginID, 0x4E01);
    EXPECT_EQ(control.visibleState, 1);
    EXPECT_EQ((std::array<double, 4>{control.frame[0], control.frame[1], control.frame[2], control.frame[3]}),
              (std::array<double, 4>{-3, -8, 337, 192}));
    // The parent class 0x0627 adds nothing to the control data, so no bytes are left over.
    EXPECT_TRUE(control.classExtra.empty());
}

TEST(ViewTree, OKButtonIsSeventySixBytesWithLengthField608) {
    const Bytes button = OKButton();
    EXPECT_EQ(button.Size(), 76u);
    const Bytes bytes = Dialog();
    const WidgetNode root = ParseView(Entry(bytes), "/x/Corvalle.so", PlugInParent);
    // The block's data begins after its tag: bytes 0 to 3 are the count and 4 to 7 the first
    // length. The low bytes 0x60 and 0x02 give 96 + 512 = 608, which is 76 * 8.
    const WidgetBlock& children = *root.FindBlock(kChildren);
    // The child list's data: the count, then the OK button's length field.
    EXPECT_EQ(children.data[4] | children.data[5] << 8, 608);
    // A block's offset is that of its tag, so the first child's class lies 4 (tag) + 4 (count) + 4
    // (length) = 12 bytes further on.
    EXPECT_EQ(root.children[0].offset, children.offset + 12);
}

TEST(ViewTree, ReadsClassExtraDataAndNestedChildren) {
    const Bytes bytes = PanelPart();
    const WidgetNode root = ParseView(Entry(bytes), "/x/Corvalle.so", PlugInParent);
    ASSERT_EQ(root.children.size(), 4u);

    const WidgetNode& label = root.children[0];
    // The 16-bit 2 is stored low byte first.
    EXPECT_EQ(ReadControlData(*label.FindBlock(kControl), "view").classExtra, (std::vector<std::uint8_t>{2, 0}));
    EXPECT_EQ(Tags(label), (std::vector<std::uint32_t>{kControl, kText, kLabel}));
    EXPECT_EQ(Tags(root.children[1]), (std::vector<std::uint32_t>{kControl, kEditBox, kRange, kText}));

    const WidgetNode& group = root.children[2];
    ASSERT_EQ(group.children.size(), 1u);
    const WidgetNode& title = group.children[0];
    EXPECT_EQ(title.widgetID, 0x4E15u);
    EXPECT_EQ(ReadControlData(*title.FindBlock(kControl), "view").classExtra.size(), 8u);
    ASSERT_EQ(title.children.size(), 1u);
    EXPECT_EQ(title.children[0].widgetClass, kKeepTogether);
    EXPECT_EQ(ReadControlData(*title.children[0].FindBlock(kControl), "view").classExtra, std::vector<std::uint8_t>(8));

    // The data is the count, then "Anywhere" as 6 + 8 bytes and "In Next Column" as 6 + 14.
    EXPECT_EQ(root.children[3].FindBlock(kEntries)->data.size(), 4u + 14 + 20);
}

TEST(ViewTree, RefusesEveryCutInsideTheChildren) {
    const Bytes bytes = PanelPart();
    const std::size_t childListStart =
        ParseView(Entry(bytes), "/x/Corvalle.so", PlugInParent).FindBlock(kChildren)->offset;
    // Starts one byte past the list's tag offset: a cut exactly there would leave a complete view
    // that merely has no children. Every longer cut breaks a tag, a count, a length or a child.
    for (std::size_t size = childListStart + 1; size < bytes.Size(); ++size) {
        Bytes cut;
        cut.Append(std::span(bytes.Data()).first(size));
        EXPECT_THROW(ParseView(Entry(cut), "/x/Corvalle.so", PlugInParent), ResourceError) << "cut at " << size;
    }
}

// Overwrites four bytes in place, low byte first, as the length fields are stored. The size stays
// the same, so the offsets behind the patch remain valid.
void PatchU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes.Data()[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the dialog's child list starts: class, source record, control data, text.
constexpr std::size_t kDialogChildList = 4 + (4 + 6 + 29 + 4) + (4 + 50) + (4 + 6 + 12);
// Skips the list's tag and its count, four bytes each.
constexpr std::size_t kOKLengthField = kDialogChildList + 8;

// The view is built by a function when its test runs, and the message is only the part of the
// error text that sets this fault apart.
struct BrokenView {
    const char* name;
    std::function<Bytes()> build;
    const char* message;
};

const BrokenView kBrokenViews[] = {
    {"child length four bytes short",
     [] {
         Bytes b = Dialog();
         // 600 bits are 75 bytes. The blocks before the text's two characters fill 74, so one byte
         // remains for them.
         PatchU32(b, kOKLengthField, 600);
         return b;
     },
     "expected 2 bytes of text of the widget of class 0x0626 ID 0x0602, 1 remain"},
    {"child length four bytes long",
     [] {
         Bytes b = Dialog();
         // 616 bits are 77 bytes. The button's blocks end after 76, and the byte left over is too
         // short for another tag.
         PatchU32(b, kOKLengthField, 616);
         return b;
     },
     "expected 4 bytes of a block tag of the widget of class 0x0626 ID 0x0602, 1 remain"},
    {"child length not in whole bytes",
     [] {
         Bytes b = Dialog();
         PatchU32(b, kOKLengthField, 607);
         return b;
     },
     "child 1 of the widget of class 0x2805 ID 0x4ED2: expected a length in bits, a multiple of 8, found 607"},
    {"child length past the parent",
     [] {
         Bytes b = Dialog();
         // The length is checked against the parent's data before the child is read, so the error
         // names the parent and the child's position, counted from 1.
         PatchU32(b, kOKLengthField, 8 * 5000);
         return b;
     },
     "child 1 of the widget of class 0x2805 ID 0x4ED2: its length of 5000 bytes runs past its parent's data"},
    {"more children than data",
     [] {
         Bytes b = Dialog();
         // A child needs at least 8 bytes, its length and its class, so 1000 children need 8000.
         // The count is refused before the first child is read.
         PatchU32(b, kDialogChildList + 4, 1000);
         return b;
     },
     "expected 1000 children of the widget of class 0x2805 ID 0x4ED2 of at least 8 bytes"},
    {"block of another class", [] { return DialogRoot({Bytes().Append(PreviewBox()).U32(kKind).U16(1)}); },
     "unknown block tag 0x0626 for the widget of class 0x0608 ID 0x0604"},
    {"unknown tag before the control data", [] { return DialogRoot({Bytes().U32(kButton).U32(0x7777).U32(0)}); },
     "unknown block tag 0x7777 for the widget of class 0x0626"},
    {"unknown class", [] { return DialogRoot({Bytes().U32(0x9999).Append(Text("?"))}); },
     "unknown widget class 0x9999"},
    {"unknown root class", [] { return Bytes().U32(0x0630); }, "offset 0: unknown widget class 0x0630"},
    {"entry count larger than the list",
     [] {
         // Nine entries need at least 9 * 6 = 54 bytes even if all were empty, while the one entry
         // present takes 7.
         return DialogRoot({Bytes()
                                .U32(kDropDownObserver)
                                .Append(Control(0x4E14, 120, 0, {0, 0, 1, 1}))
                                .U32(kEntries)
                                .U32(9)
                                .Stored("a")});
     },
     "expected 9 entries of the entry list of the widget of class 0x4E10 ID 0x4E14 of at least 6 bytes"},
    {"widgets nested without end",
     [] {
         Bytes widget = Bytes().U32(kGroupTitle).Append(Control(1, 0, 0, {0, 0, 1, 1})).Double(5.0);
         // Each turn wraps the widget in another title, which gives 40 levels around the innermost
         // one and passes the limit of 32. The wrappers have no control data, so the descent has
         // to work without a widget ID.
         for (int i = 0; i < 40; ++i) widget = Bytes().U32(kGroupTitle).Append(Children({widget}));
         return DialogRoot({widget});
     },
     "widgets nested more than 32 deep"},
};

class BrokenViewBytes : public testing::TestWithParam<BrokenView> {};

TEST_P(BrokenViewBytes, AreRefusedNamingTheResourceTheWidgetAndTheOffset) {
    const Bytes bytes = GetParam().build();
    try {
        ParseView(Entry(bytes), "/x/Corvalle.so", PlugInParent);
        FAIL() << "accepted: " << GetParam().name;
    } catch (const ResourceError& error) {
        const std::string message = error.what();
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the resource and the word "offset".
        EXPECT_EQ(message.rfind("type 501 ID 1101 in /x/Corvalle.so, offset ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenViewBytes, testing::ValuesIn(kBrokenViews), vxtest::CaseName());

// The layout table is what widgets reading their own blocks rely on.
TEST(WidgetLayout, GivesTheDataLayoutOfEachBlockOfAClass) {
    // A block's layout is a list of parts: static text has the common control data followed by its
    // own two bytes, while a button has the common part alone.
    const auto control = FindBlockLayout(kStaticText, kControl);
    ASSERT_TRUE(control);
    ASSERT_EQ(control->parts.size(), 2u);
    EXPECT_EQ(control->parts[0].size, kControlDataSize);
    EXPECT_EQ(control->parts[1].size, 2u);
    EXPECT_EQ(FindBlockLayout(kButton, kControl)->parts.size(), 1u);
    EXPECT_EQ(FindBlockLayout(kDialog, kSource)->parts[0].kind, BlockPart::Kind::kStoredString);
    // An unknown block of a known class and an unknown class both give an empty result, not an
    // exception.
    EXPECT_FALSE(FindBlockLayout(kCheckBox, kKind));
    EXPECT_FALSE(FindBlockLayout(0x9999, kControl));
    EXPECT_EQ(BlocksOfClass(kCancelButton).size(), 4u);
    // A plug-in's class stores its blocks as the class it derives from, extra data included.
    EXPECT_TRUE(BlocksOfClass(kKeepTogether).empty());
    // The two blocks are those of the parent class, control data and text, and the control data
    // ends with the eight extra bytes that PanelPart writes.
    EXPECT_EQ(BlocksOfClass(kKeepTogether, PlugInParent).size(), 2u);
    EXPECT_EQ(FindBlockLayout(kKeepTogether, kControl, PlugInParent)->parts.back().size, 8u);
}

}  // namespace
}  // namespace vellix::test
