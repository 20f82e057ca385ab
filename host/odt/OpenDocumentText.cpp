/*
 * Turns the paragraph styles and body paragraphs of an OpenDocument text into a story, and puts a
 * story's changed keep settings back into the same document. Opening parses the XML into Parts,
 * gives the styles their story names and feeds names, settings and text to a StoryBuilder, whose
 * checks decide whether the story stands. Saving works on the same Parts: it compares what the XML
 * says with what the story wants, styles first and then paragraphs, and rewrites only the groups
 * that differ. Both resolve inheritance through Parts::StoryInEffect, which answers from the XML
 * or, while writingStory is set, from the story being saved.
 */
#include "odt/OpenDocumentText.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "odt/FlatStory.h"
#include "odt/KeepMapping.h"
#include "odt/OdtPackage.h"
#include "odt/ParagraphText.h"
#include "odt/StyleSheet.h"
#include "odt/XmlPart.h"
#include "stories/StoryBuilder.h"

namespace vellix {
namespace {

using odt::KeepGroup;
using odt::StyleElement;

// The place of a setting in a KeepValues, which is indexed by the enumerator's number.
constexpr std::size_t At(KeepSetting setting) { return static_cast<std::size_t>(setting); }

// The story's name of the default style, which a story holds as a style of its own.
constexpr std::string_view kDefaultStyleName = "Document defaults";
// Names that no style has (a style name holds no space), for the master pages of odd and
// even pages while a document that lacks them is read.
constexpr std::string_view kAnyRightMaster = " right";
constexpr std::string_view kAnyLeftMaster = " left";

// A place counts as set when it holds a value, even 0, so a setting switched off here still
// overrides one switched on above. With own {unset, 3} over inherited {2, 2} the result is {2, 3}.
KeepValues Merged(const KeepValues& own, const KeepValues& inherited) {
    KeepValues values = inherited;
    for (std::size_t place = 0; place < kKeepSettingCount; ++place) {
        if (own[place]) values[place] = own[place];
    }
    return values;
}

// Places outside the group stay unset, so comparing two results with == compares that group alone.
KeepValues OfGroup(KeepGroup group, const KeepValues& values) {
    KeepValues part;
    for (const KeepSetting setting : odt::SettingsOf(group)) part[At(setting)] = values[At(setting)];
    return part;
}

// Picks the words of a note that agree in number with the count of styles it is about.
struct Agreement {
    bool one;
    std::string operator()(const char* singular, const char* plural) const { return one ? singular : plural; }
};

// Builds the whole sentence around the count: 1 with kOverFifty gives "1 paragraph style keeps
// more than 50 lines ...; it is written back as it is unless edited", and 2 turns every verb and
// pronoun plural.
std::string NoteText(odt::Unexpressed kind, std::size_t count) {
    const Agreement of{count == 1};
    const std::string styles = std::to_string(count) + of(" paragraph style ", " paragraph styles ");
    const std::string kept =
        of("; it is written back as it is unless edited", "; they are written back as they are unless edited");
    switch (kind) {
        case odt::Unexpressed::kOverFifty:
            return styles + of("keeps", "keep") +
                   " more than 50 lines at a paragraph's start or end (fo:orphans, fo:widows), shown as 50" + kept;
        case odt::Unexpressed::kUnreadable:
            return styles + of("holds", "hold") +
                   " keep values that Vellix cannot read (such as an unknown fo:break-before or a master page the "
                   "document lacks), taken as unset" +
                   kept;
        case odt::Unexpressed::kPageStyle:
            return styles + of("starts", "start") +
                   " a page of a page style for every page (style:master-page-name), shown as starting on the next "
                   "page" +
                   kept;
    }
    return {};
}

// Break-after has a sentence of its own because the constructor counts it from the attribute
// directly, not through the kinds that ReadGroup reports.
std::string BreakAfterNoteText(std::size_t count) {
    const Agreement of{count == 1};
    return std::to_string(count) +
           of(" paragraph style breaks after its paragraph", " paragraph styles break after their paragraphs") +
           " (fo:break-after), which Vellix has no setting for; kept as " + of("it is", "they are");
}

}  // namespace

bool IsZipPackage(std::string_view bytes) { return odt::LooksLikeZip(bytes); }

// The parsed document and what was worked out from it. Styles are known by their index in
// sheet.Elements(), called an element here; a story knows them by their place in styleElements,
// and storyStyleOf leads from the first to the second.
struct OpenDocumentText::Parts {
    Parts(std::string bytes, const std::string& fileName)
        : package(std::move(bytes), fileName),
          content(package.Read("content.xml"), "content.xml", fileName),
          styles(ReadStyles(package), "styles.xml", fileName),
          sheet(styles, content) {}

