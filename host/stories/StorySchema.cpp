/*
 * Builds the one table of story keys and answers lookups on it. MakeSchema lays the keys of the
 * four contexts end to end, RowsOf cuts out the block of one context, and a StoryKeyTable over
 * that block adds a small hash index and the set of required places. Both the schema and the
 * tables are made on first use and then only read, so callers can keep references and pointers to
 * the rows. The order of the contexts in StoryContext, in `begin` and in the array of tables has
 * to stay the same, since the enum value is the index into each.
 */
#include "stories/StorySchema.h"

#include <array>
#include <stdexcept>

#include "composer/Geometry.h"

namespace vellix {
namespace {

constexpr std::size_t kContexts = 4;
// Paragraphs and styles each get their own row for every setting, because the two rows differ in
// context and in whether null is allowed.
constexpr std::size_t kSettingRows = 2 * kKeepSettingCount;
// The own keys of the story, the geometry, a paragraph and a style, then the settings. The terms
// must match the arrays in MakeSchema: one key more there would write past the end of `rows`.
constexpr std::size_t kRows = 5 + 3 + 2 + 2 + kSettingRows;

using Context = StoryContext;
using Kind = StoryValueKind;
using Slot = StorySlot;

struct Schema {
    std::array<StoryKey, kRows> rows;
    // Where each context's rows begin in `rows`, and end at the next one's beginning.
    std::array<std::size_t, kContexts + 1> begin;
};

// A paragraph's or a style's own keys, then the keep settings, whose kinds and ranges the
// setting table gives (the panel accepts the same).
template <std::size_t N>
void AddItemKeys(Schema& schema, std::size_t& row, Context context, const std::array<StoryKey, N>& own) {
    for (const StoryKey& key : own) schema.rows[row++] = key;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        // Any kind that is neither boolean nor lines becomes a start position, so a new setting
        // kind needs a case of its own here.
        const Kind kind = info.kind == SettingKind::kBoolean ? Kind::kBoolean
                          : info.kind == SettingKind::kLines ? Kind::kLines
                                                             : Kind::kStartPosition;
        schema.rows[row++] = {.context = context,
                              .key = info.key,
                              .slot = Slot::kSetting,
                              .kind = kind,
                              .minimum = info.minimum,
                              .maximum = info.maximum,
                              .mayBeNull = context == Context::kStyle,
                              .setting = info.setting};
    }
}

Schema MakeSchema() {
    Schema schema{};
    std::size_t row = 0;
    const std::array<StoryKey, 5> story = {{
        {.context = Context::kStory, .key = "name", .slot = Slot::kStoryName, .kind = Kind::kText},
        {.context = Context::kStory, .key = "locked", .slot = Slot::kLocked, .kind = Kind::kBoolean},
        {.context = Context::kStory,
         .key = "styles",
         .slot = Slot::kStyles,
         .kind = Kind::kObjectList,
         .inner = Context::kStyle},
        {.context = Context::kStory,
         .key = "paragraphs",
         .slot = Slot::kParagraphs,
         .kind = Kind::kObjectList,
         .required = true,
         .inner = Context::kParagraph},
        {.context = Context::kStory,
         .key = "geometry",
         .slot = Slot::kGeometry,
         .kind = Kind::kObject,
         .inner = Context::kGeometry},
    }};
    const std::array<StoryKey, 3> geometry = {{
        {.context = Context::kGeometry,
         .key = "frames",
         .slot = Slot::kFrames,
         .kind = Kind::kNumberList,
         .minimum = 1,
         .maximum = composer::kMaxColumnsPerFrame,
         .required = true,
         .maxItems = composer::kMaxFrames},
        {.context = Context::kGeometry,
         .key = "linesPerColumn",
         .slot = Slot::kLinesPerColumn,
         .kind = Kind::kWholeNumber,
         .minimum = 1,
         .maximum = composer::kMaxLinesPerColumn},
        {.context = Context::kGeometry,
         .key = "charactersPerLine",
         .slot = Slot::kCharactersPerLine,
         .kind = Kind::kWholeNumber,
         .minimum = 1,
         .maximum = composer::kMaxCharactersPerLine},
    }};
    const std::array<StoryKey, 2> paragraph = {{
        {.context = Context::kParagraph,
         .key = "text",
         .slot = Slot::kParagraphText,
         .kind = Kind::kText,
         .required = true},
        {.context = Context::kParagraph, .key = "style", .slot = Slot::kParagraphStyle, .kind = Kind::kText},
    }};
    const std::array<StoryKey, 2> style = {{
        {.context = Context::kStyle, .key = "name", .slot = Slot::kStyleName, .kind = Kind::kText, .required = true},
        {.context = Context::kStyle, .key = "basedOn", .slot = Slot::kStyleBase, .kind = Kind::kText},
    }};
    // The blocks follow the order of StoryContext. The story takes rows 0 to 4 and the geometry
    // rows 5 to 7, so `begin` starts 0, 5, 8; its fifth entry closes the style block, which has no
    // successor.
    schema.begin[0] = row;
    for (const StoryKey& key : story) schema.rows[row++] = key;
    schema.begin[1] = row;
    for (const StoryKey& key : geometry) schema.rows[row++] = key;
    schema.begin[2] = row;
    AddItemKeys(schema, row, Context::kParagraph, paragraph);
    schema.begin[3] = row;
    AddItemKeys(schema, row, Context::kStyle, style);
    schema.begin[4] = row;
    // Places start from 0 again in each context: "frames" is row 5 and gets 5 - 5 = 0. A required
    // key's place must stay below kMaxStoryKeys, as it becomes a bit of `fRequired`.
    for (std::size_t context = 0; context < kContexts; ++context) {
        for (std::size_t at = schema.begin[context]; at < schema.begin[context + 1]; ++at) {
            schema.rows[at].place = static_cast<std::uint8_t>(at - schema.begin[context]);
        }
    }
    return schema;
}

// The rows must stay where they are until the program ends, because the key tables hold spans into
// them and Find returns pointers to them.
const Schema& TheSchema() {
    static const Schema schema = MakeSchema();
    return schema;
}

std::span<const StoryKey> RowsOf(StoryContext context) {
    const Schema& schema = TheSchema();
    const auto index = static_cast<std::size_t>(context);
    return std::span<const StoryKey>(schema.rows)
        .subspan(schema.begin[index], schema.begin[index + 1] - schema.begin[index]);
}
}  // namespace

