// IDs of Vellix's own implementations, which no plug-in names.
#pragma once

#include "vx/Types.h"

namespace vellix {
// Ties two steps of RegisterCoreClasses together: the factory of ImplementationRegistry is
// registered under this number, and kApplicationBoss binds kImplementationRegistryIID to it. Both
// must use the same constant, or the interface would not lead to that factory.
inline constexpr ImplementationID kImplementationRegistryImpl = 0x0110;
inline constexpr ImplementationID kApplicationImpl = 0x0111;
inline constexpr ImplementationID kSubjectImpl = 0x0112;
inline constexpr ImplementationID kTextSelectionImpl = 0x0113;
inline constexpr ImplementationID kResourceServicesImpl = 0x0114;
// Bound on kApplicationBoss beside kTextSelectionImpl, so one application object carries both
// interfaces under separate numbers.
inline constexpr ImplementationID kTextSelectionValuesImpl = 0x0115;
inline constexpr ImplementationID kTextMarksImpl = 0x0116;

// Widget classes that Vellix has beside the published ones.
inline constexpr ClassID kListBoxWidgetBoss = 0x0670;
// A class number, of type ClassID; the implementation numbers below are what a class binds to its
// interfaces.
inline constexpr ClassID kUIDListWidgetBoss = 0x0671;

// Implementations of Vellix's widgets.
inline constexpr ImplementationID kControlViewImpl = 0x0700;
inline constexpr ImplementationID kPanelViewImpl = 0x0701;
inline constexpr ImplementationID kStaticTextViewImpl = 0x0702;
inline constexpr ImplementationID kGroupTitleViewImpl = 0x0703;
inline constexpr ImplementationID kTitleCheckBoxViewImpl = 0x0704;
inline constexpr ImplementationID kWidgetParentImpl = 0x0705;
inline constexpr ImplementationID kPanelChildrenImpl = 0x0706;
inline constexpr ImplementationID kPanelMenuDataImpl = 0x0707;
inline constexpr ImplementationID kTextValueImpl = 0x0708;
inline constexpr ImplementationID kCheckBoxStateImpl = 0x0709;
inline constexpr ImplementationID kTriStateImpl = 0x070A;
inline constexpr ImplementationID kButtonKindImpl = 0x070B;
inline constexpr ImplementationID kCancelButtonDataImpl = 0x070C;
inline constexpr ImplementationID kLabelTargetImpl = 0x070D;
inline constexpr ImplementationID kNumericTextImpl = 0x070E;
inline constexpr ImplementationID kNumericValueImpl = 0x070F;
// The numbers are hexadecimal, so 0x070F is followed by 0x0710. The widget block has no gaps from
// 0x0700 to 0x0717, which makes 24 values.
inline constexpr ImplementationID kNumericValidationImpl = 0x0710;
inline constexpr ImplementationID kEditBoxDataImpl = 0x0711;
inline constexpr ImplementationID kDropDownSelectionImpl = 0x0712;
inline constexpr ImplementationID kStringListImpl = 0x0713;
inline constexpr ImplementationID kListSelectionImpl = 0x0714;
inline constexpr ImplementationID kUIDListValueImpl = 0x0715;
inline constexpr ImplementationID kGroupTitleImpl = 0x0716;
// The highest number of the widget block. A further widget implementation can take 0x0718; reusing
// a number would leave two implementations that a lookup by number cannot tell apart.
inline constexpr ImplementationID kSourceRecordImpl = 0x0717;

// Implementations of the value interfaces of Vellix's text attributes, one per class.
inline constexpr ImplementationID kBreakBeforeValueImpl = 0x1B80;
inline constexpr ImplementationID kKeepAllLinesValueImpl = 0x1B81;
inline constexpr ImplementationID kKeepWithNextNLinesValueImpl = 0x1B82;
inline constexpr ImplementationID kKeepFirstNLinesValueImpl = 0x1B83;
inline constexpr ImplementationID kKeepLastNLinesValueImpl = 0x1B84;
// Ends a block of six consecutive values that begins at 0x1B80, well above the widgets' last
// number, so either block can grow upwards without meeting the other.
inline constexpr ImplementationID kKeepTogetherValueImpl = 0x1B85;
}  // namespace vellix
