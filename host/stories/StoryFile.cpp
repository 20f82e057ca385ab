/*
 * Turns a story's JSON text into StoryData and back. Reading first refuses a NUL byte, then tries
 * the fast reader where the build has it, and otherwise lets nlohmann's SAX parser drive
 * StoryReader, which keeps a stack of open objects and lists and fills in the story event by
 * event. TrackingIterator and StoryReader share one offset, from which the line and column of a
 * faulty value are worked out. A fault ends the parse by throwing StoryError, not by returning
 * false to the parser. Writing builds the whole text in memory and then hands it to
 * ReplaceFileContents.
 */
#include "stories/StoryFile.h"

#include <unistd.h>

#include <bitset>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "composer/Geometry.h"
#include "io/FileReplacement.h"
#include "io/RegularFile.h"
#include "stories/JsonText.h"
#include "stories/KeepValuesJson.h"
#include "stories/SoundStoryReader.h"
#include "stories/StyleReferences.h"

namespace vellix {
namespace {

using Json = nlohmann::json;

// Reads characters for the parser and keeps the offset of the last one read, so that the
// reader can tell where a value ended.
class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // `current` and `start` point into the same text. Copies share `offset`, so the parser may
    // copy the iterator and the reader still sees the last read.
    TrackingIterator(const char* current, const char* start, std::size_t* offset)
        : fCurrent(current), fStart(start), fOffset(offset) {}
    // Reading moves the shared offset, stepping does not: while the parser has stepped past a
    // character without reading the next, the offset is still that of the last one read.
    const char& operator*() const {
        *fOffset = static_cast<std::size_t>(fCurrent - fStart);
        return *fCurrent;
    }
    TrackingIterator& operator++() {
        ++fCurrent;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator before = *this;
        ++fCurrent;
        return before;
    }
    // Only the place in the text is compared. The end iterator stands one past the last byte and
    // must not be read.
    friend bool operator!=(const TrackingIterator& a, const TrackingIterator& b) { return a.fCurrent != b.fCurrent; }

private:
    const char* fCurrent;
    const char* fStart;
    std::size_t* fOffset;
};

std::string Position(std::string_view text, std::size_t offset) {
    // An offset past the end, as for a text that breaks off, is told as the place just after the
    // last character.
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    // The text is walked from its start each time, which costs little overall because a position
    // is asked for only when an error is about to be thrown.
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

// Builds the story from the parser's events, checking each value where it stands. The fast
// reader (SoundStoryReader.cpp) makes every check this reader makes, so a check added here
// goes there too; what that one doubts it leaves to this one.
class StoryReader : public nlohmann::json_sax<Json> {
public:
    // `offset` is where the parser last read, kept by the TrackingIterator.
    StoryReader(std::string_view text, std::string fileName, const std::size_t& offset)
        : fText(text), fFileName(std::move(fileName)), fOffset(offset) {}

    // Moves the story out, so it is called once, after the parse has returned without throwing.
    StoryData Take() { return std::move(fStory); }

    bool null() override {
        Begin();
        return Value(Token{Token::kNull});
    }
    bool boolean(bool value) override {
        Begin();
        return Value(Token{Token::kBoolean, value});
    }
    bool number_integer(number_integer_t value) override {
        Begin();
        // A double holds whole numbers exactly up to 2^53. Larger ones may be rounded, which
        // cannot bring them within the 32-bit bounds WholeNumber checks.
        return Value(Token{Token::kInteger, false, static_cast<double>(value)});
    }
    bool number_unsigned(number_unsigned_t value) override {
        Begin();
        return Value(Token{Token::kInteger, false, static_cast<double>(value)});
    }
    bool number_float(number_float_t value, const string_t&) override {
        Begin();
        // A number written with a fraction or an exponent counts as whole when its value is: 2.0
        // and 1e3 pass as 2 and 1000, while 2.5 becomes a kNumber, which WholeNumber refuses.
        return Value(Token{std::floor(value) == value ? Token::kInteger : Token::kNumber, false, value});
    }
    bool string(string_t& value) override {
        Begin();
        // The token points at the parser's string and must not outlive this call; RequireString
        // copies the text.
        return Value(Token{Token::kString, false, 0, &value});
    }
    bool binary(binary_t&) override {
        Begin();
        Fail("expected a story value, found binary data");
    }

    bool start_object(std::size_t) override {
        Begin();
        if (fStack.empty()) {
            fStack.push_back(Context{Context::kStory, {}, {}});
        } else if (fStack.back().kind == Context::kParagraphList) {
            // The item is added before its keys are read, so that Value can fill paragraphs.back()
            // and Where can give the list's size as the paragraph's number, counted from 1.
            fStory.paragraphs.emplace_back();
            fStack.push_back(Context{Context::kParagraph, {}, {}});
        } else if (fStack.back().kind == Context::kStyleList) {
            fStory.styles.push_back(StyleData{});
            fStack.push_back(Context{Context::kStyle, {}, {}});
        } else if (fStack.back().kind == Context::kStory && fStack.back().key == "geometry") {
            // Starts from the defaults of GeometryData, so a geometry that gives only "frames"
            // keeps 8 lines per column and 28 characters per line.
            fStory.geometry = GeometryData{};
            fStack.push_back(Context{Context::kGeometry, {}, {}});
        } else {
            Fail("expected " + Expected() + ", found an object");
        }
        return true;
    }

    bool key(string_t& name) override {
        Begin();
        Context& context = fStack.back();
        const int field = FieldOf(context.kind, name);
        // An unknown key is refused before its value is looked at, and the message points at the
        // key itself.
        if (field < 0) Fail("unknown key \"" + name + "\" in " + Where() + "; expected one of " + KeysOf(context.kind));
        // Without this test a repeated "paragraphs" would add its items to those of the first
        // list, and a repeated setting would replace the earlier value unnoticed.
        if (context.seen.test(static_cast<std::size_t>(field)))
            Fail("the key \"" + name + "\" appears twice in " + Where());
        context.seen.set(static_cast<std::size_t>(field));
        // Remembered for the value that follows, as the parser's value events do not carry the
        // key.
        context.key = name;
        return true;
    }

    bool end_object() override {
        Begin();
        // Copied, since the pop destroys the level while the checks below still need its kind and
        // the fields seen.
        const Context context = fStack.back();
        fStack.pop_back();
        // A missing key can be told only here, when no more keys can follow. What counts is that
        // the key was there: an empty "text" passes.
        if (context.kind == Context::kParagraph && !context.seen.test(0)) Fail("a paragraph needs its \"text\"");
        // Waits for the closing brace because "style" may stand after the settings; before that it
        // is not known whether the paragraph follows a style.
        if (context.kind == Context::kParagraph) CompleteParagraph(fStory.paragraphs.back(), fParagraphDefaults);
        if (context.kind == Context::kStyle && !context.seen.test(0)) Fail("a style needs its \"name\"");
        // Bit 3 is "paragraphs" in the story's list in FieldOf. An empty list sets it too, so a
        // story with no paragraphs is accepted.
        if (context.kind == Context::kStory && !context.seen.test(3)) Fail("a story needs its \"paragraphs\"");
        // Style names are checked when the story closes, as "styles" may stand after the
        // "paragraphs" that use them.
        if (context.kind == Context::kStory) CheckStyleReferences();
        // Bit 0 is "frames". The second test catches an empty list, which sets the bit but adds no
        // frame. The geometry has a value here, since start_object gave it one.
        if (context.kind == Context::kGeometry && (!context.seen.test(0) || fStory.geometry->frameColumns.empty())) {
            Fail("a geometry needs its \"frames\": the number of columns of each frame, at least one");
        }
        if (context.kind == Context::kGeometry) CheckPageSize(*fStory.geometry);
        return true;
    }

    // Told where the name at fault stands.
    void CheckStyleReferences() const {
        const std::optional<StyleReferenceFault> fault = FindStyleReferenceFault(fStory);
        if (!fault) return;
        const bool ofParagraph = fault->where == StyleReferenceFault::Where::kParagraphStyle;
        const bool ofName = fault->where == StyleReferenceFault::Where::kStyleName;
        // Each kind of fault has its own map from the item's index to an offset. `at` throws for
        // an index not recorded, so Value must note the place whenever it stores one of these
        // names.
        const auto& places = ofParagraph ? fParagraphStyleAt : (ofName ? fStyleNameAt : fStyleBaseAt);
        // Thrown directly because Fail would point at the token being handled now, the story's
        // closing brace. The index counts from 0 and the message from 1: index 2 is told as "style
        // 3".
        throw StoryError(fFileName + ":" + Position(fText, places.at(fault->index)) + ": " +
                         (ofParagraph ? "paragraph " : "style ") + std::to_string(fault->index + 1) + ": " +
                         fault->message);
    }

    // Each value may be within its bounds and the page they make together still too large
    // to lay out.
    void CheckPageSize(const GeometryData& geometry) const {
        // The single bounds alone would let through 16 frames of 16 columns, so 256 columns, each
        // of 1000 lines of 1000 characters: 256,000,000 characters on one page.
        const long page =
            composer::CharactersPerPage(geometry.frameColumns, geometry.linesPerColumn, geometry.charactersPerLine);
        if (page > composer::kMaxCharactersPerPage) {
            Fail("a page of this geometry holds " + std::to_string(page) + " characters; at most " +
                 std::to_string(composer::kMaxCharactersPerPage) + " can be laid out");
        }
    }

    bool start_array(std::size_t) override {
        Begin();
        // A list is taken only as the value of "paragraphs", "styles" or "frames". A list within a
        // list fails, and so does a list as the whole text.
        if (!fStack.empty() && fStack.back().kind == Context::kStory && fStack.back().key == "paragraphs") {
            fStack.push_back(Context{Context::kParagraphList, {}, {}});
        } else if (!fStack.empty() && fStack.back().kind == Context::kStory && fStack.back().key == "styles") {
            fStack.push_back(Context{Context::kStyleList, {}, {}});
        } else if (!fStack.empty() && fStack.back().kind == Context::kGeometry && fStack.back().key == "frames") {
            fStack.push_back(Context{Context::kFrameList, {}, {}});
        } else {
            Fail("expected " + Expected() + ", found a list");
        }
        return true;
    }

    bool end_array() override {
        Begin();
        // Returns to the object that holds the list; its `key` is still the list's key until the
        // next key event.
        fStack.pop_back();
        return true;
    }

    // Called by the parser for a syntax error or for a number too large for a double. It throws a
    // StoryError like the other handlers, so callers do not meet the parser's own exception.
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
        // Keeps only the detail: "syntax error while parsing value - unexpected end of input; ..."
        // becomes "unexpected end of input; ...". A message without " - " stays as it is.
        if (const auto at = reason.find(" - "); at != std::string::npos) reason = reason.substr(at + 3);
        // `position` counts the characters read, so the last one stands at `position` - 1. The
        // test for 0 keeps the unsigned subtraction from wrapping to a huge offset.
        throw StoryError(fFileName + ":" + Position(fText, position == 0 ? 0 : position - 1) + ": " + reason);
    }

private:
    // One scalar as the parser reported it. `kind` says which field holds: `boolean` for kBoolean,
    // `number` for both number kinds, `text` for kString. The other fields keep their defaults,
    // and `text` is null unless the kind is kString.
    struct Token {
        enum Kind { kNull, kBoolean, kInteger, kNumber, kString } kind;
        bool boolean = false;
        double number = 0;
        const std::string* text = nullptr;
        std::string Describe() const {
            switch (kind) {
                case kNull:
                    return "null";
                case kBoolean:
                    return boolean ? "true" : "false";
                case kInteger:
                case kNumber: {
                    std::ostringstream out;
                    // The stream drops a needless fraction: 2.0 is told as 2, and 2.5 as 2.5.
                    out << number;
                    return out.str();
                }
                case kString:
                    return "\"" + *text + "\"";
            }
            return {};
        }
    };
    // One open object or list. In an object, `key` is the key read last and `seen` has a bit for
    // each field met so far; a list uses neither.
    struct Context {
        enum Kind { kStory, kParagraphList, kParagraph, kStyleList, kStyle, kGeometry, kFrameList } kind;
        // Holds the field numbers 0 to 7, so after the two fixed fields of a paragraph or style
        // there is room for six settings. For a higher number test and set throw
        // std::out_of_range, so more settings need a wider set.
        std::bitset<8> seen;
        std::string key;
    };

    // Field numbers: 0 is the item's text or name, 1 the style it follows or is based on;
    // settings follow from 2.
    static int FieldOf(Context::Kind kind, const std::string& name) {
        // For the story and the geometry a field's number is its place in the list. end_object
        // tests 3 for "paragraphs" and 0 for "frames", so a change of order here must be made
        // there too.
        if (kind == Context::kStory) {
            const char* keys[] = {"name", "locked", "styles", "paragraphs", "geometry"};
            for (int i = 0; i < 5; ++i) {
                if (name == keys[i]) return i;
            }
            return -1;
        }
        if (kind == Context::kGeometry) {
            const char* keys[] = {"frames", "linesPerColumn", "charactersPerLine"};
            for (int i = 0; i < 3; ++i) {
                if (name == keys[i]) return i;
            }
            return -1;
        }
        if ((kind == Context::kParagraph && name == "text") || (kind == Context::kStyle && name == "name")) return 0;
        if ((kind == Context::kParagraph && name == "style") || (kind == Context::kStyle && name == "basedOn"))
            return 1;
        // The setting's enum value is shifted past the two fixed fields: value 0 gives field 2,
        // value 3 gives field 5.
        if (const KeepSettingInfo* info = FindSetting(name)) return 2 + static_cast<int>(info->setting);
        return -1;
    }

    // Used only in the message for an unknown key. The keys of the story and the geometry are
    // written out again here, so a key added to FieldOf belongs here too; the settings come from
    // the table.
    static std::string KeysOf(Context::Kind kind) {
        if (kind == Context::kStory) return "\"name\", \"locked\", \"styles\", \"paragraphs\", \"geometry\"";
        if (kind == Context::kGeometry) return "\"frames\", \"linesPerColumn\", \"charactersPerLine\"";
        std::string keys = kind == Context::kParagraph ? "\"text\", \"style\"" : "\"name\", \"basedOn\"";
        for (const KeepSettingInfo& info : KeepSettingTable()) keys += ", \"" + std::string(info.key) + "\"";
        return keys;
    }

    // Asked only by key(), when the innermost level is an object. The size of the list is the
    // number of the item being read, as that item is already in it.
    std::string Where() const {
        switch (fStack.back().kind) {
            case Context::kStory:
                return "the story";
            case Context::kParagraph:
                return "paragraph " + std::to_string(fStory.paragraphs.size());
            case Context::kStyle:
                return "style " + std::to_string(fStory.styles.size());
            case Context::kGeometry:
                return "the geometry";
            default:
                return "a list";
        }
    }

    // Names what would have fitted at this place; the callers add what was found instead. In an
    // object, `key` is the one whose value is due.
    std::string Expected() const {
        if (fStack.empty()) return "a story object";
        switch (fStack.back().kind) {
            case Context::kParagraphList:
                return "a paragraph object";
            case Context::kStyleList:
                return "a style object";
            case Context::kFrameList:
                return "a number of columns";
            default:
                return "a value for \"" + fStack.back().key + "\"";
        }
    }

    // The parser has read the whole token, and perhaps one character beyond, when it
    // reports it; the token starts after what the previous report ended with.
    void Begin() {
        // Runs once at the start of each event but parse_error; a second call would move the start
        // past the token. For {"locked":true} the last offsets read are 0 at the brace, 8 at the
        // key and 13 at the value, so the value is sought from 9.
        fTokenFrom = fPreviousEnd == kNowhere ? 0 : fPreviousEnd + 1;
        fPreviousEnd = fOffset;
    }

    std::size_t TokenStart() const {
        std::size_t at = fTokenFrom;
        // Steps over blanks and separators to the token itself: in {"locked":true} from the colon
        // at 9 to the t at 10. It stops at the end of the text if nothing else follows.
        while (at < fText.size() &&
               (std::isspace(static_cast<unsigned char>(fText[at])) || fText[at] == ',' || fText[at] == ':')) {
            ++at;
        }
        return at;
    }

    // Points at the token whose event is being handled, so Begin must have run for that event
    // first.
    [[noreturn]] void Fail(const std::string& message) const {
        throw StoryError(fFileName + ":" + Position(fText, TokenStart()) + ": " + message);
    }

    // Places a scalar by the innermost open level and, in an object, by the key read last. A fault
    // throws, so a return is always true and tells the parser to go on.
    bool Value(const Token& token) {
        if (fStack.empty()) Fail("expected a story object, found " + token.Describe());
        Context& context = fStack.back();
        if (context.kind == Context::kFrameList) {
            fStory.geometry->frameColumns.push_back(WholeNumber(token, "the columns of a frame", 1, 16));
            // Tested after adding, so 16 frames pass and the 17th fails, with the message pointing
            // at its number.
            if (fStory.geometry->frameColumns.size() > 16) Fail("a page has at most 16 frames");
            return true;
        }
        if (context.kind == Context::kGeometry) {
            // A bare number does not stand for a single frame: "frames": 2 fails, while "frames":
            // [2] is a page of one frame with two columns.
            if (context.key == "frames") Fail("expected a list for \"frames\", found " + token.Describe());
            if (context.key == "linesPerColumn") {
                fStory.geometry->linesPerColumn = WholeNumber(token, "\"linesPerColumn\"", 1, 1000);
            }
            if (context.key == "charactersPerLine") {
                fStory.geometry->charactersPerLine = WholeNumber(token, "\"charactersPerLine\"", 1, 1000);
            }
            return true;
        }
        if (context.kind == Context::kParagraphList || context.kind == Context::kStyleList) {
            Fail("expected " + Expected() + ", found " + token.Describe());
        }
        if (context.kind == Context::kStory) {
            if (context.key == "name") fStory.name = RequireString(token, "the story's \"name\"");
            if (context.key == "locked") fStory.locked = RequireBoolean(token, "\"locked\"");
            if (context.key == "styles" || context.key == "paragraphs" || context.key == "geometry") {
                Fail(std::string("expected ") + (context.key == "geometry" ? "an object" : "a list") + " for \"" +
                     context.key + "\", found " + token.Describe());
            }
            return true;
        }
        // The lists, the story and the geometry have returned or thrown above, so the level can
        // only be a paragraph or a style from here on.
        const bool isParagraph = context.kind == Context::kParagraph;
        if ((isParagraph && context.key == "text") || (!isParagraph && context.key == "name")) {
            std::string value = RequireString(token, isParagraph ? "the paragraph's \"text\"" : "the style's \"name\"");
            if (isParagraph) {
                fStory.paragraphs.back().text = std::move(value);
            } else {
                fStyleNameAt[fStory.styles.size() - 1] = TokenStart();
                fStory.styles.back().name = std::move(value);
            }
            return true;
        }
        if ((isParagraph && context.key == "style") || (!isParagraph && context.key == "basedOn")) {
            std::string name =
                RequireString(token, isParagraph ? "the paragraph's \"style\"" : "the style's \"basedOn\"");
            if (isParagraph) {
                fParagraphStyleAt[fStory.paragraphs.size() - 1] = TokenStart();
                fStory.paragraphs.back().style = std::move(name);
            } else {
                fStyleBaseAt[fStory.styles.size() - 1] = TokenStart();
                fStory.styles.back().basedOn = std::move(name);
            }
            return true;
        }
        // Cannot be null: key() stores only keys that FieldOf knows, and the fixed keys of a
        // paragraph or style have returned above, so what is left is a setting.
        const KeepSettingInfo& info = *FindSetting(context.key);
        KeepValues& values = isParagraph ? fStory.paragraphs.back().keep : fStory.styles.back().keep;
        if (token.kind == Token::kNull) {
            if (isParagraph) {
                Fail("a paragraph cannot leave \"" + context.key +
                     "\" unset; leaving the key out leaves it to the paragraph's style");
            }
            // For a style, null is a way to write that the setting is unset, and it leaves the
            // setting without a value.
            values[static_cast<std::size_t>(info.setting)].reset();
            return true;
        }
        values[static_cast<std::size_t>(info.setting)] = SettingValue(info, token);
        return true;
    }

    // Brings each kind of setting to one integer: 0 or 1 for a boolean, the count itself for
    // lines, and the number StartPositionFromName gives for a start position.
    std::int32_t SettingValue(const KeepSettingInfo& info, const Token& token) const {
        const std::string name = "\"" + std::string(info.key) + "\"";
        switch (info.kind) {
            case SettingKind::kBoolean:
                return RequireBoolean(token, name) ? 1 : 0;
            case SettingKind::kLines:
                return WholeNumber(token, name, info.minimum, info.maximum, " of lines");
            case SettingKind::kStartPosition: {
                // A value that is no text and a text that is no known name both end as an empty
                // optional, so one message serves both.
                const auto value = token.kind == Token::kString ? StartPositionFromName(*token.text) : std::nullopt;
                if (!value) {
                    Fail("expected " + name +
                         " to be one of \"anywhere\", \"next-column\", \"next-frame\", \"next-page\", "
                         "\"next-odd-page\", \"next-even-page\", found " +
                         token.Describe());
                }
                return *value;
            }
        }
        return 0;
    }

    std::int32_t WholeNumber(const Token& token, const std::string& what, std::int32_t minimum, std::int32_t maximum,
                             const char* unit = "") const {
        // The range is tested on the double before the cast, since casting a value that does not
        // fit into 32 bits is undefined. Both bounds are allowed: for a frame's columns 1 and 16
        // pass, 0 and 17 fail.
        if (token.kind != Token::kInteger || token.number < minimum || token.number > maximum) {
            Fail("expected " + what + " to be a whole number" + unit + " from " + std::to_string(minimum) + " to " +
                 std::to_string(maximum) + ", found " + token.Describe());
        }
        return static_cast<std::int32_t>(token.number);
    }

    bool RequireBoolean(const Token& token, const std::string& what) const {
        // Nothing is converted: 1, 0 and "true" in quotes are refused.
        if (token.kind != Token::kBoolean) Fail("expected true or false for " + what + ", found " + token.Describe());
        return token.boolean;
    }

    std::string RequireString(const Token& token, const std::string& what) const {
        if (token.kind != Token::kString) Fail("expected a text for " + what + ", found " + token.Describe());
        return *token.text;
    }

    // Marks that no event has come yet, so that the first token is sought from offset 0.
    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

    // Only a view: the caller's text must outlive the reader.
    std::string_view fText;
    std::string fFileName;
    // Refers to the variable the iterators write through, so it changes between events without the
    // reader's doing.
    const std::size_t& fOffset;
    std::size_t fPreviousEnd = kNowhere;
    std::size_t fTokenFrom = 0;
    std::vector<Context> fStack;
    StoryData fStory;
    // Made once per reader, as the closing brace of each paragraph needs it.
    const KeepValues fParagraphDefaults = ParagraphDefaults();
    // Where each paragraph's "style" and each style's "name" and "basedOn" stands, by index.
    std::unordered_map<std::size_t, std::size_t> fParagraphStyleAt;
    std::unordered_map<std::size_t, std::size_t> fStyleNameAt;
    std::unordered_map<std::size_t, std::size_t> fStyleBaseAt;
};

// A sound story is read by the fast reader, where the build has it; any other text is read
// by the full reader, which may still accept what the fast reader leaves to it. `text` is
// followed by kStoryTextPadding readable bytes.
StoryData ParsePaddedStory(std::string_view text, const std::string& fileName) {
    // A JSON reader would stop at a NUL byte and take what comes after for nothing.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw StoryError(fileName + ":" + Position(text, nul) + ": a NUL byte, which no story text holds");
    }
#ifdef VX_SOUND_STORY_READER
    // An empty result is not yet a fault: the full reader then starts again from the first byte
    // and either accepts the text or throws with the place of the fault.
    if (std::optional<StoryData> story = ReadSoundStory(text)) return std::move(*story);
#endif
    return ParseStoryInFull(text, fileName);
}

}  // namespace