StoryKeyTable::StoryKeyTable(std::span<const StoryKey> keys) : fKeys(keys) {
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // A taken slot sends the key on to the next free one, wrapping at the end, and Find walks
        // the same way. For example, "text" gives 4 * 7 + 116 = 144, which is slot 16 of 64.
        std::size_t slot = SlotOf(keys[index].key);
        while (fSlots[slot] != 0) slot = (slot + 1) % kSlots;
        // The index is stored plus one because 0 marks a free slot. Find stops at a free slot, so
        // some must remain, or the search for an unknown name would never end.
        fSlots[slot] = static_cast<std::uint8_t>(index + 1);
        if (keys[index].required) fRequired.set(keys[index].place);
    }
}

// Scans the rows in order and returns the first match, so it suits slots that a single key fills,
// not kSetting. Asking for a slot of another context throws.
const StoryKey& StoryKeyTable::Filling(StorySlot slot) const {
    for (const StoryKey& key : fKeys) {
        if (key.slot == slot) return key;
    }
    throw std::logic_error("no key of the story schema's " + std::string(ContextNoun(fKeys.front().context)) +
                           " fills this slot");
}

const StoryKeyTable& StoryKeys(StoryContext context) {
    static const std::array<StoryKeyTable, kContexts> tables = {
        StoryKeyTable(RowsOf(StoryContext::kStory)), StoryKeyTable(RowsOf(StoryContext::kGeometry)),
        StoryKeyTable(RowsOf(StoryContext::kParagraph)), StoryKeyTable(RowsOf(StoryContext::kStyle))};
    return tables[static_cast<std::size_t>(context)];
}

std::string AllowedKeys(StoryContext context) {
    std::string keys;
    for (const StoryKey& row : StoryKeys(context).Keys()) {
        if (!keys.empty()) keys += ", ";
        keys += "\"";
        keys += row.key;
        keys += "\"";
    }
    return keys;
}

// With "styles", a reader outside the list gets nothing and one inside it gets kStyle; with
// "geometry" it is the other way round, and only the position outside a list gives kGeometry.
std::optional<StoryContext> ObjectContextAt(const StoryKey* key, bool inList) {
    if (!key) return inList ? std::nullopt : std::optional(StoryContext::kStory);
    const StoryValueKind holds = inList ? StoryValueKind::kObjectList : StoryValueKind::kObject;
    if (key->kind != holds) return std::nullopt;
    return key->inner;
}

std::string_view ContextNoun(StoryContext context) {
    switch (context) {
        case StoryContext::kStory:
            return "story";
        case StoryContext::kGeometry:
            return "geometry";
        case StoryContext::kParagraph:
            return "paragraph";
        case StoryContext::kStyle:
            return "style";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn when a
    // new context has no noun.
    return {};
}

}  // namespace vellix