    // Asks with Has first, so that a package without the entry is refused with a message saying
    // what the entry is needed for.
    static std::string ReadStyles(odt::Package& package) {
        if (!package.Has("styles.xml")) {
            throw odt::PackageError(package.FileName() + ": the package has no styles.xml, where a text's styles are");
        }
        return package.Read("styles.xml");
    }

    // Gathers what ReadGroup and WriteGroup need to know about an element's surroundings. With
    // `writing` false, masterFor hands out the two placeholder names and so asks the sheet for no
    // master page; with it true, the names come from the sheet. The closures hold `this`, so a
    // context must not outlive these Parts.
    odt::KeepContext ContextOf(std::size_t element, bool writing) {
        const StyleElement& style = sheet.Elements()[element];
        odt::KeepContext context;
        context.inherited = sheet.Inherited(element);
        // Two views of the parents: `inherited` comes from the sheet, this one from the story.
        // They can differ during a save, while a parent's new settings are not yet in its
        // attributes.
        context.storyInherited = style.parent ? StoryInEffect(*style.parent) : ParagraphDefaults();
        // OpenDocument gives style:default-style no style:master-page-name attribute.
        context.canHoldMasterPage = style.kind != StyleElement::Kind::kDefault;
        context.masterFor = [this, writing](odt::PageUsage usage) {
            const bool right = usage == odt::PageUsage::kRight;
            if (!writing) return std::string(right ? kAnyRightMaster : kAnyLeftMaster);
            return right ? sheet.RightMaster() : sheet.LeftMaster();
        };
        // Takes the placeholders back to the usage they stand for, so a name from masterFor is
        // understood here in either mode; other names are looked up in the sheet.
        context.usageOf = [this](std::string_view master) -> std::optional<odt::PageUsage> {
            if (master == kAnyRightMaster) return odt::PageUsage::kRight;
            if (master == kAnyLeftMaster) return odt::PageUsage::kLeft;
            return sheet.UsageOf(master);
        };
        return context;
    }

    // The settings the element sets itself, as its attributes say them.
    KeepValues OwnOf(std::size_t element, std::vector<odt::Unexpressed>* unexpressed = nullptr) {
        // Reads with `writing` false even during a save, since comparing a style with the story
        // must not ask for a master page that nothing may need.
        const odt::KeepContext context = ContextOf(element, false);
        KeepValues own;
        for (const KeepGroup group : odt::kKeepGroups) {
            odt::GroupReading reading = odt::ReadGroup(group, sheet.Elements()[element].declared, context);
            // Adds this group's settings to those of the groups before it.
            own = Merged(reading.own, own);
            if (unexpressed)
                unexpressed->insert(unexpressed->end(), reading.unexpressed.begin(), reading.unexpressed.end());
        }
        return own;
    }

