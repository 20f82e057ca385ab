// What a view shows at one moment, read from its widget tree: for each widget its kind,
// frame in view coordinates, enabled state, text and state. The console draws it, prints
// it as JSON and renders it as a picture from this one reading.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vx/DtString.h"
#include "vx/Geometry.h"
#include "vx/IDtUnknown.h"

namespace vellix {

struct WidgetState {
    enum class Kind {
        kPanel,
        kLabel,
        kEditBox,
        kGroupBox,
        kGroupTitle,  // straddles its group box's top edge
        kButton,
        kCheckBox,
        kRadioButton,
        kDropDown,
        kOther
    };
    enum class Alignment { kLeft, kCenter, kRight };

    IDtUnknown* widget = nullptr;  // not referenced: valid while the view lives
    WidgetID widgetID = 0;
    ClassID widgetClass = 0;
    Kind kind = Kind::kOther;
    DtRect frame;  // in the root's coordinates
    int depth = 0;
    bool visible = true;
    // A label shows as enabled as the control it names, or as the box it stands behind
    // (the unit "lines" of a number box).
    bool enabled = true;
    WidgetID labelOf = 0;  // labels: the control the label names, if any
    std::string text;      // UTF-8, translated, mnemonic marks ('&') kept
    Alignment alignment = Alignment::kLeft;
    std::optional<std::string> state;  // check boxes and radio buttons: "on", "off", "mixed"
    std::vector<std::string> entries;  // drop-downs, translated
    int selected = -1;                 // drop-downs

    // The entry a drop-down shows; null when none is selected.
    const std::string* ShownEntry() const {
        return selected >= 0 && selected < static_cast<int>(entries.size())
                   ? &entries[static_cast<std::size_t>(selected)]
                   : nullptr;
    }
};

using Translator = std::function<DtString(const DtString&)>;

// Every widget of the tree in drawing order (a parent before its children).
std::vector<WidgetState> SnapshotView(IDtUnknown* root, const Translator& translate);

// The union of the widgets' frames and the root's origin: frames may start left of or above
// their parent (a hook, a group title).
DtRect ViewBounds(const std::vector<WidgetState>& widgets);

// The text without its mnemonic marks: "&Keep with Next:" → "Keep with Next:".
std::string WithoutMnemonic(const std::string& text);

// "A&t Start/End" → {"A", "t", " Start/End"}: the character the mnemonic mark names, and
// the texts around it; `key` is empty for a text without a mark.
struct MnemonicText {
    std::string before;
    std::string key;
    std::string after;
};
MnemonicText SplitMnemonic(const std::string& text);

// The UTF-8 characters of the text, one string each.
std::vector<std::string> Utf8Characters(const std::string& text);

// At most `width` items (characters, cells): a longer run keeps its start and ends with
// `ellipsis` in its last place.
template <typename Item>
std::vector<Item> Fit(std::vector<Item> items, int width, const Item& ellipsis) {
    if (width < 0 || static_cast<int>(items.size()) <= width) return items;
    items.resize(static_cast<std::size_t>(width));
    if (width > 0) items.back() = ellipsis;
    return items;
}

}  // namespace vellix
