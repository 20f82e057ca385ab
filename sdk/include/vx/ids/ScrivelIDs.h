// IDs that Scrivel, the attribute-panel plug-in (plug-in ID 0x2801), publishes.
// One ID a line, read by the resource compiler as well as by the compiler.
#pragma once

#include "vx/Types.h"

inline constexpr PluginID kScrivelPluginID = 0x2801;
inline constexpr std::uint32_t kScrivelPrefix = 0x2800;

// Interfaces
inline constexpr InterfaceID kAttributeObserverDataIID = 0x2801;
inline constexpr InterfaceID kViewCreatorDataIID = 0x2807;
inline constexpr InterfaceID kAttributePanelIID = 0x2809;
inline constexpr InterfaceID kPanelCommandIID = 0x280A;
inline constexpr InterfaceID kScrivelViewsIID = 0x280C;

// Protocol of the panel's messages to its observers
inline constexpr InterfaceID kAttributePanelProtocol = 0x2808;

// Classes
inline constexpr ClassID kScrivelDialogBoss = 0x2805;
inline constexpr ClassID kScrivelViewsBoss = 0x2806;
inline constexpr ClassID kScrivelSubPanelBoss = 0x2808;
inline constexpr ClassID kAttributePanelWidgetBoss = 0x2809;

// Implementations
inline constexpr ImplementationID kAttributeObserverDataImpl = 0x2801;
inline constexpr ImplementationID kScrivelDialogControllerImpl = 0x2812;
inline constexpr ImplementationID kHookControlViewImpl = 0x2813;
inline constexpr ImplementationID kHookContentImpl = 0x2816;
inline constexpr ImplementationID kAttributePanelImpl = 0x281A;

// Messages
inline constexpr MessageID kApplyTargetMsg = 0x2804;
inline constexpr MessageID kShowTargetMsg = 0x2805;
inline constexpr MessageID kControlEditedMsg = 0x2806;
inline constexpr MessageID kObserverAttachedMsg = 0x2807;
inline constexpr MessageID kEnableObserversMsg = 0x2808;
inline constexpr MessageID kDisableObserversMsg = 0x2809;
inline constexpr MessageID kShowPreparedTargetMsg = 0x280B;
