/*
 * Turns a live widget tree into a flat list of plain records, then answers questions from that
 * list alone. SnapshotView runs two passes: Collect walks the tree depth first and appends one
 * record per widget, and a second pass dims the labels whose control is disabled, which needs the
 * finished list. ViewBounds measures such a list. The remaining functions work on the kept text,
 * cutting it into characters or taking out its mnemonic marks.
 */
#include "session/ViewSnapshot.h"

#include <algorithm>
#include <cmath>

#include "vx/IObjectInfo.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"
#include "vx/widgets/IWidgetData.h"
#include "widgets/ControlViews.h"

namespace vellix {
namespace {

// An unlisted resource ID counts as a panel only when the widget has children, so a container that
// is empty at the moment of reading comes out as kOther.
WidgetState::Kind KindOf(ResourceID rsrcID, bool hasChildren) {
    switch (rsrcID) {
        case kStaticTextRsrcID:
            return WidgetState::Kind::kLabel;
        case kEditBoxRsrcID:
            return WidgetState::Kind::kEditBox;
        case kGroupBoxRsrcID:
            return WidgetState::Kind::kGroupBox;
        case kPushButtonRsrcID:
            return WidgetState::Kind::kButton;
        case kCheckBoxRsrcID:
            return WidgetState::Kind::kCheckBox;
        case kRadioButtonRsrcID:
            return WidgetState::Kind::kRadioButton;
        case kDropDownListRsrcID:
            return WidgetState::Kind::kDropDown;
        default:
            return hasChildren ? WidgetState::Kind::kPanel : WidgetState::Kind::kOther;
    }
}

// The tri-state interface is asked first, as it alone can tell "mixed"; the plain check box
// interface is the fallback. A widget with neither gives no state rather than "off".
std::optional<std::string> CheckState(IDtUnknown* widget) {
    if (InterfacePtr<ITriState> tri(widget); tri) {
        if (tri->IsMixed()) return "mixed";
        return tri->IsSelected() ? "on" : "off";
    }
    if (InterfacePtr<ICheckBoxState> box(widget); box) return box->IsSelected() ? "on" : "off";
    return std::nullopt;
}

// `origin` is the parent's top left corner in root coordinates, and `parentEnabled` carries a
// disabled ancestor down the tree. Visibility is not handed down: `visible` is the widget's own
// flag, even under a hidden parent.
void Collect(IDtUnknown* widget, DtPoint origin, int depth, bool parentEnabled, const Translator& translate,
             std::vector<WidgetState>& into) {
    InterfacePtr<IControlView> view(widget);
    InterfacePtr<IPanelChildren> children(widget);
    WidgetState state;
    state.widget = widget;
    state.depth = depth;
    if (InterfacePtr<IObjectInfo> info(widget); info) state.widgetClass = info->GetClassID();
    DtRect frame;
    // A widget without a control view keeps the record's defaults and an empty frame, so its
    // children are placed from the same origin as itself.
    if (view) {
        frame = view->GetFrame();
        state.widgetID = view->GetWidgetID();
        state.visible = view->IsVisible() != 0;
        state.enabled = parentEnabled && view->IsEnabled() != 0;
        state.kind = KindOf(view->GetRsrcID(), children && children->Length() > 0);
        // Group titles are told by their view class, which overrides the kind found from the
        // resource ID. As they are then no kLabel, the label pass in SnapshotView leaves them
        // alone.
        if (dynamic_cast<GroupTitleView*>(view.get())) state.kind = WidgetState::Kind::kGroupTitle;
        if (auto* label = dynamic_cast<StaticTextView*>(view.get())) {
            state.alignment = label->GetAlignment() == StaticTextView::kAlignRight    ? WidgetState::Alignment::kRight
                              : label->GetAlignment() == StaticTextView::kAlignCenter ? WidgetState::Alignment::kCenter
                                                                                      : WidgetState::Alignment::kLeft;
        }
    }
    state.frame = frame.Offset(origin.x, origin.y);
    if (InterfacePtr<ILabelTarget> target(widget); target) state.labelOf = target->GetTargetWidget();
    if (InterfacePtr<ITextValue> text(widget); text) state.text = translate(text->GetText()).ToUTF8();
    if (state.kind == WidgetState::Kind::kCheckBox || state.kind == WidgetState::Kind::kRadioButton) {
        state.state = CheckState(widget);
    }
    if (InterfacePtr<IStringList> list(widget); list) {
        for (std::int32_t i = 0; i < list->CountStrings(); ++i)
            state.entries.push_back(translate(list->GetString(i)).ToUTF8());
        if (InterfacePtr<IDropDownSelection> selection(widget); selection) {
            state.selected = selection->GetSelectedIndex();
        }
    }
    // Kept aside because the record is moved into the list next, and the children's records may
    // make that list reallocate.
    const bool enabled = state.enabled;
    into.push_back(std::move(state));
    if (!children) return;
    // Frames are relative to the parent, so the corners add up on the way down: a panel at left 5
    // within a parent at 10 gives its children an origin of 15.
    const DtPoint childOrigin{origin.x + frame.left, origin.y + frame.top};
    for (std::int32_t i = 0; i < children->Length(); ++i) {
        Collect(children->GetChild(i), childOrigin, depth + 1, enabled, translate, into);
    }
}

// The control a label stands for: the one it names, or else the edit box it follows on its
// row ("lines" behind a number box).
const WidgetState* LabelledControl(const WidgetState& label, const std::vector<WidgetState>& widgets) {
    constexpr double kNearby = 12;
    for (const WidgetState& other : widgets) {
        // Other labels are passed over, so a label never takes its state from another label; the
        // first match in tree order wins.
        if (label.labelOf != 0 && other.widgetID == label.labelOf && other.kind != WidgetState::Kind::kLabel) {
            return &other;
        }
    }
    // A label that names a control which is not in the list gets none; the search by position is
    // only for labels that name nothing.
    if (label.labelOf != 0) return nullptr;
    for (const WidgetState& other : widgets) {
        const double middle = (label.frame.top + label.frame.bottom) / 2.0;
        // Middles may differ by up to 3, so a label and a box of different heights still share a
        // row. With the box ending at 100, a label starting at 106 has a gap of 6 and matches,
        // while one at 113 or one overlapping the box does not.
        const bool sameRow = std::abs((other.frame.top + other.frame.bottom) / 2.0 - middle) <= 3;
        const double gap = label.frame.left - other.frame.right;
        if (other.kind == WidgetState::Kind::kEditBox && sameRow && gap >= 0 && gap <= kNearby) return &other;
    }
    return nullptr;
}

}  // namespace

std::vector<WidgetState> SnapshotView(IDtUnknown* root, const Translator& translate) {
    std::vector<WidgetState> widgets;
    if (root) Collect(root, DtPoint{0, 0}, 0, true, translate, widgets);
    for (WidgetState& widget : widgets) {
        if (widget.kind != WidgetState::Kind::kLabel) continue;
        // The control found is never a label itself, so the order in which labels are visited
        // makes no difference. A label that is disabled on its own account stays so.
        if (const WidgetState* control = LabelledControl(widget, widgets))
            widget.enabled = widget.enabled && control->enabled;
    }
    return widgets;
}

DtRect ViewBounds(const std::vector<WidgetState>& widgets) {
    DtRect bounds;
    for (const WidgetState& widget : widgets) {
        bounds.left = std::min(bounds.left, widget.frame.left);
        bounds.top = std::min(bounds.top, widget.frame.top);
        bounds.right = std::max(bounds.right, widget.frame.right);
        bounds.bottom = std::max(bounds.bottom, widget.frame.bottom);
    }
    return bounds;
}

// The lead byte alone gives the length: 0xC3 starts two bytes, 0xE2 three. Continuation bytes are
// not checked; a stray one counts as a character, and one cut off at the end of the text yields
// the bytes that are left.
std::vector<std::string> Utf8Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

MnemonicText SplitMnemonic(const std::string& text) {
    MnemonicText split;
    const std::vector<std::string> characters = Utf8Characters(text);
    std::size_t i = 0;
    for (; i < characters.size(); ++i) {
        // Only the first mark with a character behind it names the key; a '&' at the very end
        // stays as text, and so do marks after the key.
        if (characters[i] == "&" && i + 1 < characters.size() && split.key.empty()) {
            split.key = characters[++i];
            continue;
        }
        (split.key.empty() ? split.before : split.after) += characters[i];
    }
    return split;
}

std::string WithoutMnemonic(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping the mark and copying the next byte unseen keeps a doubled mark as one: "Save &&
        // Exit" gives "Save & Exit". Going by bytes is enough, since '&' never occurs inside a
        // longer UTF-8 character.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

}  // namespace vellix
