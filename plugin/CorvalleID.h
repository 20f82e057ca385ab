// The IDs of the Corvalle plug-in. Its own IDs lie above kCorvallePrefix.
// One ID a line: the resource compiler reads these lines as well as the compiler does.
#pragma once

#include "vx/Types.h"

// Doubles as the protocol of the private messages: the observers compare a change's protocol with
// this number before they look at the message ID.
inline constexpr std::uint32_t kCorvallePrefix = 0x4E00;
// The same number as kCorvalle and kKeepOptionsPanelViewImpl. IDs need to differ only within their
// own kind.
inline constexpr PluginID kCorvallePluginID = 0x4E01;

// Classes
inline constexpr ClassID kCorvalle = 0x4E01;
inline constexpr ClassID kKeepDialogBoss = 0x4E02;
inline constexpr ClassID kKeepDialogHookBoss = 0x4E03;
inline constexpr ClassID kKeepOptionsPanelWidgetBoss = 0x4E05;
inline constexpr ClassID kKeepStringRegisterBoss = 0x4E06;
// From here on an observer's class, implementation and widget share one number, such as 0x4E0B for
// keep-together; break-before departs from this.
inline constexpr ClassID kKeepTogetherObserverBoss = 0x4E0B;
inline constexpr ClassID kKeepFirstNLinesObserverBoss = 0x4E0C;
inline constexpr ClassID kKeepLastNLinesObserverBoss = 0x4E0D;
inline constexpr ClassID kKeepWithNextObserverBoss = 0x4E0E;
// The class is 0x4E10, but its implementation and widget are both 0x4E14.
inline constexpr ClassID kKeepBreakBeforeObserverBoss = 0x4E10;
inline constexpr ClassID kKeepAllLinesObserverBoss = 0x4E11;
inline constexpr ClassID kKeepFromToObserverBoss = 0x4E12;
inline constexpr ClassID kKeepWithNextNLinesObserverBoss = 0x4E13;

// Implementations
inline constexpr ImplementationID kKeepOptionsPanelViewImpl = 0x4E01;
// Implementation IDs are what the factory nodes carry into the registry, so a changed number must
// change wherever resources name it too.
inline constexpr ImplementationID kKeepPlugInFileDataImpl = 0x4E03;
inline constexpr ImplementationID kKeepDialogCreatorImpl = 0x4E05;
inline constexpr ImplementationID kKeepDialogHookCreatorImpl = 0x4E06;
inline constexpr ImplementationID kKeepStringRegisterImpl = 0x4E08;
inline constexpr ImplementationID kKeepTogetherObserverImpl = 0x4E0B;
inline constexpr ImplementationID kKeepFirstNLinesObserverImpl = 0x4E0C;
inline constexpr ImplementationID kKeepLastNLinesObserverImpl = 0x4E0D;
inline constexpr ImplementationID kKeepWithNextObserverImpl = 0x4E0E;
inline constexpr ImplementationID kKeepAllLinesObserverImpl = 0x4E11;
inline constexpr ImplementationID kKeepFromToObserverImpl = 0x4E12;
inline constexpr ImplementationID kKeepWithNextNLinesObserverImpl = 0x4E13;
inline constexpr ImplementationID kKeepBreakBeforeObserverImpl = 0x4E14;

// Private messages, broadcast on the panel subject under kCorvallePrefix
inline constexpr MessageID kKeepTogetherStateMsg = 0x4FF9;
// On receipt the start/end boxes only store the mode, so it takes effect with the next
// kKeepTogetherStateMsg. The number lies 0x1FA above the prefix, so clearing its low byte would
// give 0x4F00, not kCorvallePrefix.
inline constexpr MessageID kStartEndModeMsg = 0x4FFA;

// Widget IDs
inline constexpr WidgetID kKeepTogetherWidgetID = 0x4E0B;
inline constexpr WidgetID kKeepFirstNLinesWidgetID = 0x4E0C;
inline constexpr WidgetID kKeepLastNLinesWidgetID = 0x4E0D;
inline constexpr WidgetID kKeepWithNextWidgetID = 0x4E0E;
inline constexpr WidgetID kKeepAllLinesWidgetID = 0x4E11;
inline constexpr WidgetID kKeepFromToWidgetID = 0x4E12;
// Carries the number of the kKeepWithNextNLines IDs, 0x4E13, although its name lacks the N.
inline constexpr WidgetID kKeepWithNextLinesWidgetID = 0x4E13;
inline constexpr WidgetID kBreakBeforeWidgetID = 0x4E14;
inline constexpr WidgetID kKeepLinesGroupTitleWidgetID = 0x4E15;
// Labels, units, containers and the dialog widgets use a second block, 0x4EC8 to 0x4ED4, apart
// from the controls that have observers.
inline constexpr WidgetID kKeepStartLabelWidgetID = 0x4EC8;
inline constexpr WidgetID kKeepStartUnitWidgetID = 0x4EC9;
inline constexpr WidgetID kKeepEndLabelWidgetID = 0x4ECA;
inline constexpr WidgetID kKeepEndUnitWidgetID = 0x4ECB;
inline constexpr WidgetID kKeepOptionsPanelWidgetID = 0x4ECC;
inline constexpr WidgetID kKeepWithNextUnitWidgetID = 0x4ECD;
inline constexpr WidgetID kBreakBeforeLabelWidgetID = 0x4ED1;
inline constexpr WidgetID kKeepDialogWidgetID = 0x4ED2;
inline constexpr WidgetID kKeepDialogHookWidgetID = 0x4ED3;
inline constexpr WidgetID kKeepLinesGroupWidgetID = 0x4ED4;

// Resources
inline constexpr ResourceID kKeepDialogViewIndexRsrcID = 1100;
// Resource numbers are not built on the prefix. A localized view is its index plus a language
// offset: English adds 1 and German 3, giving 1101 and 1103 for the dialog, 1201 and 1203 for the
// panel.
inline constexpr ResourceID kKeepDialogViewEnglishRsrcID = 1101;
inline constexpr ResourceID kKeepDialogViewGermanRsrcID = 1103;
// Norwegian adds 12 to the index; the list has it for the dialog only.
inline constexpr ResourceID kKeepDialogViewNorwegianRsrcID = 1112;
inline constexpr ResourceID kKeepPanelViewIndexRsrcID = 1200;
inline constexpr ResourceID kKeepPanelViewEnglishRsrcID = 1201;
inline constexpr ResourceID kKeepPanelViewGermanRsrcID = 1203;
// Italian adds 11 to the index; the list has it for the panel only.
inline constexpr ResourceID kKeepPanelViewItalianRsrcID = 1211;
inline constexpr ResourceID kKeepDialogIDListRsrcID = 1300;
inline constexpr ResourceID kKeepDialogHookIDListRsrcID = 1400;
inline constexpr ResourceID kKeepStringTableIndexRsrcID = 1500;
inline constexpr ResourceID kKeepEmptyStringTableIndexRsrcID = 1600;