// The parser's events go to the reader with the position of every character kept, to say
// where a fault is.
StoryData ParseStoryInFull(std::string_view text, const std::string& fileName) {
    // Declared before the reader and the iterators, which hold a reference and pointers to it, so
    // that it outlives them.
    std::size_t offset = 0;
    StoryReader reader(text, fileName, offset);
    TrackingIterator first(text.data(), text.data(), &offset);
    TrackingIterator last(text.data() + text.size(), text.data(), &offset);
    // The result can be ignored because the handlers either return true or throw, parse_error
    // included. When this returns, the story is complete and checked.
    Json::sax_parse(first, last, &reader);
    return reader.Take();
}

StoryData ParseStory(std::string_view text, const std::string& fileName) {
    // The caller's view promises nothing about the bytes after it, so the text is copied into a
    // string with the padding behind it. The view passed on covers the text alone; otherwise the
    // NUL test would find the padding.
    std::string padded(text.size() + kStoryTextPadding, '\0');
    std::copy(text.begin(), text.end(), padded.begin());
    return ParsePaddedStory(std::string_view(padded.data(), text.size()), fileName);
}

StoryData ReadStoryFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadRegularFile(file, kMaxStoryFileSize, "story file", kStoryTextPadding);
    } catch (const FileError& error) {
        // Turned into a StoryError, so that callers have one type to catch for a file that cannot
        // be read and for a text that is no story.
        throw StoryError(error.what());
    }
    // The padding asked for above is part of the string's size and is taken off here, so that it
    // is not read as story text.
    return ParsePaddedStory(std::string_view(text.data(), text.size() - kStoryTextPadding), file.string());
}

