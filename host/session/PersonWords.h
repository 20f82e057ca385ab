// What a session's result says in a person's words, as the page shows it: the controls and
// settings by the views' labels, where a paragraph starts by the drop-down's entry in the
// locale's language where the string tables translate it, and no command of the console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/ChangeReport.h"
#include "session/SessionResult.h"
#include "session/ViewSnapshot.h"
#include "stories/KeepSettings.h"

namespace vellix {

// "Keep with Next", "Keep Lines Together", "Lines at Start", ...; empty for the choice
// between all lines and the lines at start and end, whose values name themselves.
std::string_view PersonSettingName(KeepSetting setting);
// "2", "on", "At Start/End of Paragraph", "“Prochaine page impaire”"; "not set" for a
// style's setting left unset.
std::string PersonValueText(KeepSetting setting, const std::optional<std::int32_t>& value, const Translator& translate);
// One line a group: "¶2–4: Keep with Next 0 → 2; Start Paragraph “Anywhere” → “On Next Page”",
// "Style Heading: Keep with Next 2 → not set".
// A group of paragraphs in more than `mostRanges` runs is named as ChangeLines names it.
std::vector<std::string> PersonChangeLines(const ChangeReport& report, const Translator& translate,
                                           std::size_t mostRanges = std::numeric_limits<std::size_t>::max());
// The result as the page tells it, one sentence a line: a refusal's reason; or what was
// done, the changes, "Nothing applied: " and why, and the notes.
std::vector<std::string> PersonLines(const SessionResult& result, const Translator& translate,
                                     std::size_t mostRanges = std::numeric_limits<std::size_t>::max());
// The clause as a sentence: a capital first letter and a full stop.
std::string Sentence(std::string clause);

}  // namespace vellix
