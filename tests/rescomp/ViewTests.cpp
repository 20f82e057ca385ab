/*
 * Rebuilds the six compiled views of Corvalle, three layouts of a dialog and three of a panel, and
 * compares them byte by byte. ViewBuilder assembles a view from nested Bytes: blocks are joined
 * into widgets, and finished widgets go into a children block that stores their lengths. Parts
 * that differ between layouts are written through Varying, so that a second test can mask them and
 * show the rest to be identical. The last two tests check lengths and positions against
 * hand-counted numbers, without relying on the builder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "CompiledResources.h"
#include "ExpectedBytes.h"

namespace rescomp_test {
namespace {

constexpr std::uint32_t kViewType = 501;

// Block tags: the interface that reads each block.
constexpr std::uint32_t kSourceRecordTag = 0x064A;
constexpr std::uint32_t kControlTag = 0x0601;
constexpr std::uint32_t kTextTag = 0x0603;
constexpr std::uint32_t kCancelButtonTag = 0x0605;
constexpr std::uint32_t kChildrenTag = 0x0607;
// The same number is also the class ID of the OK button's widget. Position tells the two apart: a
// class ID opens a widget, a tag opens a block within it.
constexpr std::uint32_t kButtonKindTag = 0x0626;
constexpr std::uint32_t kEditBoxTag = 0x062F;
constexpr std::uint32_t kGroupTitleTag = 0x0631;
constexpr std::uint32_t kEntriesTag = 0x0637;
constexpr std::uint32_t kRangeTag = 0x0638;
constexpr std::uint32_t kLabelTag = 0x064F;

using Frame = std::array<double, 4>;  // left, top, right, bottom

// Frames of every widget in layouts 0 (1101, 1201), 1 (1103, 1203) and 2 (1112, 1211).
const std::map<std::uint32_t, std::array<Frame, 3>> kFrames = {
    {0x4ED2, {{{0, 0, 440, 200}, {0, 0, 531, 200}, {0, 0, 531, 200}}}},
    {0x0602, {{{347, 12, 427, 32}, {429, 12, 509, 32}, {429, 12, 509, 32}}}},
    {0x0603, {{{347, 42, 427, 62}, {429, 42, 509, 62}, {429, 42, 509, 62}}}},
    {0x0604, {{{350, 77, 435, 89}, {429, 77, 532, 89}, {398, 73, 531, 89}}}},
    {0x4ED3, {{{-3, -8, 337, 192}, {-3, -8, 397, 192}, {-3, -8, 397, 192}}}},
    {0x4ECC, {{{0, 0, 340, 200}, {0, 0, 408, 200}, {0, 0, 408, 200}}}},
    {0x4E0E, {{{9, 20, 115, 40}, {5, 20, 195, 40}, {5, 20, 205, 40}}}},
    {0x4E13, {{{120, 20, 170, 40}, {200, 20, 250, 40}, {210, 20, 260, 40}}}},
    {0x4ECD, {{{175, 20, 215, 40}, {255, 20, 380, 40}, {265, 20, 340, 40}}}},
    {0x4ED4, {{{15, 55, 335, 165}, {15, 55, 395, 165}, {15, 55, 395, 165}}}},
    {0x4E12, {{{28, 35, 230, 47}, {28, 33, 310, 49}, {28, 35, 310, 47}}}},
    {0x4E11, {{{28, 15, 230, 27}, {28, 13, 310, 29}, {28, 15, 310, 27}}}},
    {0x4EC8, {{{57, 54, 105, 74}, {12, 54, 180, 74}, {12, 54, 180, 74}}}},
    {0x4E0C, {{{110, 55, 160, 75}, {185, 55, 235, 75}, {185, 55, 235, 75}}}},
    {0x4EC9, {{{165, 55, 215, 75}, {240, 55, 350, 75}, {240, 55, 315, 75}}}},
    {0x4ECA, {{{57, 80, 105, 100}, {12, 80, 180, 100}, {12, 80, 180, 100}}}},
    {0x4E0D, {{{110, 80, 160, 100}, {185, 80, 235, 100}, {185, 80, 235, 100}}}},
    {0x4ECB, {{{165, 80, 215, 100}, {240, 80, 350, 100}, {240, 80, 315, 100}}}},
    {0x4E15, {{{10, -10, 165, 10}, {10, -10, 190, 10}, {10, -10, 190, 10}}}},
    {0x4E0B, {{{3, 0, 155, 20}, {3, 0, 180, 20}, {3, 0, 180, 20}}}},
    {0x4ED1, {{{10, 175, 120, 195}, {15, 175, 170, 195}, {15, 175, 170, 195}}}},
    {0x4E14, {{{125, 175, 275, 195}, {175, 175, 365, 195}, {175, 175, 365, 195}}}},
};

struct ViewRow {
    const char* name;
    std::uint32_t id;
    bool dialog;
    // Index into the three frames of a kFrames entry, so it must be 0, 1 or 2.
    int layout;
    // Four letters in every row. This keeps the source paths, and with them the views, equally
    // long, which the comparison of masked views needs.
    const char* localeSuffix;
    std::uint32_t sourceLine;
    // Need not have the dialog's own layout number: the Norwegian dialog has layout 2 but names
    // panel 1203, which has layout 1.
    std::uint32_t hookPanel;  // dialogs only
    friend void PrintTo(const ViewRow& row, std::ostream* out) { *out << row.name; }
};

// The order matters: the masking test takes rows 0 to 2 as the dialogs and rows 3 to 5 as the
// panels, and compares the later two of each group with the first.
const ViewRow kViews[] = {
    {"DialogEnglish", 1101, true, 0, "enUS", 216, 1201},  {"DialogGerman", 1103, true, 1, "deDE", 216, 1203},
    {"DialogNorwegian", 1112, true, 2, "noNO", 21, 1203}, {"PanelEnglish", 1201, false, 0, "enUS", 26, 0},
    {"PanelGerman", 1203, false, 1, "deDE", 26, 0},       {"PanelItalian", 1211, false, 2, "itIT", 26, 0},
};

// A widget has no block count and no length of its own; the blocks simply follow the class ID in
// the order given. The length is written by the enclosing Children, so the outermost widget has
// none.
Bytes Widget(std::uint32_t classID, std::initializer_list<Bytes> blocks) {
    Bytes widget;
    widget.U32(classID);
    for (const auto& block : blocks) widget.Append(block);
    return widget;
}

// Children must be complete when passed in, because each is preceded by its length in bits. The
// length leaves out its own four bytes: a child of 76 bytes is written as 608.
Bytes Children(std::initializer_list<Bytes> children) {
    Bytes block;
    block.U32(kChildrenTag).U32(static_cast<std::uint32_t>(children.size()));
    for (const auto& child : children) block.U32(static_cast<std::uint32_t>(child.Size() * 8)).Append(child);
    return block;
}

Bytes Word(std::uint32_t tag, std::uint32_t value) { return Bytes().U32(tag).U32(value); }
// The value takes 16 bits, making the block 6 bytes long against 8 for Word. Using the wrong one
// would shift everything after it and change the lengths of all enclosing children.
Bytes Half(std::uint32_t tag, std::uint16_t value) { return Bytes().U32(tag).U16(value); }
Bytes Text(const std::string& text) { return Bytes().U32(kTextTag).Stored(text); }

class ViewBuilder {
public:
    explicit ViewBuilder(const ViewRow& row) : fRow(row) {}

    Bytes Build() const { return fRow.dialog ? Dialog() : Panel(); }

private:
    // The tag stays outside Varying, so it is still compared when views are masked; the path and
    // the line number are not. The English views give "views/CorvalleViews_enUS.yaml".
    Bytes SourceRecord() const {
        return Bytes().U32(kSourceRecordTag).Varying([&](Bytes& record) {
            record.Stored(std::string("views/CorvalleViews_") + fRow.localeSuffix + ".yaml").U32(fRow.sourceLine);
        });
    }

    // Writes 54 bytes, then extra, which holds the fields that some classes add to the same block,
    // such as the alignment of a static text. They come after the state and before the next tag.
    Bytes Control(std::uint32_t widget, std::uint32_t rsrc, const Bytes& extra = Bytes()) const {
        Bytes block;
        block.U32(kControlTag).U32(widget).U32(rsrc).I32(0).U16(0);
        return block.Append(FrameAndState(widget)).Append(extra);
    }

    // The hook names the panel layout of its dialog, a resource of the plug-in itself.
    Bytes HookControl(std::uint32_t widget) const {
        Bytes block;
        // Just the resource ID is marked as varying. The number after it is Corvalle's plug-in ID,
        // where Control writes 0, and it must match in every layout.
        block.U32(kControlTag).U32(widget).Varying([&](Bytes& rsrc) { rsrc.U32(fRow.hookPanel); });
        return block.I32(0x4E01).U16(0).Append(FrameAndState(widget));
    }

    Bytes FrameAndState(std::uint32_t widget) const {
        Bytes bytes;
        bytes.Varying([&](Bytes& frame) {
            // Writes left, top, right and bottom as doubles, 32 bytes in all: for widget 0x0602 in
            // layout 0 these are 347, 12, 427 and 32. A widget missing from kFrames makes at()
            // throw. The two state values stay outside the mask.
            for (const double edge : kFrames.at(widget)[fRow.layout]) frame.Double(edge);
        });
        return bytes.U16(1).U16(1);
    }

    Bytes StaticText(std::uint32_t widget, const std::string& text, std::uint16_t alignment,
                     std::uint32_t labelOf) const {
        // labelOf is the widget ID of the control that the text belongs to: "&Start:" names the
        // edit box 0x4E0C. The trailing "lines" texts pass 0, and the block is written for them
        // too.
        return Widget(0x060B, {Control(widget, 101, Bytes().U16(alignment)), Text(text), Word(kLabelTag, labelOf)});
    }

    // The three edit boxes are of classes whose IDs equal their widget IDs.
    Bytes EditBox(std::uint32_t widget, const std::string& text, double maximum, double minimum) const {
        // The maximum is stored before the minimum, and the parameters follow that order: the call
        // for 0x4E0C passes 50.0 and then 1.0. The text is the number the box shows at first.
        return Widget(widget, {Control(widget, 102), Bytes().U32(kEditBoxTag).U32(0).Double(1.0).Double(2.0).Zeros(6),
                               Bytes().U32(kRangeTag).U32(1).Double(maximum).Double(minimum), Text(text)});
    }

    // The order of the children is part of the format under test. The hook widget 0x4E03 has a
    // control block and nothing else: the panel's widgets are not nested here but sit in the
    // resource that HookControl names.
    Bytes Dialog() const {
        return Widget(0x2805, {SourceRecord(), Control(0x4ED2, 0), Text("Keep Options"),
                               Children({
                                   Widget(0x0626, {Control(0x0602, 104), Half(kButtonKindTag, 1), Text("OK")}),
                                   Widget(0x0634, {Control(0x0603, 104), Half(kButtonKindTag, 2), Text("Cancel"),
                                                   Word(kCancelButtonTag, 0)}),
                                   Widget(0x0608, {Control(0x0604, 105), Text("&Preview")}),
                                   Widget(0x4E03, {HookControl(0x4ED3)}),
                               })});
    }

    // Built from the inside out, since a child's length is known only when the child is complete:
    // first the check box, then the group that contains it, then the panel.
    Bytes Panel() const {
        Bytes entries;
        // The count must match the list below. The entries are not in the order of the string
        // tables' keys: here "In Next Frame" comes before "On Next Page".
        entries.U32(kEntriesTag).U32(6);
        for (const char* entry :
             {"Anywhere", "In Next Column", "In Next Frame", "On Next Page", "On Next Odd Page", "On Next Even Page"}) {
            entries.Stored(entry);
        }
        // Goes in one level deeper than the group's other controls, as the single child of widget
        // 0x4E15, whose own text is empty but still written.
        const Bytes keepTogether =
            Widget(0x4E0B, {Control(0x4E0B, 105, Bytes().Zeros(8)), Text("Keep &Lines Together")});
        // The group's title is not a text block but a reference to widget 0x4E15, which is the
        // last of the group's own children.
        const Bytes group = Widget(
            0x0616, {Control(0x4ED4, 103), Word(kGroupTitleTag, 0x4E15),
                     Children({
                         Widget(0x4E12, {Control(0x4E12, 106), Text("A&t Start/End of Paragraph")}),
                         Widget(0x4E11, {Control(0x4E11, 106), Text("&All Lines in Paragraph")}),
                         StaticText(0x4EC8, "&Start:", 2, 0x4E0C),
                         EditBox(0x4E0C, "1", 50.0, 1.0),
                         StaticText(0x4EC9, "lines", 0, 0),
                         StaticText(0x4ECA, "&End:", 2, 0x4E0D),
                         EditBox(0x4E0D, "1", 50.0, 1.0),
                         StaticText(0x4ECB, "lines", 0, 0),
                         Widget(0x0689, {Control(0x4E15, 0, Bytes().Double(5.0)), Text(""), Children({keepTogether})}),
                     })});
        return Widget(0x4E05, {SourceRecord(), Control(0x4ECC, 0), Text("Keep Options"),
                               Children({
                                   StaticText(0x4E0E, "&Keep with Next:", 2, 0x4E13),
                                   EditBox(0x4E13, "0", 5.0, 0.0),
                                   StaticText(0x4ECD, "lines", 0, 0),
                                   group,
                                   StaticText(0x4ED1, "Start Para&graph:", 2, 0x4E14),
                                   Widget(0x4E10, {Control(0x4E14, 120), entries}),
                               })});
    }

    // A reference, so the row must outlive the builder. The rows used here live in static tables
    // or in the running test's parameter.
    const ViewRow& fRow;
};

class View : public testing::TestWithParam<ViewRow> {};

TEST_P(View, MatchesItsTableByteForByte) {
    EXPECT_TRUE(SameBytes(Corvalle().Resource(kViewType, GetParam().id), ViewBuilder(GetParam()).Build()));
}

INSTANTIATE_TEST_SUITE_P(All, View, testing::ValuesIn(kViews),
                         [](const testing::TestParamInfo<ViewRow>& test) { return test.param.name; });

TEST(Views, LayoutsOfOneViewDifferOnlyInFramesSourceRecordAndHookPanel) {
    // The first row of the dialogs and the first row of the panels.
    for (const std::size_t first : {0, 3}) {
        std::vector<std::vector<std::uint8_t>> masked;
        for (std::size_t i = first; i < first + 3; ++i) {
            const Bytes expected = ViewBuilder(kViews[i]).Build();
            // The ranges to mask come from the expected bytes but are applied to the compiled
            // ones. This works only if both have the same layout, which the byte-for-byte test
            // establishes.
            masked.push_back(Masked(Corvalle().Resource(kViewType, kViews[i].id), expected.Masks()));
        }
        EXPECT_TRUE(SameBytes(masked[1], masked[0])) << kViews[first + 1].name;
        EXPECT_TRUE(SameBytes(masked[2], masked[0])) << kViews[first + 2].name;
    }
}

TEST(Views, OKButtonIsTheFirstChildOfSeventySixBytes) {
    Bytes ok;
    // 608 is 76 * 8. The numbers are written out instead of using the constants and helpers above,
    // so that an error in those would not be repeated here.
    ok.U32(608).U32(0x0626);
    ok.U32(0x0601).U32(0x0602).U32(104).U32(0).U16(0).Double(347).Double(12).Double(427).Double(32).U16(1).U16(1);
    ok.U32(0x0626).U16(1);
    ok.U32(0x0603).U32(1).U16(2).Append(Bytes({'O', 'K'}));
    ASSERT_EQ(ok.Size(), 4u + 76u);
    // Including the tag and the count of 4 in the search pattern proves that the button directly
    // follows the count, which makes it the first child.
    const Bytes firstChild = Bytes().U32(kChildrenTag).U32(4).Append(ok);

    const auto& view = Corvalle().Resource(kViewType, 1101);
    const auto at = std::search(view.begin(), view.end(), firstChild.Data().begin(), firstChild.Data().end());
    EXPECT_NE(at, view.end());
}

TEST(Views, GroupBoxLengthFieldCoversItsChildrenUpToTheNextSibling) {
    const Bytes groupStart = Bytes().U32(0x0616).U32(kControlTag).U32(0x4ED4);
    const Bytes nextSibling = Bytes().U32(0x060B).U32(kControlTag).U32(0x4ED1);
    for (const std::uint32_t id : {1201, 1203, 1211}) {
        const auto& view = Corvalle().Resource(kViewType, id);
        const auto at = std::search(view.begin(), view.end(), groupStart.Data().begin(), groupStart.Data().end());
        ASSERT_NE(at, view.end()) << id;
        const auto classAt = static_cast<std::size_t>(at - view.begin());
        // The length field is the four bytes before the class ID: 8472 bits are 1059 bytes. It is
        // the same for all three layouts, because frames have a fixed size.
        EXPECT_EQ(ReadU32(view, classAt - 4), 8472u) << id;
        // Guards the comparison below, which would otherwise read past the end of a short view.
        // After the group's 1059 bytes come the 4 bytes of the next sibling's length, so its class
        // ID stands at 1063.
        ASSERT_LE(classAt + 1059 + 4 + nextSibling.Size(), view.size()) << id;
        EXPECT_TRUE(std::equal(nextSibling.Data().begin(), nextSibling.Data().end(), view.begin() + classAt + 1063))
            << id;
    }
}

}  // namespace
}  // namespace rescomp_test
