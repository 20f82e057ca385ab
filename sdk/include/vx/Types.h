// Basic value types shared by Vellix, its plug-ins and the SDK runtime.
#pragma once

#include <cstdint>

// 16-bit boolean of every host interface: 0 is false, 1 is true.
using bool16 = std::int16_t;
inline constexpr bool16 kFalse16 = 0;
inline constexpr bool16 kTrue16 = 1;

constexpr bool16 ToBool16(bool value) { return value ? kTrue16 : kFalse16; }

using ClassID = std::uint32_t;
using InterfaceID = std::uint32_t;
using ImplementationID = std::uint32_t;
using MessageID = std::uint32_t;
using WidgetID = std::uint32_t;
using ResourceType = std::uint32_t;
using ResourceID = std::uint32_t;
using PluginID = std::int32_t;
using ApplyID = std::uint32_t;
// Opaque value that Vellix hands to a plug-in and gets back unchanged.
using PlugInRef = std::uint32_t;
using LocaleCode = std::uint32_t;
