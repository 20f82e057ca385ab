// Classes of the test's own, described and registered in the host's object model as a
// plug-in's would be: observers of the framework's base classes on the kinds of control
// that the keep controls do not use, and real widgets whose state interface is wrapped so
// that the flags of each call are recorded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "objects/ObjectModel.h"
#include "observers/base/AttributeObserver.h"
#include "observers/base/CheckBoxAttributeObserver.h"
#include "observers/base/EditBoxAttributeObserver.h"
#include "observers/base/TriStateCheckBoxAttributeObserver.h"

namespace observertest {

// A check box with the two-state interface alone.
inline constexpr ClassID kTwoStateWidgetBoss = 0x7E01;

// ProbeObserver on each kind of control.
inline constexpr ClassID kProbeListBoss = 0x7E10;
inline constexpr ClassID kProbeUIDListBoss = 0x7E11;
inline constexpr ClassID kProbeTextBoss = 0x7E12;
inline constexpr ClassID kProbeCheckBoxBoss = 0x7E13;
inline constexpr ClassID kProbeDropDownBoss = 0x7E14;
inline constexpr ClassID kProbeNumericBoss = 0x7E15;
inline constexpr ClassID kProbeTwoStateBoss = 0x7E16;

// The framework's check box and edit box observers, bound to keep-together and
// keep-with-next respectively.
inline constexpr ClassID kTriStateOnTwoStateBoss = 0x7E20;
inline constexpr ClassID kTriStateOnCheckBoxBoss = 0x7E21;
inline constexpr ClassID kCheckBoxOnCheckBoxBoss = 0x7E22;
inline constexpr ClassID kEditBoxOnTextBoss = 0x7E23;

// Keep and test controls whose state interface records its calls in CallLog.
inline constexpr ClassID kRecordingBreakBeforeBoss = 0x7E30;
inline constexpr ClassID kRecordingKeepTogetherBoss = 0x7E31;
inline constexpr ClassID kRecordingTextBoxBoss = 0x7E32;
inline constexpr ClassID kRecordingKeepWithNextBoss = 0x7E33;
// The keep-with-next box whose view records how it is enabled and disabled.
inline constexpr ClassID kRecordingViewKeepWithNextBoss = 0x7E34;

// An attribute panel whose widget has no panel context.
inline constexpr ClassID kPanelWithoutContextBoss = 0x7E40;

// An enum attribute that carries any value, for values beyond the host's range.
inline constexpr ClassID kWideEnumAttributeBoss = 0x7E50;

// The start-paragraph observer on a check box, which has no drop-down selection.
inline constexpr ClassID kBreakBeforeOnTwoStateBoss = 0x7E60;

void RegisterTestClasses(vellix::ObjectModel& objects);

// The recorded calls, e.g. "Select(3,1,1)": the arguments, then the two flags.
std::vector<std::string>& CallLog();

// An observer of the framework's base class that shows and writes through scripts: it
// records every ShowValue and writes fWrite (nothing to apply when empty).
class ProbeObserver final : public AttributeObserver {
public:
    struct Shown {
        std::optional<std::int32_t> value;
        bool16 mixed;
    };
    explicit ProbeObserver(IDtUnknown* owner);
    bool16 ShowValue(IDtUnknown* value, bool16 mixed) override;
    bool16 WriteControlValue(IDtUnknown* valueInterface) override;

    std::vector<Shown> fShown;
    std::optional<std::int32_t> fWrite;
};

class TriStateProbe final : public TriStateCheckBoxAttributeObserver {
public:
    explicit TriStateProbe(IDtUnknown* owner);
};

class CheckBoxProbe final : public CheckBoxAttributeObserver {
public:
    explicit CheckBoxProbe(IDtUnknown* owner);
};

class EditBoxProbe final : public EditBoxAttributeObserver {
public:
    explicit EditBoxProbe(IDtUnknown* owner);
};

}  // namespace observertest
