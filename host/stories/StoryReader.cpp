// The full story reader: nlohmann::json's parser hands its events to a StoryBuilder, and
// every fault is told with the file, the line and column where it stands and what was
// expected there. Sound stories go to the fast reader first (SoundStoryReader.cpp), where
// the build has it; this reader decides about every other text.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "composer/Geometry.h"
#include "io/RegularFile.h"
#include "stories/SoundStoryReader.h"
#include "stories/StoryBuilder.h"
#include "stories/StoryFile.h"

namespace vellix {
namespace {

using Json = nlohmann::json;
using Fault = StoryFault::Kind;

// Gives "line:column", both from 1, by counting from the start of the text. A byte of the form
// 10xxxxxx continues a UTF-8 character and does not count, so an é of two bytes moves the column
// by one.
std::string Position(std::string_view text, std::size_t offset) {
    // A fault at the end of the text may lie past its last byte; the loop must not read beyond it.
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

std::string Describe(const StoryScalar& value) {
    switch (value.kind) {
        case StoryScalar::Kind::kNull:
            return "null";
        case StoryScalar::Kind::kBoolean:
            return value.boolean ? "true" : "false";
        case StoryScalar::Kind::kInteger:
        case StoryScalar::Kind::kNumber: {
            // As a stream writes a number: six digits, in exponent form where that is shorter.
            char text[32];
            std::snprintf(text, sizeof text, "%g", value.number);
            return text;
        }
        case StoryScalar::Kind::kText:
            return "\"" + std::string(value.text) + "\"";
    }
    return {};
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Starts with a blank because it is appended to a phrase: bounds of 1 and 16 give " from 1 to 16".
std::string Range(const StoryKey& key) {
    return " from " + std::to_string(key.minimum) + " to " + std::to_string(key.maximum);
}

// What a key's value should have been: "expected ..., found" follows.
std::string ExpectedValue(const StoryKey& key) {
    // The wording follows the kind of value in the key's row, so a new key of a known kind needs
    // no message of its own, while a new kind needs a case here.
    const std::string name = Quoted(key.key);
    switch (key.kind) {
        case StoryValueKind::kText:
            return "a text for the " + std::string(ContextNoun(key.context)) + "'s " + name;
        case StoryValueKind::kBoolean:
            return "true or false for " + name;
        case StoryValueKind::kWholeNumber:
            return name + " to be a whole number" + Range(key);
        case StoryValueKind::kLines:
            return name + " to be a whole number of lines" + Range(key);
        case StoryValueKind::kStartPosition:
            return name +
                   " to be one of \"anywhere\", \"next-column\", \"next-frame\", \"next-page\", \"next-odd-page\", "
                   "\"next-even-page\"";
        case StoryValueKind::kObject:
            return "an object for " + name;
        case StoryValueKind::kObjectList:
        case StoryValueKind::kNumberList:
            return "a list for " + name;
    }
    return {};
}

// Builds the story from the parser's events through a StoryBuilder, and throws StoryError
// at the first fault.
class FullStoryReader : public nlohmann::json_sax<Json> {
public:
    // The text is kept as a view and must outlive the reader.
    FullStoryReader(std::string_view text, std::string fileName) : fText(text), fFileName(std::move(fileName)) {}

    StoryData Read() {
        fBuilder.ReserveTexts(fText.size());
        Json::sax_parse(Reading(this, 0), Reading(this, fText.size()), this);
        return fBuilder.Take();
    }

    bool null() override { return Scalar({.kind = StoryScalar::Kind::kNull}); }
    bool boolean(bool value) override { return Scalar({.kind = StoryScalar::Kind::kBoolean, .boolean = value}); }
    bool number_integer(number_integer_t value) override {
        return Scalar({.kind = StoryScalar::Kind::kInteger, .number = static_cast<double>(value)});
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar({.kind = StoryScalar::Kind::kInteger, .number = static_cast<double>(value)});
    }
    bool number_float(number_float_t value, const string_t&) override {
        // Goes by the value and not by the spelling: 4.0 and 4e0 are passed on as whole, 4.5 is
        // not.
        return Scalar({.kind = std::floor(value) == value ? StoryScalar::Kind::kInteger : StoryScalar::Kind::kNumber,
                       .number = value});
    }
    bool string(string_t& value) override { return Scalar({.kind = StoryScalar::Kind::kText, .text = value}); }
    bool binary(binary_t&) override {
        Begin();
        Fail("expected a story value, found binary data");
    }

    bool start_object(std::size_t) override {
        Begin();
        // Within an object, only after a key.
        const std::optional<StoryContext> context = fLevels.empty() ? ObjectContextAt(nullptr, false)
                                                    : fLevels.back().key
                                                        ? ObjectContextAt(fLevels.back().key, fLevels.back().isList)
                                                        : std::nullopt;
        if (!context) Fail("expected " + Expected() + ", found an object");
        fBuilder.Open(*context);
        fLevels.push_back(Level{false, nullptr});
        return true;
    }

    bool key(string_t& name) override {
        Begin();
        const StoryKey* row = nullptr;
        const StoryFault fault = fBuilder.Key(name, row);
        if (fault.kind == Fault::kUnknownKey) {
            Fail("unknown key \"" + name + "\" in " + Where() + "; expected one of " + AllowedKeys(fBuilder.Context()));
        }
        // An unknown key has thrown above, so the fault left here is a repeated key.
        if (fault) Fail("the key \"" + name + "\" appears twice in " + Where());
        // The row stays with the level until the next key, so the events of the value, which carry
        // no key, can be checked against it.
        fLevels.back().key = row;
        return true;
    }

    bool end_object() override {
        Begin();
        fLevels.pop_back();
        // Asked before Close, as the message below must name the object being closed and not the
        // one around it.
        const StoryContext context = fBuilder.Context();
        const StoryFault fault = fBuilder.Close();
        if (fault.kind == Fault::kMissingKey) {
            std::string message = "a " + std::string(ContextNoun(context)) + " needs its " + Quoted(fault.key->key);
            if (fault.key->kind == StoryValueKind::kNumberList) {
                message += ": the number of columns of each frame, at least one";
            }
            Fail(message);
        }
        if (fault.kind == Fault::kPageTooLarge) {
            const GeometryData& geometry = *fBuilder.Story().geometry;
            Fail("a page of this geometry holds " +
                 std::to_string(composer::CharactersPerPage(geometry.frameColumns, geometry.linesPerColumn,
                                                            geometry.charactersPerLine)) +
                 " characters; at most " + std::to_string(composer::kMaxCharactersPerPage) + " can be laid out");
        }
        // The builder finds this fault when an object closes, far from the name that caused it, so
        // the place comes from the offsets noted earlier and not from the current token.
        if (fault.kind == Fault::kStyleReference) FailAtStyleReference(*fBuilder.StyleFault());
        return true;
    }

    bool start_array(std::size_t) override {
        Begin();
        // Null both for a list as the whole text and for a list directly within a list, so both
        // fail in the same way.
        const StoryKey* key = fLevels.empty() || fLevels.back().isList ? nullptr : fLevels.back().key;
        if (!key || (key->kind != StoryValueKind::kObjectList && key->kind != StoryValueKind::kNumberList)) {
            Fail("expected " + Expected() + ", found a list");
        }
        // The list takes over the row of its key, as its items have no keys of their own to be
        // checked by.
        fLevels.push_back(Level{true, key});
        return true;
    }

    bool end_array() override {
        Begin();
        fLevels.pop_back();
        return true;
    }

    // The parser's way to report bad syntax or a number beyond a double's range. Begin is not
    // called, because the parser gives the position itself.
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        constexpr int kNumberOverflow = 406;
        if (error.id == kNumberOverflow) {
            // At the number's first character; `position` is past its end.
            const std::size_t start = position >= token.size() + 1 ? position - token.size() - 1 : 0;
            throw StoryError(fFileName + ":" + Position(fText, start) + ": the number " + token +
                             " is too large for any setting");
        }
        std::string reason = error.what();
        // The parser's own wording after its prefix, e.g. "syntax error while parsing object ...".
        if (const auto colon = reason.find("]: "); colon != std::string::npos) reason = reason.substr(colon + 3);
        // The place is already in front of the message, so only the parser's detail is kept, the
        // part after the first " - ".
        if (const auto at = reason.find(" - "); at != std::string::npos) reason = reason.substr(at + 3);
        // `position` is a count of characters read: after 5 of them the last stands at offset 4. A
        // count of 0 is kept at 0, as the subtraction would wrap.
        throw StoryError(fFileName + ":" + Position(fText, position == 0 ? 0 : position - 1) + ": " + reason);
    }

private:
    // Reads characters for the parser and tells the reader the offset of each one it reads,
    // so that the reader can tell where a value ended.
    class Reading {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Reading(FullStoryReader* reader, std::size_t offset) : fReader(reader), fOffset(offset) {}
        const char& operator*() const {
            // Noted on reading and not on stepping, so fLastRead is a character the parser has
            // really seen. Copies of the iterator write to the same reader.
            fReader->fLastRead = fOffset;
            return fReader->fText[fOffset];
        }
        Reading& operator++() {
            ++fOffset;
            return *this;
        }
        Reading operator++(int) {
            Reading before = *this;
            ++fOffset;
            return before;
        }
        // Two iterators of one parse differ only in their offset. The end one stands at the text's
        // size and is never read, only compared.
        friend bool operator!=(const Reading& a, const Reading& b) { return a.fOffset != b.fOffset; }

    private:
        FullStoryReader* fReader;
        std::size_t fOffset;
    };

    // An object, with the row of the key read last in it, or a list, with the row of its key.
    struct Level {
        bool isList;
        const StoryKey* key;
    };

    // The one path for scalars: the builder checks and stores the value, and this turns a fault
    // into a message at the value's place.
    bool Scalar(const StoryScalar& value) {
        Begin();
        if (fLevels.empty()) Fail("expected a story object, found " + Describe(value));
        const Level& level = fLevels.back();
        // Not null: key() has set the row of an object's level before a value can come, and
        // start_array gives a list its row from the start.
        const StoryKey& key = *level.key;
        // Stopped before the builder sees it, as the items of such a list must be objects.
        if (level.isList && key.kind == StoryValueKind::kObjectList) {
            Fail("expected " + Expected() + ", found " + Describe(value));
        }
        const StoryFault fault = level.isList ? fBuilder.Item(key, value) : fBuilder.Value(key, value);
        if (fault.kind == Fault::kBadValue && level.isList) {
            Fail("expected the columns of a frame to be a whole number" + Range(key) + ", found " + Describe(value));
        }
        if (fault.kind == Fault::kBadValue) Fail("expected " + ExpectedValue(key) + ", found " + Describe(value));
        if (fault.kind == Fault::kTooManyItems) Fail("a page has at most " + std::to_string(key.maxItems) + " frames");
        if (fault.kind == Fault::kUnsetInParagraph) {
            Fail("a paragraph cannot leave \"" + std::string(key.key) +
                 "\" unset; leaving the key out leaves it to the paragraph's style");
        }
        // Reached only when the value was accepted, so the item it belongs to is the last in its
        // list.
        NoteWhereStyleNamesStand(key);
        return true;
    }

    // Where each paragraph's style name and each style's name and base stand, by index,
    // for a fault found when the whole story is read.
    void NoteWhereStyleNamesStand(const StoryKey& key) {
        const StoryContents& story = fBuilder.Story().contents;
        if (key.slot == StorySlot::kParagraphStyle) fParagraphStyleAt[story.CountParagraphs() - 1] = TokenStart();
        if (key.slot == StorySlot::kStyleName) fStyleNameAt[story.CountStyles() - 1] = TokenStart();
        if (key.slot == StorySlot::kStyleBase) fStyleBaseAt[story.CountStyles() - 1] = TokenStart();
    }

    // Picks the map that fits the kind of fault and looks up the item's index. The message counts
    // from 1, so index 0 is told as "paragraph 1" or "style 1".
    [[noreturn]] void FailAtStyleReference(const StyleReferenceFault& fault) const {
        const bool ofParagraph = fault.where == StyleReferenceFault::Where::kParagraphStyle;
        const bool ofName = fault.where == StyleReferenceFault::Where::kStyleName;
        const auto& places = ofParagraph ? fParagraphStyleAt : (ofName ? fStyleNameAt : fStyleBaseAt);
        throw StoryError(fFileName + ":" + Position(fText, places.at(fault.index)) + ": " +
                         (ofParagraph ? "paragraph " : "style ") + std::to_string(fault.index + 1) + ": " +
                         fault.message);
    }

    std::string Where() const {
        switch (fBuilder.Context()) {
            case StoryContext::kStory:
                return "the story";
            case StoryContext::kParagraph:
                return "paragraph " + std::to_string(fBuilder.Story().contents.CountParagraphs());
            case StoryContext::kStyle:
                return "style " + std::to_string(fBuilder.Story().contents.CountStyles());
            case StoryContext::kGeometry:
                return "the geometry";
        }
        return {};
    }

    // Used for a value of the wrong shape, before any new level is opened, so the innermost level
    // is still the one that refuses it.
    std::string Expected() const {
        if (fLevels.empty()) return "a story object";
        const Level& level = fLevels.back();
        if (!level.isList) return "a value for " + Quoted(level.key->key);
        if (level.key->kind == StoryValueKind::kNumberList) return "a number of columns";
        return "a " + std::string(ContextNoun(level.key->inner)) + " object";
    }

    // The parser has read the whole token, and perhaps one character beyond, when it
    // reports it; the token starts after what the previous report ended with.
    void Begin() {
        // To be called once per event, before anything can fail. In {"name":"A"} the key ends at
        // offset 6 and the value at 10, so on the value's event the search starts at 7, the colon.
        fTokenFrom = fPreviousEnd == kNowhere ? 0 : fPreviousEnd + 1;
        fPreviousEnd = fLastRead;
    }

    std::size_t TokenStart() const {
        // Moves from there over blanks, commas and colons; in {"name":"A"} from the colon at 7 to
        // the quote at 8.
        std::size_t at = fTokenFrom;
        while (at < fText.size() &&
               (std::isspace(static_cast<unsigned char>(fText[at])) || fText[at] == ',' || fText[at] == ':')) {
            ++at;
        }
        return at;
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw StoryError(fFileName + ":" + Position(fText, TokenStart()) + ": " + message);
    }

    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

    std::string_view fText;
    std::string fFileName;
    std::size_t fLastRead = 0;  // the offset of the character the parser read last
    // The last offset read at the previous event, or kNowhere before the first one, when the
    // search starts at offset 0.
    std::size_t fPreviousEnd = kNowhere;
    std::size_t fTokenFrom = 0;
    std::vector<Level> fLevels;
    StoryBuilder fBuilder;
    std::unordered_map<std::size_t, std::size_t> fParagraphStyleAt;
    std::unordered_map<std::size_t, std::size_t> fStyleNameAt;
    std::unordered_map<std::size_t, std::size_t> fStyleBaseAt;
};

// A JSON reader would stop at a NUL byte and take what comes after for nothing.
void RefuseNul(std::string_view text, const std::string& fileName) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw StoryError(fileName + ":" + Position(text, nul) + ": a NUL byte, which no story text holds");
    }
}

FileBytes ReadWhole(const FilePath& file, std::size_t padding) {
    try {
        return ReadRegularFileBytes(file, kMaxStoryFileSize, "story file", padding);
    } catch (const FileError& error) {
        throw StoryError(error.what());
    }
}

}  // namespace

