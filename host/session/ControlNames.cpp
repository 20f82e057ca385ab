#include "session/ControlNames.h"

#include "plugin/CorvalleID.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

const std::vector<ControlName>& ControlNames() {
    static const std::vector<ControlName> names = {
        {"with-next", "kKeepWithNextLinesWidgetID", kKeepWithNextLinesWidgetID, ControlKind::kEditBox,
         KeepSetting::kKeepWithNext},
        {"together", "kKeepTogetherWidgetID", kKeepTogetherWidgetID, ControlKind::kCheckBox,
         KeepSetting::kKeepTogether},
        {"all-lines", "kKeepAllLinesWidgetID", kKeepAllLinesWidgetID, ControlKind::kRadioButton,
         KeepSetting::kKeepAllLines},
        {"start-end", "kKeepFromToWidgetID", kKeepFromToWidgetID, ControlKind::kRadioButton,
         KeepSetting::kKeepAllLines},
        {"first", "kKeepFirstNLinesWidgetID", kKeepFirstNLinesWidgetID, ControlKind::kEditBox, KeepSetting::kKeepFirst},
        {"last", "kKeepLastNLinesWidgetID", kKeepLastNLinesWidgetID, ControlKind::kEditBox, KeepSetting::kKeepLast},
        {"start-para", "kBreakBeforeWidgetID", kBreakBeforeWidgetID, ControlKind::kDropDown, KeepSetting::kStart},
        {"ok", "kOKButtonWidgetID", kOKButtonWidgetID, ControlKind::kButton, std::nullopt},
        {"cancel", "kCancelButtonWidgetID", kCancelButtonWidgetID, ControlKind::kButton, std::nullopt},
        {"preview", "kPreviewButtonWidgetID", kPreviewButtonWidgetID, ControlKind::kCheckBox, std::nullopt},
    };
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