    // Every setting as it takes effect at a style's element, by the story: its own settings
    // over its parents'. Known once for each element until a style's attributes or the story
    // change; a chain that comes back to a style it passed ends there (the story's check of
    // style names refuses it).
    KeepValues StoryInEffect(std::size_t element) {
        if (const auto known = inEffect.find(element); known != inEffect.end()) return known->second;
        // An element already being resolved further up the call chain means a loop of parents.
        // Answering with the defaults ends the recursion; without this, styles A on B on A would
        // recurse until the stack ran out.
        if (!resolving.insert(element).second) return ParagraphDefaults();
        const auto parent = sheet.Elements()[element].parent;
        // OwnInStory may itself come back here for the parent, through OwnOf and ContextOf; the
        // second request is then answered from inEffect.
        const KeepValues values = Merged(OwnInStory(element), parent ? StoryInEffect(*parent) : ParagraphDefaults());
        resolving.erase(element);
        inEffect[element] = values;
        return values;
    }

    // Attribute changes during a save go through here rather than straight to the sheet. A change
    // can alter what any descendant inherits, so the whole cache is dropped, not one entry.
    void Declare(std::size_t element, KeepGroup group, const odt::KeepAttrs& attrs) {
        sheet.Declare(element, group, attrs);
        inEffect.clear();
    }

    // While a save runs, a story style answers with the settings the story wants, whether or not
    // they are written yet. Automatic styles have no entry in storyStyleOf and are always read
    // from their attributes.
    KeepValues OwnInStory(std::size_t element) {
        if (const auto found = storyStyleOf.find(element); found != storyStyleOf.end() && writingStory) {
            return writingStory->styles[found->second].keep;
        }
        return OwnOf(element);
    }

