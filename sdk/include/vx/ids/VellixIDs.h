// IDs that Vellix publishes. Classes, interfaces, implementations, widgets and messages
// are separate spaces, so one number may name several things.
// Each ID is one line "inline constexpr Type kName = value;": the resource compiler reads
// these lines, so resource sources name IDs by the same symbols as the code.
#pragma once

#include "vx/Types.h"

// Interfaces
inline constexpr InterfaceID kInvalidIID = 0x0000;
inline constexpr InterfaceID kRootIID = 0x0101;
inline constexpr InterfaceID kObjectInfoIID = 0x0103;
inline constexpr InterfaceID kImplementationRegistryIID = 0x0104;
inline constexpr InterfaceID kResourceServicesIID = 0x0106;
inline constexpr InterfaceID kApplicationIID = 0x0105;
inline constexpr InterfaceID kDtStreamIID = 0x0107;
inline constexpr InterfaceID kSubjectIID = 0x0119;
inline constexpr InterfaceID kObserverIID = 0x011A;
inline constexpr InterfaceID kServiceProviderIID = 0x0124;
inline constexpr InterfaceID kPanelRegistrationIID = 0x0234;
inline constexpr InterfaceID kControlViewIID = 0x0601;
inline constexpr InterfaceID kCheckBoxStateIID = 0x0602;
inline constexpr InterfaceID kTextValueIID = 0x0603;
inline constexpr InterfaceID kListSelectionIID = 0x0604;
inline constexpr InterfaceID kCancelButtonDataIID = 0x0605;
inline constexpr InterfaceID kPanelChildrenIID = 0x0607;
inline constexpr InterfaceID kWidgetParentIID = 0x060B;
inline constexpr InterfaceID kDialogControllerIID = 0x0611;
inline constexpr InterfaceID kPanelMenuDataIID = 0x0617;
inline constexpr InterfaceID kButtonKindIID = 0x0626;
inline constexpr InterfaceID kPanelOrderIID = 0x062A;
inline constexpr InterfaceID kTriStateIID = 0x062B;
inline constexpr InterfaceID kHookContentIID = 0x062D;
inline constexpr InterfaceID kEditBoxDataIID = 0x062F;
inline constexpr InterfaceID kGroupTitleIID = 0x0631;
inline constexpr InterfaceID kDropDownSelectionIID = 0x0636;
inline constexpr InterfaceID kStringListIID = 0x0637;
inline constexpr InterfaceID kNumericValidationIID = 0x0638;
inline constexpr InterfaceID kNumericValueIID = 0x0639;
inline constexpr InterfaceID kSourceRecordIID = 0x064A;
inline constexpr InterfaceID kLabelTargetIID = 0x064F;
inline constexpr InterfaceID kSysFileDataIID = 0x0E03;
inline constexpr InterfaceID kBoolAttrValueIID = 0x1B02;
inline constexpr InterfaceID kInt16AttrValueIID = 0x1B07;
inline constexpr InterfaceID kEnumAttrValueIID = 0x1B0E;
inline constexpr InterfaceID kPanelContextIID = 0x1B64;
inline constexpr InterfaceID kStringRegisterIID = 0x2205;
inline constexpr InterfaceID kTextSelectionIID = 0x1B70;
inline constexpr InterfaceID kTextSelectionValuesIID = 0x1B74;
inline constexpr InterfaceID kTextMarksIID = 0x1B75;
inline constexpr InterfaceID kUIDListValueIID = 0x4004;

// Classes
inline constexpr ClassID kInvalidClass = 0x0000;
inline constexpr ClassID kApplicationBoss = 0x0102;
inline constexpr ClassID kCheckBoxWidgetBoss = 0x0608;
inline constexpr ClassID kRadioButtonWidgetBoss = 0x0609;
// Equal to kWidgetParentIID, also 0x060B, which is harmless only while the two stay in their own
// spaces. ClassID and InterfaceID are both aliases of std::uint32_t, so the compiler accepts one
// in place of the other without a warning.
inline constexpr ClassID kStaticTextWidgetBoss = 0x060B;
inline constexpr ClassID kGroupPanelWidgetBoss = 0x0616;
inline constexpr ClassID kButtonWidgetBoss = 0x0626;
inline constexpr ClassID kPanelWidgetBoss = 0x0627;
inline constexpr ClassID kDialogBoss = 0x0630;
inline constexpr ClassID kCancelButtonWidgetBoss = 0x0634;
inline constexpr ClassID kDropDownListWidgetBoss = 0x064F;
inline constexpr ClassID kNumericEditBoxWidgetBoss = 0x0662;
inline constexpr ClassID kGroupTitleWidgetBoss = 0x0689;
inline constexpr ClassID kTitleCheckBoxWidgetBoss = 0x068B;
inline constexpr ClassID kBreakBeforeAttributeBoss = 0x1B37;
inline constexpr ClassID kKeepAllLinesAttributeBoss = 0x1B38;
inline constexpr ClassID kKeepWithNextNLinesAttributeBoss = 0x1B39;
inline constexpr ClassID kKeepFirstNLinesAttributeBoss = 0x1B3A;
inline constexpr ClassID kKeepLastNLinesAttributeBoss = 0x1B3B;
// The paragraph attribute classes are not one unbroken range: 0x1B37 to 0x1B3B follow each other,
// then this one jumps to 0x1B40. Name them singly instead of looping from first to last.
inline constexpr ClassID kKeepTogetherAttributeBoss = 0x1B40;

