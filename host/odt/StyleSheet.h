// The paragraph styles of an OpenDocument text, as its two XML parts hold them: the default
// style and the named (common) styles of styles.xml, the automatic styles of content.xml that
// paragraphs name, each with its parent and the keep attributes it declares, and the master
// pages that start odd and even pages. Changes are made in the parts' trees.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "odt/KeepMapping.h"
#include "odt/XmlPart.h"

namespace vellix::odt {

struct StyleElement {
    enum class Kind : std::uint8_t { kDefault, kCommon, kAutomatic } kind;
    XmlPart* part;
    pugi::xml_node node;
    std::string name;                   // style:name; empty for the default style
    std::string shownName;              // style:display-name, else style:name
    std::string parentName;             // style:parent-style-name as it stands
    std::optional<std::size_t> parent;  // the style it takes what it leaves from; the default style's root
    KeepAttrs declared;
};

class StyleSheet {
public:
    // Reads the styles and master pages of both parts; throws PackageError.
    StyleSheet(XmlPart& styles, XmlPart& content);

    std::vector<StyleElement>& Elements() { return fElements; }
    const std::vector<StyleElement>& Elements() const { return fElements; }
    std::optional<std::size_t> DefaultStyle() const { return fDefault; }
    // A named style by style:name, then an automatic one.
    std::optional<std::size_t> Common(std::string_view name) const;
    std::optional<std::size_t> Automatic(std::string_view name) const;

    // The attributes in effect at the element: its own over those along its parents.
    KeepAttrs InEffect(std::size_t element) const;
    // Those of its parent's chain; none above a root.
    KeepAttrs Inherited(std::size_t element) const;

    std::optional<PageUsage> UsageOf(std::string_view masterPage) const;
    // The master pages that start a right (odd) and a left (even) page, added where the
    // document has none.
    const std::string& RightMaster();
    const std::string& LeftMaster();

    // Declares the group's attributes `attrs` on the element (an absent one is removed).
    void Declare(std::size_t element, KeepGroup group, const KeepAttrs& attrs);
    // A new automatic style in content.xml, a copy of `from` or else a child of `parent`.
    std::size_t AddAutomatic(std::optional<std::size_t> from, std::optional<std::size_t> parent);

    bool StylesChanged() const { return fStylesChanged; }
    bool ContentChanged() const { return fContentChanged; }

private:
    struct Master {
        std::string name;
        std::optional<PageUsage> usage;
    };
    void ReadMasters();
    const std::string& MasterFor(PageUsage usage);
    void Changed(const XmlPart& part);

    XmlPart& fStyles;
    XmlPart& fContent;
    std::vector<StyleElement> fElements;
    // By style:name: documents name an automatic style for nearly every paragraph.
    std::unordered_map<std::string, std::size_t> fCommonByName;
    std::unordered_map<std::string, std::size_t> fAutomaticByName;
    std::optional<std::size_t> fDefault;
    std::vector<Master> fMasters;
    std::size_t fNextAutomatic = 1;
    bool fStylesChanged = false;
    bool fContentChanged = false;
};

}  // namespace vellix::odt