StoryData ParseStoryInFull(std::string_view text, const std::string& fileName) {
    // The reader lives for this one call and its story is moved out, so nothing of it refers to
    // `text` as a parse in progress does.
    return FullStoryReader(text, fileName).Read();
}

// A sound story is read by the fast reader, where the build has it; any other text is read
// by the full reader, which may still accept what the fast reader leaves to it.
StoryData ParseStory(std::string_view text, const std::string& fileName) {
    RefuseNul(text, fileName);
#ifdef VX_SOUND_STORY_READER
    std::string scratch(text.size() + kStoryTextPadding, '\0');
    std::copy(text.begin(), text.end(), scratch.begin());
    if (std::optional<StoryData> story = ReadSoundStory(std::span(scratch.data(), text.size()))) {
        return std::move(*story);
    }
#endif
    return ParseStoryInFull(text, fileName);
}

namespace {
// With what the file was as it was read, when `identity` is given.
StoryData ReadStoryFile(const FilePath& file, FileIdentity* identity) {
    // The text read, checked and identified.
    const auto read = [&](std::size_t padding) {
        FileBytes text = ReadWhole(file, padding);
        const std::string_view story(text.data.get(), text.size);
        RefuseNul(story, file.string());
        if (identity) {
            try {
                *identity = IdentifyReadFile(file, story);
            } catch (const FileError& error) {
                throw StoryError(error.what());
            }
        }
        return text;
    };
#ifdef VX_SOUND_STORY_READER
    {
        const FileBytes text = read(kStoryTextPadding);
        if (std::optional<StoryData> story = ReadSoundStory(text.Text())) return std::move(*story);
    }
    // The fast reader decoded strings where they stood: the full reader reads the file anew,
    // once the first text is gone.
#endif
    const FileBytes text = read(0);
    return ParseStoryInFull(std::string_view(text.data.get(), text.size), file.string());
}
}  // namespace

StoryData ReadStoryFile(const FilePath& file, FileIdentity& identity) { return ReadStoryFile(file, &identity); }

StoryData ReadStoryFile(const FilePath& file) { return ReadStoryFile(file, nullptr); }

}  // namespace vellix
