/*
 * Resolves the names a person types for a Keep Options control to a widget ID, and a widget ID
 * back to its name. The table is written with the widget IDs' names, and ControlNames looks their
 * values up in the ID tables once and shares the result. FindControl and NameOfControl search that
 * shared list in its order and return pointers into it, so the pointers stay good while the
 * program runs.
 */
#include "session/ControlNames.h"

#include <stdexcept>
#include <string>

#include "session/IdTable.h"

namespace vellix {

namespace {
struct NamedControl {
    std::string_view shortName;
    std::string_view idName;
    std::string_view label;
    ControlKind kind;
    std::optional<KeepSetting> setting;
};

// The widget ID of the name, which the plug-in's ID header or Vellix's declares.
WidgetID WidgetIDNamed(std::string_view idName) {
    // The plug-in's own table is searched first, so its value is taken where both tables declare
    // the name.
    for (const auto* table : {&KeepOptionsIdTable(), &PublishedIdTable()}) {
        if (const auto id = FindId(*table, "WidgetID", idName)) return *id;
    }
    throw std::logic_error("no ID header of the build declares the widget ID " + std::string(idName));
}
}  // namespace

const std::vector<ControlName>& ControlNames() {
    // Built on the first call. If WidgetIDNamed throws, the list stays unbuilt and the next call
    // tries again.
    static const std::vector<ControlName> names = [] {
        // Both radio buttons carry kKeepAllLines, so a setting alone does not identify a control.
        // The short names are also looked up as literals in KeepSession.cpp, which dereferences
        // some results without a null check: renaming "together", "start-end" or "preview" here
        // must be matched there.
        const NamedControl controls[] = {
            {"with-next", "kKeepWithNextLinesWidgetID", "Keep with Next", ControlKind::kEditBox,
             KeepSetting::kKeepWithNext},
            {"together", "kKeepTogetherWidgetID", "Keep Lines Together", ControlKind::kCheckBox,
             KeepSetting::kKeepTogether},
            {"all-lines", "kKeepAllLinesWidgetID", "All Lines in Paragraph", ControlKind::kRadioButton,
             KeepSetting::kKeepAllLines},
            {"start-end", "kKeepFromToWidgetID", "At Start/End of Paragraph", ControlKind::kRadioButton,
             KeepSetting::kKeepAllLines},
            {"first", "kKeepFirstNLinesWidgetID", "Start", ControlKind::kEditBox, KeepSetting::kKeepFirst},
            {"last", "kKeepLastNLinesWidgetID", "End", ControlKind::kEditBox, KeepSetting::kKeepLast},
            {"start-para", "kBreakBeforeWidgetID", "Start Paragraph", ControlKind::kDropDown, KeepSetting::kStart},
            {"ok", "kOKButtonWidgetID", "OK", ControlKind::kButton, std::nullopt},
            {"cancel", "kCancelButtonWidgetID", "Cancel", ControlKind::kButton, std::nullopt},
            {"preview", "kPreviewButtonWidgetID", "Preview", ControlKind::kCheckBox, std::nullopt},
        };
        std::vector<ControlName> resolved;
        for (const NamedControl& control : controls) {
            resolved.push_back({control.shortName, control.idName, control.label, WidgetIDNamed(control.idName),
                                control.kind, control.setting});
        }
        return resolved;
    }();
    return names;
}

const ControlName* FindControl(std::string_view name) {
    for (const ControlName& control : ControlNames()) {
        if (control.shortName == name || control.idName == name) return &control;
    }
    return nullptr;
}

const ControlName* NameOfControl(WidgetID widgetID) {
    for (const ControlName& control : ControlNames()) {
        if (control.widgetID == widgetID) return &control;
    }
    return nullptr;
}

std::string_view KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::kEditBox:
            return "an edit box";
        case ControlKind::kCheckBox:
            return "a check box";
        case ControlKind::kRadioButton:
            return "a radio button";
        case ControlKind::kDropDown:
            return "a drop-down";
        case ControlKind::kButton:
            return "a button";
    }
    // Reached only by a value outside the enumeration.
    return "a control";
}

std::string_view ActionOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::kEditBox:
            return "type";
        case ControlKind::kDropDown:
            return "pick";
        default:
            return "click";
    }
}

}  // namespace vellix
