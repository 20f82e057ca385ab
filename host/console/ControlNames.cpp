/*
 * Keeps one table of the named controls and searches it in both directions, from a typed name to a
 * widget ID and from a widget ID to its names.
 */
#include "console/ControlNames.h"

#include "plugin/CorvalleID.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

// Built on the first call and kept until the program ends, which keeps the pointers from
// NameOfControl valid.
const std::vector<ControlName>& ControlNames() {
    static const std::vector<ControlName> names = {
        {"with-next", "kKeepWithNextLinesWidgetID", kKeepWithNextLinesWidgetID},
        {"together", "kKeepTogetherWidgetID", kKeepTogetherWidgetID},
        {"all-lines", "kKeepAllLinesWidgetID", kKeepAllLinesWidgetID},
        {"start-end", "kKeepFromToWidgetID", kKeepFromToWidgetID},
        {"first", "kKeepFirstNLinesWidgetID", kKeepFirstNLinesWidgetID},
        {"last", "kKeepLastNLinesWidgetID", kKeepLastNLinesWidgetID},
        {"start-para", "kBreakBeforeWidgetID", kBreakBeforeWidgetID},
        {"ok", "kOKButtonWidgetID", kOKButtonWidgetID},
        {"cancel", "kCancelButtonWidgetID", kCancelButtonWidgetID},
        {"preview", "kPreviewButtonWidgetID", kPreviewButtonWidgetID},
    };
    return names;
}

std::optional<WidgetID> FindControl(std::string_view name) {
    for (const ControlName& control : ControlNames()) {
        // Either name matches, but only whole and in the same case: "together" is found,
        // "Together" is not.
        if (control.shortName == name || control.idName == name) return control.widgetID;
    }
    return std::nullopt;
}

const ControlName* NameOfControl(WidgetID widgetID) {
    for (const ControlName& control : ControlNames()) {
        if (control.widgetID == widgetID) return &control;
    }
    return nullptr;
}

}  // namespace vellix