// Written a paragraph at a time, with the layout of a two-space indented dump, so that a
// long story never stands as one tree in memory.
std::string FormatStory(const StoryData& story) {
    // The ordered kind keeps the keys as they are added: name, locked, geometry. A plain
    // nlohmann::json would sort them.
    nlohmann::ordered_json head = nlohmann::ordered_json::object();
    // An empty name is left out; reading the text back gives the same empty name, the default in
    // StoryData.
    if (!story.name.empty()) head["name"] = story.name;
    head["locked"] = story.locked;
    if (story.geometry) {
        // nlohmann makes an object, not a list, of braces in which each element is a pair starting
        // with a string.
        head["geometry"] = {{"frames", story.geometry->frameColumns},
                            {"linesPerColumn", story.geometry->linesPerColumn},
                            {"charactersPerLine", story.geometry->charactersPerLine}};
    }
    // Room for the whole text first: a setting's member is at most 25 bytes.
    std::size_t room = 256;
    for (const StyleData& style : story.styles) {
        room += style.name.size() + 16 + 25 * kKeepSettingCount + (style.basedOn ? style.basedOn->size() + 16 : 0);
    }
    for (const ParagraphData& paragraph : story.paragraphs) {
        // A text of 100 bytes that follows a style with a name of 4 adds 100 + 16 + 4 + 16 = 136
        // bytes, and 25 more for each setting.
        room +=
            paragraph.text.size() + 16 + 25 * kKeepSettingCount + (paragraph.style ? paragraph.style->size() + 16 : 0);
    }
    std::string text;
    // Only a forecast that spares repeated copying. Escaped characters can make the text longer,
    // and the string then grows by itself.
    text.reserve(room);
    text += "{\n";
    // Each member ends with a comma, as the two lists below are written even when they are empty.
    for (const auto& [key, value] : head.items()) {
        text += "  " + Json(key).dump() + ": " + value.dump() + ",\n";
    }
    // Each item on a line of its own: its name or text, the style it follows or is based on,
    // then its settings (of a paragraph, only what it sets itself).
    auto list = [&](const char* key, const auto& items, const char* firstKey, auto&& firstValue, const char* styleKey,
                    auto&& styleOf, bool isStyle) {
        text += std::string("  \"") + key + "\": [";
        bool first = true;
        for (const auto& item : items) {
            // The comma goes before each item but the first, so that none is left after the last
            // one.
            text += first ? "\n    {\"" : ",\n    {\"";
            first = false;
            text += firstKey;
            text += "\":";
            AppendJsonString(text, firstValue(item));
            // Tests whether a style is set, not whether its name is empty: a style set to an empty
            // text is still written.
            if (const std::optional<std::string>& style = styleOf(item)) {
                text += ",\"";
                text += styleKey;
                text += "\":";
                AppendJsonString(text, *style);
            }
            AppendKeepValues(text, item.keep, isStyle);
            text += "}";
        }
        // An empty list closes on the same line, as in "styles": [], while a filled one closes on
        // a line of its own.
        text += first ? "]" : "\n  ]";
        // `isStyle` also decides the comma between the two lists, so the styles must be written
        // first and the paragraphs last.
        text += isStyle ? ",\n" : "\n";
    };
    // The lambdas name reference return types; with a deduced type each call would copy the
    // string.
    list(
        "styles", story.styles, "name", [](const StyleData& style) -> const std::string& { return style.name; },
        "basedOn", [](const StyleData& style) -> const std::optional<std::string>& { return style.basedOn; }, true);
    list(
        "paragraphs", story.paragraphs, "text",
        [](const ParagraphData& paragraph) -> const std::string& { return paragraph.text; }, "style",
        [](const ParagraphData& paragraph) -> const std::optional<std::string>& { return paragraph.style; }, false);
    text += "}\n";
    return text;
}

std::vector<std::filesystem::path> WriteStoryFile(const std::filesystem::path& file, const StoryData& story) {
    try {
        // The text is complete before ReplaceFileContents is called, so a failure while formatting
        // leaves the file untouched.
        return ReplaceFileContents(file, FormatStory(story)).removedLeftovers;
    } catch (const FileError& error) {
        throw StoryError(error.what());
    }
}

}  // namespace vellix