    // These four are initialised in the order they are declared here: both parts are read out of
    // the package, and the sheet is built from both parts. Reordering them would use a member
    // before it exists.
    odt::Package package;
    odt::XmlPart content;
    odt::XmlPart styles;
    odt::StyleSheet sheet;
    // Handles into content's tree, in document order. automaticOf and styleOf run parallel to it,
    // and so do the story's paragraphs.
    std::vector<pugi::xml_node> paragraphs;
    // Each paragraph's automatic style, and the element of its story style.
    std::vector<std::optional<std::size_t>> automaticOf;
    // Empty where the document gives the paragraph no style that could be found.
    std::vector<std::optional<std::size_t>> styleOf;
    std::vector<std::size_t> styleElements;  // of the story's styles, in order
    // The inverse of styleElements: from an element to its place among the story's styles.
    std::map<std::size_t, std::size_t> storyStyleOf;
    const odt::FlatStory* writingStory = nullptr;  // while saving: the story whose settings count
    std::map<std::size_t, KeepValues> inEffect;
    // The elements StoryInEffect is working on at the moment; empty between outer calls.
    std::set<std::size_t> resolving;
    StoryData story;
    odt::FlatStory read;  // the story as read, for what a save changes
    std::vector<std::string> notes;
};

// Works in three steps: names the styles, finds each paragraph's automatic and story style, then
// plays the result into the builder in the order a story is laid out. Notes are made last, from
// counts gathered while the settings were read.
OpenDocumentText::OpenDocumentText(std::string bytes, const std::string& fileName)
    : fParts(std::make_unique<Parts>(std::move(bytes), fileName)) {
    Parts& parts = *fParts;
    const auto& elements = parts.sheet.Elements();

    // The story's styles: the default style, then the named ones, each by the name it shows
    // where no style before has it.
    std::vector<std::string> names;
    // The names given so far. If styles P and Q both show as "Body", P becomes "Body" and Q falls
    // back to its own name, "Q"; should that be taken as well, the builder refuses it and the
    // fault is reported below.
    std::set<std::string> taken;
    for (std::size_t element = 0; element < elements.size(); ++element) {
        // Automatic styles are no styles of the story: their settings go to the paragraphs that
        // use them.
        if (elements[element].kind == StyleElement::Kind::kAutomatic) continue;
        std::string name = elements[element].kind == StyleElement::Kind::kDefault ? std::string(kDefaultStyleName)
                                                                                  : elements[element].shownName;
        if (taken.contains(name)) name = elements[element].name;
        taken.insert(name);
        parts.storyStyleOf[element] = parts.styleElements.size();
        parts.styleElements.push_back(element);
        names.push_back(std::move(name));
    }
    auto storyName = [&](std::size_t element) { return names[parts.storyStyleOf.at(element)]; };

    parts.paragraphs = odt::BodyParagraphs(parts.content);
    const std::string styleNameAttr = parts.content.Name(odt::Ns::kText, "style-name");
    // A name the paragraphs give that no style has is left to the builder to refuse.
    std::vector<std::optional<std::string>> paragraphStyleNames;
    for (const pugi::xml_node paragraph : parts.paragraphs) {
        const std::string named = paragraph.attribute(styleNameAttr.c_str()).as_string();
        std::optional<std::size_t> automatic = named.empty() ? std::nullopt : parts.sheet.Automatic(named);
        // A paragraph without a style name takes the default style. An automatic style is looked
        // through to its parent, and it goes before a common style of the same name.
        std::optional<std::size_t> style = named.empty() ? parts.sheet.DefaultStyle()
                                           : automatic   ? elements[*automatic].parent
                                                         : parts.sheet.Common(named);
        parts.automaticOf.push_back(automatic);
        parts.styleOf.push_back(style);
        if (style) {
            paragraphStyleNames.push_back(storyName(*style));
        } else if (automatic && !elements[*automatic].parentName.empty()) {
            paragraphStyleNames.push_back(elements[*automatic].parentName);
        } else if (!automatic && !named.empty()) {
            paragraphStyleNames.push_back(named);
        } else {
            // No style at all: there is no default style to fall back on, or the automatic style
            // names no parent and has none.
            paragraphStyleNames.push_back(std::nullopt);
        }
    }

    std::array<std::size_t, odt::kUnexpressedCount> unexpressed{};
    std::size_t breaksAfter = 0;
    // Reads an element's own settings and, on the way, counts what a note has to tell.
    auto own = [&](std::size_t element) {
        std::vector<odt::Unexpressed> kinds;
        KeepValues values = parts.OwnOf(element, &kinds);
        // The set makes a kind count once per reading: a style with two unreadable values adds 1
        // to kUnreadable, not 2.
        for (const odt::Unexpressed kind : std::set<odt::Unexpressed>(kinds.begin(), kinds.end()))
            ++unexpressed[static_cast<std::size_t>(kind)];
        const StyleElement& style = elements[element];
        const pugi::xml_node properties =
            style.node.child(style.part->Name(odt::Ns::kStyle, "paragraph-properties").c_str());
        // A missing node or attribute reads as an empty string in pugixml, so a style without
        // paragraph properties needs no check of its own.
        const std::string after =
            properties.attribute(style.part->Name(odt::Ns::kFo, "break-after").c_str()).as_string();
        if (!after.empty() && after != "auto") ++breaksAfter;
        return values;
    };

    StoryBuilder builder;
    auto fail = [&](const std::string& where, const std::string& what) {
        throw odt::PackageError(where + ": " + what);
    };
    // Looks a key up in the builder, which must be in the context that has this key: "basedOn"
    // inside an open style, "text" inside an open paragraph.
    auto key = [&](std::string_view name) -> const StoryKey& {
        const StoryKey* row = nullptr;
        if (builder.Key(name, row) || !row)
            fail(parts.content.Where(parts.content.Root()), "the story takes no key " + std::string(name));
        return *row;
    };
    auto text = [](std::string_view value) { return StoryScalar{StoryScalar::Kind::kText, false, 0, value}; };
    // `part` and `node` say where a fault stands; the line is counted only for a fault.
    auto settings = [&](const KeepValues& values, const odt::XmlPart& part, pugi::xml_node node) {
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            const auto& value = values[At(info.setting)];
            if (!value) continue;
            StoryScalar scalar{StoryScalar::Kind::kInteger, false, static_cast<double>(*value), {}};
            if (info.kind == SettingKind::kBoolean)
                scalar = StoryScalar{StoryScalar::Kind::kBoolean, *value != 0, 0, {}};
            if (info.kind == SettingKind::kStartPosition) scalar = text(StartPositionName(*value));
            if (builder.Value(key(info.key), scalar)) fail(part.Where(node), "a keep setting out of its range");
        }
    };

