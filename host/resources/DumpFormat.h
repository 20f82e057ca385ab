// Small formatting helpers that the resource listings share.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "resources/ResourceDump.h"

namespace vellix {

// "0x4E0B kKeepTogetherObserverBoss", or "0x4E0B" when the ID has no name.
std::string Named(const NameLookup& names, IdKind kind, std::uint32_t id);
// The text in double quotes.
std::string Quoted(std::string_view utf8);
// The shortest form that reads back as the same double: "340", "2.5".
std::string Number(double value);
// "02 00 00 00".
std::string HexBytes(std::span<const std::uint8_t> bytes);

}  // namespace vellix