// Implementations
inline constexpr ImplementationID kStringRegisterServiceImpl = 0x01D7;
inline constexpr ImplementationID kPanelCommandTargetImpl = 0x023F;
inline constexpr ImplementationID kPanelRegistrationImpl = 0x0251;
inline constexpr ImplementationID kPanelContextImpl = 0x02F7;
inline constexpr ImplementationID kPanelOrderImpl = 0x068D;
inline constexpr ImplementationID kPanelServiceImpl = 0x06A0;

// Apply IDs handed to a target with an attribute
inline constexpr ApplyID kDefaultApplyID = 0x0235;
// Travels as the second argument of IAttributeTarget::Apply, beside the attribute value. An
// observer gets its apply ID from its setup data, so the choice is made per control.
inline constexpr ApplyID kKeepApplyID = 0x0236;

// Messages
inline constexpr MessageID kControlTurnedOnMsg = 0x06CD;
inline constexpr MessageID kControlTurnedOffMsg = 0x06CE;
inline constexpr MessageID kControlValueChangedMsg = 0x06CF;
// Broadcast on the application object's subject under kTextSelectionIID.
inline constexpr MessageID kSelectionChangedMsg = 0x1B71;
inline constexpr MessageID kDocumentChangedMsg = 0x1B72;

// Widget IDs of Vellix
inline constexpr WidgetID kInvalidWidgetID = 0x0000;
// The dialog controller acts on clicks by these three widget IDs: OK writes the pending settings,
// Cancel gives back the opening state and Preview switches between the two views. A dialog view
// must use these numbers for its buttons to work.
inline constexpr WidgetID kOKButtonWidgetID = 0x0602;
inline constexpr WidgetID kCancelButtonWidgetID = 0x0603;
inline constexpr WidgetID kPreviewButtonWidgetID = 0x0604;

// Resource types
inline constexpr ResourceType kVersionInfoResourceType = 16;
// The standard Windows number for version information (RT_VERSION), so the system can read this
// resource too; it cannot be renumbered like a private type.
inline constexpr ResourceType kClassDescriptionResourceType = 100;
inline constexpr ResourceType kDependencyResourceType = 117;
inline constexpr ResourceType kPlugInVersionResourceType = 119;
inline constexpr ResourceType kViewResourceType = 501;
// Read by FindLocaleResource, which turns an index and a locale into the ID of the actual
// resource. A result of 0 means the index or its entry is missing, so 0 cannot serve as a real ID
// here.
inline constexpr ResourceType kLocaleIndexResourceType = 503;
inline constexpr ResourceType kStringTableResourceType = 504;
inline constexpr ResourceType kIDListResourceType = 505;

// Host resources that set the kind of a control (with resource plug-in ID 0)
inline constexpr ResourceID kStaticTextRsrcID = 101;
// The number alone does not identify a host resource; the plug-in ID 0 beside it does. The same
// 101 with a plug-in's own ID would name a different resource.
inline constexpr ResourceID kEditBoxRsrcID = 102;
inline constexpr ResourceID kGroupBoxRsrcID = 103;
inline constexpr ResourceID kPushButtonRsrcID = 104;
inline constexpr ResourceID kCheckBoxRsrcID = 105;
inline constexpr ResourceID kRadioButtonRsrcID = 106;
inline constexpr ResourceID kDropDownListRsrcID = 120;

// Every resource of a plug-in carries this language.
inline constexpr std::uint32_t kResourceLanguageEnglishUS = 0x0409;