    builder.Open(StoryContext::kStory);
    std::string title;
    if (const auto meta = parts.package.ReadIfPresent("meta.xml")) {
        const odt::XmlPart part(*meta, "meta.xml", fileName);
        const pugi::xml_node info = part.Root().child(part.Name(odt::Ns::kOffice, "meta").c_str());
        // Copied into a string here, because the part and its tree are gone at the end of this
        // block.
        title = info.child(part.Name(odt::Ns::kDc, "title").c_str()).text().as_string();
    }
    if (title.empty()) title = std::filesystem::path(fileName).stem().string();
    builder.Value(key("name"), text(title));

    builder.Reserve(key("styles"), parts.styleElements.size());
    for (std::size_t index = 0; index < parts.styleElements.size(); ++index) {
        const std::size_t element = parts.styleElements[index];
        const StyleElement& style = elements[element];
        builder.Open(StoryContext::kStyle);
        builder.Value(key("name"), text(names[index]));
        if (style.parent) {
            builder.Value(key("basedOn"), text(storyName(*style.parent)));
        } else if (!style.parentName.empty()) {
            // The parent was named but not found. Its name is passed on all the same, so that the
            // builder's check reports it instead of the link being lost.
            builder.Value(key("basedOn"), text(style.parentName));
        }
        settings(own(element), *style.part, style.node);
        builder.Close();
    }
    builder.Reserve(key("paragraphs"), parts.paragraphs.size());
    for (std::size_t index = 0; index < parts.paragraphs.size(); ++index) {
        builder.Open(StoryContext::kParagraph);
        builder.Value(key("text"), text(odt::ParagraphText(parts.content, parts.paragraphs[index])));
        if (paragraphStyleNames[index]) builder.Value(key("style"), text(*paragraphStyleNames[index]));
        // Only the automatic style's own settings go to the paragraph; what it inherits already
        // comes through its story style. A paragraph without an automatic style sets nothing
        // itself.
        if (parts.automaticOf[index]) settings(own(*parts.automaticOf[index]), parts.content, parts.paragraphs[index]);
        builder.Close();
    }
    // Closing the story reports a faulty style reference. Its index counts styles or paragraphs in
    // the order they were opened above, so it can be used on styleElements and paragraphs as it
    // stands.
    if (builder.Close()) {
        const StyleReferenceFault& fault = *builder.StyleFault();
        const bool ofParagraph = fault.where == StyleReferenceFault::Where::kParagraphStyle;
        std::string where;
        std::string what;
        if (ofParagraph) {
            where = parts.content.Where(parts.paragraphs[fault.index]);
            what = "paragraph " + std::to_string(fault.index + 1) + ": there is no paragraph style named \"" +
                   paragraphStyleNames[fault.index].value_or("") + "\"";
        } else {
            const StyleElement& style = elements[parts.styleElements[fault.index]];
            where = style.part->Where(style.node);
            // A base fault with a parent that was found can only be a loop; with none found, the
            // name itself leads nowhere.
            const bool loop = fault.where == StyleReferenceFault::Where::kStyleBase && style.parent;
            what = fault.where == StyleReferenceFault::Where::kStyleName
                       ? "the paragraph style \"" + style.name + "\" has the name another style shows"
                   : loop ? "the paragraph style \"" + names[fault.index] +
                                "\" is based, through style:parent-style-name, on itself"
                          : "the paragraph style \"" + names[fault.index] + "\" names a parent, \"" + style.parentName +
                                "\", that no paragraph style is";
        }
        fail(where, what);
    }
    parts.story = builder.Take();
    parts.read = odt::Flatten(parts.story.contents);
    for (std::size_t kind = 0; kind < odt::kUnexpressedCount; ++kind) {
        if (unexpressed[kind] > 0)
            parts.notes.push_back(NoteText(static_cast<odt::Unexpressed>(kind), unexpressed[kind]));
    }
    if (breaksAfter > 0) {
        parts.notes.push_back(BreakAfterNoteText(breaksAfter));
    }
}

