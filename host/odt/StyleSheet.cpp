/*
 * Reads the paragraph styles of both parts into one flat list, fElements, whose entries refer to
 * each other by index. The constructor works in passes that build on one another: the elements,
 * the name maps, the parents found through those maps, the next automatic number and then the
 * master pages. Inherited values are not stored but walked anew at each call, so a change to a
 * parent shows at once in its children. Edits alter a part's tree and the matching entry together
 * and set that part's changed flag. Both parts are held by reference and must outlive the sheet.
 */
#include "odt/StyleSheet.h"

#include <charconv>
#include <unordered_set>

#include "odt/OdtPackage.h"

namespace vellix::odt {
namespace {

constexpr std::size_t At(KeepAttr attr) { return static_cast<std::size_t>(attr); }

// An empty name is what XmlPart::Name gives for a namespace the root does not bind; the null node
// returned then makes loops over such children run zero times.
pugi::xml_node Child(pugi::xml_node parent, const std::string& name) {
    return name.empty() ? pugi::xml_node() : parent.child(name.c_str());
}

// A missing attribute, an empty one and an unbound namespace all give the same empty string, so
// callers cannot tell them apart.
std::string AttributeText(pugi::xml_node node, const std::string& name) {
    return name.empty() ? std::string() : std::string(node.attribute(name.c_str()).as_string());
}

// An absent attribute leaves its entry unset, which lets the parents' value through, while one
// present with an empty value counts as declared. Without paragraph-properties the node is null
// and pugixml reports its attributes as absent, so only those on the style element itself are
// found.
KeepAttrs DeclaredAttrs(const XmlPart& part, pugi::xml_node style) {
    KeepAttrs declared;
    const pugi::xml_node properties = Child(style, part.Name(Ns::kStyle, "paragraph-properties"));
    for (std::size_t at = 0; at < kKeepAttrCount; ++at) {
        const KeepAttrInfo& info = InfoOf(static_cast<KeepAttr>(at));
        const std::string name = part.Name(info.ns, info.local);
        if (name.empty()) continue;
        const pugi::xml_node holder = info.onStyleElement ? style : properties;
        if (const pugi::xml_attribute attribute = holder.attribute(name.c_str())) declared[at] = attribute.value();
    }
    return declared;
}

}  // namespace

StyleSheet::StyleSheet(XmlPart& styles, XmlPart& content) : fStyles(styles), fContent(content) {
    auto add = [&](XmlPart& part, pugi::xml_node node, StyleElement::Kind kind) {
        StyleElement element{kind, &part, node, {}, {}, {}, {}, DeclaredAttrs(part, node)};
        if (kind != StyleElement::Kind::kDefault) {
            element.name = AttributeText(node, part.Name(Ns::kStyle, "name"));
            element.shownName = AttributeText(node, part.Name(Ns::kStyle, "display-name"));
            if (element.shownName.empty()) element.shownName = element.name;
            element.parentName = AttributeText(node, part.Name(Ns::kStyle, "parent-style-name"));
            if (element.name.empty()) throw PackageError(part.Where(node) + ": a paragraph style without a style:name");
        }
        fElements.push_back(std::move(element));
    };
    // Paragraph styles of a list of styles, each kind in the order of the document.
    auto addFrom = [&](XmlPart& part, pugi::xml_node list, const std::string& elementName, StyleElement::Kind kind) {
        const std::string family = part.Name(Ns::kStyle, "family");
        for (pugi::xml_node node = Child(list, elementName); node; node = node.next_sibling(elementName.c_str())) {
            // The same element also serves text, table and other families, told apart by
            // style:family; styles of those get no index here.
            if (AttributeText(node, family) == "paragraph") add(part, node, kind);
        }
    };
    const pugi::xml_node common = Child(styles.Root(), styles.Name(Ns::kOffice, "styles"));
    addFrom(styles, common, styles.Name(Ns::kStyle, "default-style"), StyleElement::Kind::kDefault);
    // So far the list holds nothing but default styles, so this keeps the first and drops repeats.
    // It has to come before the common styles are added, and it fixes the default style at index
    // 0.
    if (fElements.size() > 1) fElements.resize(1);
    if (!fElements.empty()) fDefault = 0;
    addFrom(styles, common, styles.Name(Ns::kStyle, "style"), StyleElement::Kind::kCommon);
    addFrom(content, Child(content.Root(), content.Name(Ns::kOffice, "automatic-styles")),
            content.Name(Ns::kStyle, "style"), StyleElement::Kind::kAutomatic);
    // The first of a name counts, as a reader that searches the styles in order finds it.
    for (std::size_t index = 0; index < fElements.size(); ++index) {
        const StyleElement& element = fElements[index];
        // try_emplace leaves an existing entry alone: with common styles of one name at indexes 3
        // and 7 the map gives 3, and the one at 7 stays in fElements but is not found by name.
        if (element.kind == StyleElement::Kind::kCommon) fCommonByName.try_emplace(element.name, index);
        if (element.kind == StyleElement::Kind::kAutomatic) fAutomaticByName.try_emplace(element.name, index);
    }
    // A pass of its own, because a style may name a parent that stands further down, which only
    // the finished map can find.
    for (StyleElement& element : fElements) {
        if (element.kind == StyleElement::Kind::kDefault) continue;
        // Automatic styles are children of named ones; a parent that names no style is
        // left to the story's check of style names, which refuses it.
        element.parent = element.parentName.empty() ? fDefault : Common(element.parentName);
    }
    for (const StyleElement& element : fElements) {
        if (element.kind != StyleElement::Kind::kAutomatic) continue;
        const std::string_view name = element.name;
        // New automatic styles are numbered on from the producer's P1, P2, ...
        std::size_t number = 0;
        if (name.size() < 2 || name[0] != 'P') continue;
        // All that follows the P must be digits: P12 makes the next number at least 13, while P12a
        // stops before its end and is passed over. The upper bound keeps number + 1 from
        // overflowing, even with a 32-bit size_t. AddAutomatic still checks each new name against
        // those passed over here.
        const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
        if (error == std::errc() && end == name.data() + name.size() && number < 1'000'000'000)
            fNextAutomatic = std::max(fNextAutomatic, number + 1);
    }
    ReadMasters();
}

std::optional<std::size_t> StyleSheet::Common(std::string_view name) const {
    const auto found = fCommonByName.find(std::string(name));
    return found == fCommonByName.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

std::optional<std::size_t> StyleSheet::Automatic(std::string_view name) const {
    const auto found = fAutomaticByName.find(std::string(name));
    return found == fAutomaticByName.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

// Goes from the parent outward and fills only entries still unset, so the nearest ancestor that
// declares an attribute wins. The element's own declarations are not looked at.
KeepAttrs StyleSheet::Inherited(std::size_t element) const {
    KeepAttrs inherited;
    // A chain longer than the styles has come back to a style it passed, which the story's
    // check refuses; meanwhile the walk ends.
    std::size_t steps = 0;
    // A chain without a loop has fewer ancestors than there are styles, so the limit never cuts
    // one short. Two styles that name each other are both seen before the walk ends.
    for (auto along = fElements[element].parent; along && steps < fElements.size(); along = fElements[*along].parent) {
        for (std::size_t at = 0; at < kKeepAttrCount; ++at) {
            if (!inherited[at]) inherited[at] = fElements[*along].declared[at];
        }
        ++steps;
    }
    return inherited;
}

KeepAttrs StyleSheet::InEffect(std::size_t element) const {
    KeepAttrs inEffect = Inherited(element);
    for (std::size_t at = 0; at < kKeepAttrCount; ++at) {
        if (fElements[element].declared[at]) inEffect[at] = fElements[element].declared[at];
    }
    return inEffect;
}

void StyleSheet::ReadMasters() {
    const XmlPart& part = fStyles;
    const std::string layoutName = part.Name(Ns::kStyle, "page-layout");
    const std::string name = part.Name(Ns::kStyle, "name");
    const pugi::xml_node automatic = Child(part.Root(), part.Name(Ns::kOffice, "automatic-styles"));
    const pugi::xml_node masters = Child(part.Root(), part.Name(Ns::kOffice, "master-styles"));
    const std::string masterName = part.Name(Ns::kStyle, "master-page");
    for (pugi::xml_node master = Child(masters, masterName); master; master = master.next_sibling(masterName.c_str())) {
        Master found{AttributeText(master, name), std::nullopt};
        const std::string layout = AttributeText(master, part.Name(Ns::kStyle, "page-layout-name"));
        for (pugi::xml_node page = Child(automatic, layoutName); page; page = page.next_sibling(layoutName.c_str())) {
            // The loop does not stop at a match, so of two layouts with one name the last decides.
            // Where none matches, the usage stays unset, which is not the same as kAll.
            if (AttributeText(page, name) != layout) continue;
            const std::string usage = AttributeText(page, part.Name(Ns::kStyle, "page-usage"));
            found.usage = usage == "right" ? PageUsage::kRight : usage == "left" ? PageUsage::kLeft : PageUsage::kAll;
        }
        fMasters.push_back(std::move(found));
    }
}

// Unset both for a name that no master page bears and for a master page whose layout was not
// found.
std::optional<PageUsage> StyleSheet::UsageOf(std::string_view masterPage) const {
    for (const Master& master : fMasters) {
        if (master.name == masterPage) return master.usage;
    }
    return std::nullopt;
}

// The reference points into fMasters and holds until a master page is added, so a caller that
// needs both names copies the first before asking for the second.
const std::string& StyleSheet::RightMaster() { return MasterFor(PageUsage::kRight); }
const std::string& StyleSheet::LeftMaster() { return MasterFor(PageUsage::kLeft); }

// A master page added by an earlier call is found again by this search, so there is at most one
// addition for each usage. Pages whose usage is kAll or unset do not match.
const std::string& StyleSheet::MasterFor(PageUsage usage) {
    for (const Master& master : fMasters) {
        if (master.usage == usage) return master.name;
    }
    // A page layout of that usage, copied from the first master page's where there is one,
    // and a master page on it that goes on with the first master page.
    XmlPart& part = fStyles;
    const std::string name = part.Bound(Ns::kStyle, "name");
    pugi::xml_node root = part.Root();
    const std::string automaticName = part.Bound(Ns::kOffice, "automatic-styles");
    const std::string mastersName = part.Bound(Ns::kOffice, "master-styles");
    pugi::xml_node automatic = root.child(automaticName.c_str());
    if (!automatic) automatic = root.insert_child_before(automaticName.c_str(), root.child(mastersName.c_str()));
    pugi::xml_node masters = root.child(mastersName.c_str());
    if (!masters) masters = root.append_child(mastersName.c_str());
    const std::string layoutElement = part.Bound(Ns::kStyle, "page-layout");
    const std::string layoutNameAttr = part.Bound(Ns::kStyle, "page-layout-name");
    // Fetched before the new master page is appended, so it is the document's own first one or
    // null, never the new page itself.
    const pugi::xml_node firstMaster = masters.child(part.Bound(Ns::kStyle, "master-page").c_str());
    pugi::xml_node layout;
    if (firstMaster) {
        const std::string firstLayout = firstMaster.attribute(layoutNameAttr.c_str()).as_string();
        for (pugi::xml_node page = automatic.child(layoutElement.c_str()); page;
             page = page.next_sibling(layoutElement.c_str())) {
            if (firstLayout == page.attribute(name.c_str()).as_string()) layout = automatic.append_copy(page);
        }
    }
    if (!layout) layout = automatic.append_child(layoutElement.c_str());
    std::unordered_set<std::string> taken;
    for (pugi::xml_node node : automatic.children()) taken.insert(node.attribute(name.c_str()).as_string());
    for (pugi::xml_node node : masters.children()) taken.insert(node.attribute(name.c_str()).as_string());
    // Layouts and master pages share one set of names, so a new name clashes with neither. With
    // Right_20_Page taken, the next candidate is Right_20_Page2.
    auto unique = [&](std::string base) {
        std::string candidate = base;
        for (int number = 2; taken.contains(candidate); ++number) candidate = base + std::to_string(number);
        taken.insert(candidate);
        return candidate;
    };
    const bool right = usage == PageUsage::kRight;
    const std::string layoutName = unique(right ? "VellixRightLayout" : "VellixLeftLayout");
    layout.remove_attribute(name.c_str());
    layout.prepend_attribute(name.c_str()) = layoutName.c_str();
    const std::string usageName = part.Bound(Ns::kStyle, "page-usage");
    layout.remove_attribute(usageName.c_str());
    layout.append_attribute(usageName.c_str()) = right ? "right" : "left";
    pugi::xml_node master = masters.append_child(part.Bound(Ns::kStyle, "master-page").c_str());
    const std::string masterName = unique(right ? "Right_20_Page" : "Left_20_Page");
    master.append_attribute(name.c_str()) = masterName.c_str();
    master.append_attribute(part.Bound(Ns::kStyle, "display-name").c_str()) = right ? "Right Page" : "Left Page";
    master.append_attribute(layoutNameAttr.c_str()) = layoutName.c_str();
    // Without a next style, OpenDocument keeps the following pages on the same master page, and
    // the one-sided layout would go on past the page it was made for.
    if (firstMaster) {
        master.append_attribute(part.Bound(Ns::kStyle, "next-style-name").c_str()) =
            firstMaster.attribute(name.c_str()).as_string();
    }
    fStylesChanged = true;
    fMasters.push_back(Master{masterName, usage});
    return fMasters.back().name;
}

void StyleSheet::Changed(const XmlPart& part) {
    if (&part == &fStyles) fStylesChanged = true;
    if (&part == &fContent) fContentChanged = true;
}

// Touches only the attributes of the group; other entries of `attrs` are ignored. Values already
// declared are skipped, so a call that alters nothing leaves the changed flags alone. Inherited
// values are not consulted: one equal to the parent's is still written out.
void StyleSheet::Declare(std::size_t index, KeepGroup group, const KeepAttrs& attrs) {
    StyleElement& element = fElements[index];
    XmlPart& part = *element.part;
    const std::string propertiesName = part.Bound(Ns::kStyle, "paragraph-properties");
    pugi::xml_node properties = element.node.child(propertiesName.c_str());
    for (const KeepAttr attr : AttrsOf(group)) {
        const KeepAttrInfo& info = InfoOf(attr);
        const auto& value = attrs[At(attr)];
        if (value == element.declared[At(attr)]) continue;
        if (!value) {
            const std::string name = part.Name(info.ns, info.local);
            (info.onStyleElement ? element.node : properties).remove_attribute(name.c_str());
        } else {
            // The properties element is made only when an attribute needs it, and goes first so
            // that it precedes children such as style:text-properties, as the schema orders them.
            if (!info.onStyleElement && !properties) properties = element.node.prepend_child(propertiesName.c_str());
            pugi::xml_node holder = info.onStyleElement ? element.node : properties;
            const std::string name = part.Bound(info.ns, info.local);
            pugi::xml_attribute attribute = holder.attribute(name.c_str());
            if (!attribute) attribute = holder.append_attribute(name.c_str());
            attribute.set_value(value->c_str());
        }
        element.declared[At(attr)] = value;
        Changed(part);
    }
}

// `from` has to be an automatic style of content.xml, because the copy is inserted beside it in
// that list. `parent` is recorded as given even for a copy, so it should be the parent `from` has,
// or Inherited would disagree with the tree. The list may move when it grows: references to
// elements end here, while indexes stay good.
std::size_t StyleSheet::AddAutomatic(std::optional<std::size_t> from, std::optional<std::size_t> parent) {
    XmlPart& part = fContent;
    pugi::xml_node root = part.Root();
    const std::string listName = part.Bound(Ns::kOffice, "automatic-styles");
    pugi::xml_node list = root.child(listName.c_str());
    // The OpenDocument schema has the automatic styles in front of office:body.
    if (!list) list = root.insert_child_before(listName.c_str(), root.child(part.Bound(Ns::kOffice, "body").c_str()));
    const std::string name = part.Bound(Ns::kStyle, "name");
    std::string newName;
    do {
        // After a document with P1 to P3 the first new name is P4. Common names are checked as
        // well, so that a paragraph's style name cannot stand for two styles.
        newName = "P" + std::to_string(fNextAutomatic++);
    } while (Automatic(newName) || Common(newName));
    StyleElement element{StyleElement::Kind::kAutomatic, &part, {}, newName, newName, {}, parent, {}};
    if (from) {
        // Copying the whole node brings along the formatting this class does not model; only the
        // name differs from the source.
        element.node = list.insert_copy_after(fElements[*from].node, fElements[*from].node);
        element.node.attribute(name.c_str()).set_value(newName.c_str());
        element.parentName = fElements[*from].parentName;
        element.declared = fElements[*from].declared;
    } else {
        element.node = list.append_child(part.Bound(Ns::kStyle, "style").c_str());
        element.node.append_attribute(name.c_str()) = newName.c_str();
        element.node.append_attribute(part.Bound(Ns::kStyle, "family").c_str()) = "paragraph";
        // The default style has no name to refer to; a child of it goes without a parent name,
        // which the constructor reads back as the same parent.
        if (parent && fElements[*parent].kind == StyleElement::Kind::kCommon) {
            element.parentName = fElements[*parent].name;
            element.node.append_attribute(part.Bound(Ns::kStyle, "parent-style-name").c_str()) =
                element.parentName.c_str();
        }
    }
    fAutomaticByName.try_emplace(newName, fElements.size());
    fElements.push_back(std::move(element));
    fContentChanged = true;
    return fElements.size() - 1;
}

}  // namespace vellix::odt
