/*
 * Puts a session's result into words, one line at a time. PersonLines leads: a refusal gives its
 * reason alone, anything else passes through PersonChangeLines, which joins each setting's name
 * with its values before and after. Sentence shapes the reason and the notes, while the text of
 * what was done and the change lines go in as they are.
 */
#include "session/PersonWords.h"

namespace vellix {

std::string_view PersonSettingName(KeepSetting setting) {
    switch (setting) {
        case KeepSetting::kKeepWithNext:
            return "Keep with Next";
        case KeepSetting::kKeepTogether:
            return "Keep Lines Together";
        case KeepSetting::kKeepAllLines:
            return "";
        case KeepSetting::kKeepFirst:
            return "Lines at Start";
        case KeepSetting::kKeepLast:
            return "Lines at End";
        case KeepSetting::kStart:
            return "Start Paragraph";
    }
    return "";
}

std::string PersonValueText(KeepSetting setting, const std::optional<std::int32_t>& value,
                            const Translator& translate) {
    if (!value) return "not set";
    // Answered before the switch, so that this setting gets its own two phrases whichever kind the
    // table gives it.
    if (setting == KeepSetting::kKeepAllLines) return *value ? "All Lines in Paragraph" : "At Start/End of Paragraph";
    switch (InfoOf(setting).kind) {
        case SettingKind::kBoolean:
            return *value ? "on" : "off";
        case SettingKind::kStartPosition: {
            const std::string_view entry = StartPositionText(*value);
            // A value that has no entry text shows as its number, not as a pair of empty quotes.
            if (entry.empty()) return std::to_string(*value);
            return "\u201C" + translate(DtString::FromUTF8(std::string(entry))).ToUTF8() + "\u201D";
        }
        case SettingKind::kLines:
            break;
    }
    return std::to_string(*value);
}

std::vector<std::string> PersonChangeLines(const ChangeReport& report, const Translator& translate,
                                           std::size_t mostRanges) {
    std::vector<std::string> lines;
    for (const ChangeGroup& group : report.groups) {
        std::string line =
            group.style.empty() ? ParagraphRanges(group.paragraphs.Ranges(), mostRanges) : "Style " + group.style;
        line += ": ";
        for (std::size_t i = 0; i < group.changes.size(); ++i) {
            const SettingChange& change = group.changes[i];
            if (i > 0) line += "; ";
            // Without a name the line goes straight to the value, with no space left over in
            // front: "All Lines in Paragraph → At Start/End of Paragraph".
            if (const std::string_view name = PersonSettingName(change.setting); !name.empty()) {
                line += std::string(name) + " ";
            }
            line += PersonValueText(change.setting, change.before, translate) + " \u2192 " +
                    PersonValueText(change.setting, change.after, translate);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string Sentence(std::string clause) {
    if (clause.empty()) return clause;
    // Only ASCII letters change. The first byte of a longer UTF-8 character lies outside a to z
    // and stays whole.
    if (clause.front() >= 'a' && clause.front() <= 'z') clause.front() = static_cast<char>(clause.front() - 'a' + 'A');
    // A clause that already ends in a stop, question mark or exclamation mark gets no second one.
    if (const char last = clause.back(); last != '.' && last != '?' && last != '!') clause += '.';
    return clause;
}

std::vector<std::string> PersonLines(const SessionResult& result, const Translator& translate, std::size_t mostRanges) {
    const SessionResult::ForPerson& words = result.forPerson;
    if (result.refused) return {Sentence(words.reason)};
    std::vector<std::string> lines;
    if (!words.done.empty()) lines.push_back(words.done);
    for (std::string& line : PersonChangeLines(result.changes, translate, mostRanges)) lines.push_back(std::move(line));
    // NothingApplied looks at the console's reason while the line quotes the person's; Because
    // fills the two together, so a reason is to be set through it.
    if (result.NothingApplied()) lines.push_back(Sentence("nothing applied: " + words.reason));
    for (const std::string& note : words.notes) lines.push_back(Sentence(note));
    return lines;
}

}  // namespace vellix