OpenDocumentText::~OpenDocumentText() = default;

const StoryData& OpenDocumentText::Story() const { return fParts->story; }
const std::vector<std::string>& OpenDocumentText::Notes() const { return fParts->notes; }

// Changes the parsed document in place, and a later save starts from that state. The steps depend
// on their order: check that story and document still match, write the styles, then the
// paragraphs, whose inheritance rests on those styles, and serialize last.
std::string OpenDocumentText::Saved(const StoryHead&, const StoryContents& contents) {
    Parts& parts = *fParts;
    const odt::FlatStory story = odt::Flatten(contents);
    const odt::FlatStory& read = parts.read;
    // From here on styles and paragraphs are matched by position alone, so counts, names, parents
    // and each paragraph's style must be those that were read. Keep settings are not compared
    // here.
    bool same = story.paragraphs.size() == read.paragraphs.size() && story.styles.size() == read.styles.size();
    for (std::size_t index = 0; same && index < story.styles.size(); ++index) {
        same = story.styles[index].name == read.styles[index].name &&
               story.styles[index].basedOn == read.styles[index].basedOn;
    }
    for (std::size_t index = 0; same && index < story.paragraphs.size(); ++index) {
        same = story.paragraphs[index].style == read.paragraphs[index].style;
    }
    if (!same) {
        throw odt::PackageError(parts.package.FileName() +
                                ": the story's paragraphs and styles are no longer the document's; only keep settings "
                                "are written into it");
    }
    parts.writingStory = &story;
    // Values cached before this point came from the XML, not from the story now being saved.
    parts.inEffect.clear();
    // Takes the story out of Parts on every way out, exceptions included. It is declared after
    // `story` and so destroyed before it, which leaves no pointer to a dead local and no cached
    // value taken from it.
    struct Done {
        Parts& parts;
        ~Done() {
            parts.writingStory = nullptr;
            parts.inEffect.clear();
        }
    } done{parts};

    // Styles first, parents before children, so that each is compared with what its
    // parents say once they are written.
    std::vector<std::size_t> order;
    std::vector<bool> placed(parts.sheet.Elements().size(), false);
    // Puts an element's parent into the order before the element itself. With C on B on A and C
    // listed first, the order becomes A, B, C. The depth limit ends a chain longer than the number
    // of styles, which only a loop can make.
    std::function<void(std::size_t, std::size_t)> place = [&](std::size_t element, std::size_t depth) {
        if (placed[element] || depth > placed.size()) return;
        if (const auto parent = parts.sheet.Elements()[element].parent) place(*parent, depth + 1);
        // Checked again because the call for the parent may have placed this element meanwhile.
        if (!placed[element]) order.push_back(element);
        placed[element] = true;
    };
    for (const std::size_t element : parts.styleElements) place(element, 0);

    for (const std::size_t element : order) {
        const KeepValues& wanted = story.styles[parts.storyStyleOf.at(element)].keep;
        // What the attributes say now, read against parents that are already written.
        const KeepValues reads = parts.OwnOf(element);
        for (const KeepGroup group : odt::kKeepGroups) {
            // A group that already reads as wanted keeps its attributes untouched, and with them
            // values that were shown otherwise than the document holds them.
            if (OfGroup(group, reads) == OfGroup(group, wanted)) continue;
            // Made anew for each group, because the Declare before it may have changed what a
            // context holds.
            const odt::KeepContext context = parts.ContextOf(element, true);
            parts.Declare(element, group,
                          odt::WriteGroup(group, OfGroup(group, wanted),
                                          OfGroup(group, Merged(wanted, context.storyInherited)), context));
        }
    }

    // Each paragraph whose settings the document no longer says gets an automatic style of
    // its own, shared by the paragraphs that change alike.
    std::map<std::string, std::size_t> madeFor;
    const std::string styleNameAttr = parts.content.Bound(odt::Ns::kText, "style-name");
    for (std::size_t index = 0; index < story.paragraphs.size(); ++index) {
        const odt::FlatParagraph& paragraph = story.paragraphs[index];
        const auto automatic = parts.automaticOf[index];
        const auto style = parts.styleOf[index];
        // The style's settings as the story wants them, since writingStory is set.
        const KeepValues inherited = style ? parts.StoryInEffect(*style) : ParagraphDefaults();
        const KeepValues reads = automatic ? parts.OwnOf(*automatic) : KeepValues{};
        std::vector<KeepGroup> differ;
        for (const KeepGroup group : odt::kKeepGroups) {
            // A paragraph of no style carries every setting: only what takes effect counts.
            const bool alike = paragraph.style ? OfGroup(group, reads) == OfGroup(group, paragraph.keep)
                                               : OfGroup(group, Merged(reads, inherited)) ==
                                                     OfGroup(group, Merged(paragraph.keep, inherited));
            if (!alike) differ.push_back(group);
        }
        if (differ.empty()) continue;
        // Describes the starting point and the change. A paragraph without an automatic style
        // whose style is element 3 starts with "s4", one without any style with "s0"; a differing
        // group numbered 1 holding 1 and an unset value then adds "|1,1,-". Equal keys mean equal
        // results, so one new style serves them all.
        std::string key =
            (automatic ? "a" + parts.sheet.Elements()[*automatic].name : "s" + std::to_string(style ? *style + 1 : 0));
        for (const KeepGroup group : differ) {
            key += '|' + std::to_string(static_cast<int>(group));
            for (const KeepSetting setting : odt::SettingsOf(group)) {
                const auto& value = paragraph.keep[At(setting)];
                key += value ? ',' + std::to_string(*value) : std::string(",-");
            }
        }
        // The 0 only holds the place until AddAutomatic returns the new element's index.
        auto [made, isNew] = madeFor.try_emplace(key, 0);
        if (isNew) {
            made->second = parts.sheet.AddAutomatic(automatic, style);
            const odt::KeepContext context = parts.ContextOf(made->second, true);
            // Only the groups that differ are declared on the new style; the automatic style it is
            // made from is left alone, as other paragraphs may still use it.
            for (const KeepGroup group : differ) {
                parts.Declare(made->second, group,
                              odt::WriteGroup(group, OfGroup(group, paragraph.keep),
                                              OfGroup(group, Merged(paragraph.keep, inherited)), context));
            }
        }
        // A pugixml node is a handle, so setting an attribute through this copy changes content's
        // tree.
        pugi::xml_node node = parts.paragraphs[index];
        pugi::xml_attribute named = node.attribute(styleNameAttr.c_str());
        if (!named) named = node.append_attribute(styleNameAttr.c_str());
        named.set_value(parts.sheet.Elements()[made->second].name.c_str());
        // Lets the next save compare this paragraph with the style it has now.
        parts.automaticOf[index] = made->second;
    }

    // A part that did not change is left out and so copied with its compressed bytes; a save that
    // changes nothing replaces no entry.
    std::map<std::string, std::string> replaced;
    if (parts.sheet.ContentChanged()) replaced["content.xml"] = parts.content.Serialized();
    if (parts.sheet.StylesChanged()) replaced["styles.xml"] = parts.styles.Serialized();
    std::string saved = parts.package.Rewritten(replaced);
    return saved;
}

}  // namespace vellix
