/*
 * Turns a flat list of widget states into the text of one JSON array, an object for each widget in
 * the order given. Kind and alignment values become the words the page reads, and each widget ID
 * is looked up in the control name table, so a widget without an entry there gets a null name. The
 * other fields depend on the kind: an edit box carries its text, a drop-down its entries and
 * selection, and the rest a label if they have text.
 */
#include "serve/WidgetTreeJson.h"

#include <nlohmann/json.hpp>

#include "session/ControlNames.h"

namespace vellix {
namespace {

const char* WidgetKindName(WidgetState::Kind kind) {
    switch (kind) {
        case WidgetState::Kind::kPanel:
        case WidgetState::Kind::kGroupTitle:  // the page lays its title check box out as a panel's child
            return "panel";
        case WidgetState::Kind::kLabel:
            return "label";
        case WidgetState::Kind::kEditBox:
            return "edit";
        case WidgetState::Kind::kGroupBox:
            return "group";
        case WidgetState::Kind::kButton:
            return "button";
        case WidgetState::Kind::kCheckBox:
            return "checkbox";
        case WidgetState::Kind::kRadioButton:
            return "radio";
        case WidgetState::Kind::kDropDown:
            return "dropdown";
        case WidgetState::Kind::kOther:
            break;
    }
    return "other";
}

const char* AlignmentName(WidgetState::Alignment alignment) {
    switch (alignment) {
        case WidgetState::Alignment::kCenter:
            return "center";
        case WidgetState::Alignment::kRight:
            return "right";
        case WidgetState::Alignment::kLeft:
            break;
    }
    return "left";
}

}  // namespace

std::string WidgetTreeJson(const std::vector<WidgetState>& widgets) {
    nlohmann::json tree = nlohmann::json::array();
    for (const WidgetState& widget : widgets) {
        const ControlName* name = NameOfControl(widget.widgetID);
        nlohmann::json item = {
            {"kind", WidgetKindName(widget.kind)},
            {"name", name ? nlohmann::json(std::string(name->shortName)) : nlohmann::json(nullptr)},
            {"frame", {widget.frame.left, widget.frame.top, widget.frame.right, widget.frame.bottom}},
            {"depth", widget.depth},
            {"enabled", widget.enabled},
            {"visible", widget.visible},
        };
        if (widget.kind == WidgetState::Kind::kEditBox) {
            // An edit box gets its text even when that is empty, while an empty label below is
            // left out.
            item["text"] = widget.text;
        } else if (widget.kind == WidgetState::Kind::kDropDown) {
            item["entries"] = widget.entries;
            // Indexes count from 0 here and from 1 in the JSON, so entry 0 is sent as 1; a
            // negative index means that no entry is selected.
            item["selected"] = widget.selected >= 0 ? nlohmann::json(widget.selected + 1) : nlohmann::json(nullptr);
        } else if (!widget.text.empty()) {
            const MnemonicText split = SplitMnemonic(widget.text);
            item["label"] = {split.before, split.key, split.after};
            item["align"] = AlignmentName(widget.alignment);
        }
        // A widget without a state gets no "state" key at all, not a null one.
        if (widget.state) item["state"] = *widget.state;
        tree.push_back(std::move(item));
    }
    return tree.dump();
}

}  // namespace vellix
