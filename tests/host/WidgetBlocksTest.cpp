/*
 * Checks that the stored blocks of a widget can be read into a live widget and written back byte
 * for byte. TransferWidgetBlock serves both directions: the interface ID used as a tag picks the
 * part of the widget, and the stream, made by ByteStream::Reader or ByteStream::Writer, decides
 * whether bytes flow in or out. It returns false for a tag the widget does not store and throws
 * vx::StreamError when the data runs out. The main test puts each kind of block through reading,
 * checking, writing and a shortened read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostTest.h"
#include "support/Bytes.h"
#include "views/ByteStream.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IWidgetData.h"
#include "widgets/ControlViews.h"
#include "widgets/WidgetBlocks.h"

namespace vellix::test {
namespace {

class WidgetBlocksTest : public HostTest {
protected:
    // Reaches getters that exist on the concrete view class but not on IControlView. The result is
    // null if the widget's view is of another class, and it is not counted: the local reference
    // ends on return, so the caller must keep the widget alive while using it.
    template <typename View>
    static View* ViewOf(IDtUnknown* widget) {
        InterfacePtr<IControlView> view(widget);
        return dynamic_cast<View*>(view.get());
    }
};

TEST_F(WidgetBlocksTest, EachBlockIsReadFromItsStoredFormAndWrittenBackUnchanged) {
    // `data` serves twice, as the input to read and as the exact output expected from writing.
    // `check` looks at the widget between the two.
    struct Case {
        const char* what;
        ClassID widgetClass;
        InterfaceID tag;
        Bytes data;
        std::function<void(IDtUnknown*)> check;
    };
    const std::vector<Case> cases = {
        {"control data", kCheckBoxWidgetBoss, kControlViewIID, Bytes().ControlData(0x4E11, 106, 28, 15, 230, 27),
         [](IDtUnknown* w) {
             InterfacePtr<IControlView> view = Query<IControlView>(w);
             // The ControlData helper takes the widget ID, resource ID and frame; the checks show
             // what it fills in besides: plug-in 0, no frame binding, visible and enabled.
             EXPECT_EQ(view->GetWidgetID(), 0x4E11u);
             EXPECT_EQ(view->GetRsrcID(), 106u);
             EXPECT_EQ(view->GetRsrcPluginID(), 0);
             EXPECT_EQ(view->GetFrameBinding(), 0);
             EXPECT_EQ(view->GetFrame(), (DtRect{28, 15, 230, 27}));
             EXPECT_EQ(view->GetVisibleState(), 1);
             EXPECT_EQ(view->GetEnableState(), 1);
         }},
        {"control data naming a plug-in's view", kPanelWidgetBoss, kControlViewIID,
         Bytes().U32(0x4ED3).U32(1201).U32(0x4E01).U16(5).Double(-3).Double(-8).Double(337).Double(192).U16(0).U16(0),
         [](IDtUnknown* w) {
             InterfacePtr<IControlView> view = Query<IControlView>(w);
             // This row spells the layout out: three 32-bit IDs, a 16-bit frame binding, four
             // doubles for the frame and two 16-bit states, 50 bytes in all. Both states are 0
             // here, so the panel is neither visible nor enabled.
             EXPECT_EQ(view->GetRsrcPluginID(), 0x4E01);
             EXPECT_EQ(view->GetFrameBinding(), 5);
             EXPECT_EQ(view->GetFrame(), (DtRect{-3, -8, 337, 192}));
             EXPECT_FALSE(view->IsVisible());
             EXPECT_FALSE(view->IsEnabled());
         }},
        {"label control data with alignment", kStaticTextWidgetBoss, kControlViewIID,
         Bytes().ControlData(0x4E0E, 101, 9, 20, 115, 40).U16(2),
         [](IDtUnknown* w) {
             // Views with data of their own store it after the common control data: here a 16-bit
             // alignment, in the next two rows a double and eight bytes.
             EXPECT_EQ(ViewOf<StaticTextView>(w)->GetAlignment(), StaticTextView::kAlignRight);
             EXPECT_EQ(ViewOf<StaticTextView>(w)->GetWidgetID(), 0x4E0Eu);
         }},
        {"group title control data with inset", kGroupTitleWidgetBoss, kControlViewIID,
         Bytes().ControlData(0x4E15, 0, 10, -10, 165, 10).Double(5.0),
         [](IDtUnknown* w) { EXPECT_EQ(ViewOf<GroupTitleView>(w)->GetTitleInset(), 5.0); }},
        {"title check box control data with title style", kTitleCheckBoxWidgetBoss, kControlViewIID,
         Bytes().ControlData(0x4E0B, 105, 3, 0, 155, 20).U32(0x04030201).U32(0x08070605),
         [](IDtUnknown* w) {
             // The lowest byte of each 32-bit word comes first: 0x04030201 yields 1, 2, 3, 4.
             EXPECT_EQ(ViewOf<TitleCheckBoxView>(w)->GetTitleStyle(),
                       (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
         }},
        {"text", kCheckBoxWidgetBoss, kTextValueIID, Bytes().Stored("Keep &Lines Together"),
         [](IDtUnknown* w) { EXPECT_EQ(Query<ITextValue>(w)->GetText().ToUTF8(), "Keep &Lines Together"); }},
        {"empty text", kGroupTitleWidgetBoss, kTextValueIID, Bytes().Stored(""),
         [](IDtUnknown* w) { EXPECT_TRUE(Query<ITextValue>(w)->GetText().IsEmpty()); }},
        {"button kind", kButtonWidgetBoss, kButtonKindIID, Bytes().U16(1),
         [](IDtUnknown* w) { EXPECT_EQ(Query<IButtonKind>(w)->GetKind(), IButtonKind::kDefaultButton); }},
        {"cancel-button data", kCancelButtonWidgetBoss, kCancelButtonDataIID, Bytes().U32(7),
         [](IDtUnknown* w) { EXPECT_EQ(Query<ICancelButtonData>(w)->GetResultCode(), 7u); }},
        {"label target", kStaticTextWidgetBoss, kLabelTargetIID, Bytes().U32(0x4E0C),
         [](IDtUnknown* w) { EXPECT_EQ(Query<ILabelTarget>(w)->GetTargetWidget(), 0x4E0Cu); }},
        {"group title", kGroupPanelWidgetBoss, kGroupTitleIID, Bytes().U32(0x4E15),
         [](IDtUnknown* w) { EXPECT_EQ(Query<IGroupTitle>(w)->GetTitleWidget(), 0x4E15u); }},
        {"edit-box data", kNumericEditBoxWidgetBoss, kEditBoxDataIID,
         Bytes().U32(0).Double(1.0).Double(2.0).U16(0).U32(0),
         [](IDtUnknown* w) {
             InterfacePtr<IEditBoxData> data = Query<IEditBoxData>(w);
             // The trailing 16-bit and 32-bit fields have no check here, but the comparison after
             // writing still covers them.
             EXPECT_EQ(data->GetMaxLength(), 0u);
             EXPECT_EQ(data->GetSmallStep(), 1.0);
             EXPECT_EQ(data->GetLargeStep(), 2.0);
         }},
        {"range", kNumericEditBoxWidgetBoss, kNumericValidationIID, Bytes().U32(1).Double(5.0).Double(0.0),
         [](IDtUnknown* w) {
             InterfacePtr<INumericValidation> range = Query<INumericValidation>(w);
             // The maximum is stored before the minimum. Validate answers with a message, empty
             // when the text is fine, so 6 against a maximum of 5 must give a non-empty one.
             EXPECT_EQ(range->GetMaximum(), 5.0);
             EXPECT_EQ(range->GetMinimum(), 0.0);
             EXPECT_FALSE(range->Validate(DtString::FromCString("6")).IsEmpty());
         }},
        {"numeric box text", kNumericEditBoxWidgetBoss, kTextValueIID, Bytes().Stored("1"),
         [](IDtUnknown* w) {
             // Starts out true so that the check below proves GetNumber cleared it. The number has
             // no block in this row; it comes from the text "1".
             bool16 error = kTrue16;
             EXPECT_EQ(Query<INumericValue>(w)->GetNumber(&error, 0), 1.0);
             EXPECT_FALSE(error);
         }},
        {"entry list", kDropDownListWidgetBoss, kStringListIID,
         Bytes().U32(3).Stored("Anywhere").Stored("In Next Column").Stored("In Next Frame"),
         [](IDtUnknown* w) {
             InterfacePtr<IStringList> entries = Query<IStringList>(w);
             // The block begins with the count, and that many strings follow. No selection is
             // stored, so index 0 comes from the reading itself.
             EXPECT_EQ(entries->CountStrings(), 3);
             EXPECT_EQ(entries->GetString(2).ToUTF8(), "In Next Frame");
             EXPECT_EQ(Query<IDropDownSelection>(w)->GetSelectedIndex(), 0)
                 << "a list read from a view shows its first entry";
         }},
        {"source record", kPanelWidgetBoss, kSourceRecordIID, Bytes().Stored("views/CorvalleViews_enUS.yaml").U32(26),
         [](IDtUnknown* w) {
             InterfacePtr<ISourceRecord> source = Query<ISourceRecord>(w);
             EXPECT_EQ(source->GetFileName().ToUTF8(), "views/CorvalleViews_enUS.yaml");
             EXPECT_EQ(source->GetLine(), 26u);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Every row gets a new widget, so nothing read in an earlier row can satisfy its check.
        InterfacePtr<IDtUnknown> widget = Make(test.widgetClass);
        ByteStream reader = ByteStream::Reader(test.data.Data(), test.what);

        ASSERT_TRUE(TransferWidgetBlock(widget.get(), test.tag, reader));

        // Bytes left over would mean that the block's layout and its reader disagree, even if the
        // values checked came out right.
        EXPECT_EQ(reader.Remaining(), 0u) << "the block uses up exactly its bytes";
        test.check(widget.get());
        ByteStream writer = ByteStream::Writer(test.what);
        ASSERT_TRUE(TransferWidgetBlock(widget.get(), test.tag, writer));
        // The bytes are rebuilt from the widget's state, so a field that was read past but not
        // kept shows up here.
        EXPECT_EQ(writer.Written(), test.data.Data());

        // Cuts off the last byte, so a row's data must not be empty. Whichever field comes last,
        // the reader has to throw instead of making up the missing part.
        const std::vector<std::uint8_t> shortData(test.data.Data().begin(), test.data.Data().end() - 1);
        ByteStream shortReader = ByteStream::Reader(shortData, test.what);
        // The temporary widget lives until the end of the full expression, long enough for the
        // call.
        EXPECT_THROW(TransferWidgetBlock(Make(test.widgetClass).get(), test.tag, shortReader), vx::StreamError);
    }
}

TEST_F(WidgetBlocksTest, ControlDataThatEndsEarlyLeavesTheControlAsItWas) {
    InterfacePtr<IDtUnknown> box = Make(kCheckBoxWidgetBoss);
    InterfacePtr<IControlView> view = Query<IControlView>(box);
    // Gives the control known IDs, 7 and 105, that differ from those in the data.
    view->Init(7, 105, 0);
    // Holds 22 of the 50 bytes, ending after the first frame coordinate. Both IDs can be read
    // before the data runs out, so they stay unchanged only if the block is read whole before any
    // of it is applied.
    const Bytes data = Bytes().U32(0x4E11).U32(106).U32(0).U16(0).Double(1);
    ByteStream reader = ByteStream::Reader(data.Data(), "short control data");

    EXPECT_THROW(TransferWidgetBlock(box.get(), kControlViewIID, reader), vx::StreamError);

    EXPECT_EQ(view->GetWidgetID(), 7u);
    EXPECT_EQ(view->GetRsrcID(), 105u);
}

TEST_F(WidgetBlocksTest, BlocksWithoutAStoringImplementationAreNotTaken) {
    InterfacePtr<IDtUnknown> box = Make(kCheckBoxWidgetBoss);
    const Bytes data = Bytes().U32(1);
    ByteStream reader = ByteStream::Reader(data.Data(), "stray block");

    EXPECT_FALSE(TransferWidgetBlock(box.get(), kGroupTitleIID, reader)) << "a check box has no group title";
    // A check box does answer this interface, so having an interface is not enough for its block
    // to be taken.
    EXPECT_FALSE(TransferWidgetBlock(box.get(), kCheckBoxStateIID, reader)) << "its state is not stored";
    // A block that is not taken must leave the stream where it was, so the caller can still deal
    // with the bytes.
    EXPECT_EQ(reader.GetPosition(), 0u);
}

}  // namespace
}  // namespace vellix::test
