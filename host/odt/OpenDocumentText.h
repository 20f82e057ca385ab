// An OpenDocument text (.odt) opened as a story: its paragraphs, its paragraph styles with
// their parents, and their keep settings (KeepMapping.h), read through the story builder
// that reads story files. Saving writes the package back with only the keep attributes (and
// the automatic styles and master pages they need) changed in content.xml and styles.xml,
// and every other entry copied as it was. docs/opendocument.md tells the mapping.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stories/StoryData.h"

namespace vellix {

// Whether a file's bytes are a zip package, which the story files' JSON never is.
bool IsZipPackage(std::string_view bytes);

class OpenDocumentText {
public:
    // Reads and checks the package; throws StoryError naming the file, the entry and the
    // line.
    OpenDocumentText(std::string bytes, const std::string& fileName);
    ~OpenDocumentText();
    OpenDocumentText(const OpenDocumentText&) = delete;
    OpenDocumentText& operator=(const OpenDocumentText&) = delete;

    // The story as the document holds it. Its name is the document's title, else `fileName`'s
    // stem.
    const StoryData& Story() const;
    // One line for each kind of setting that Vellix shows otherwise than the document holds
    // it; such settings are written back as they were unless the story changes them.
    const std::vector<std::string>& Notes() const;

    // The package with the keep settings of the story, which has this document's
    // paragraphs and styles; throws StoryError.
    std::string Saved(const StoryHead& head, const StoryContents& contents);

private:
    struct Parts;
    std::unique_ptr<Parts> fParts;
};

// A new package holding the story: its paragraphs, styles and settings.
std::string NewOpenDocumentText(const StoryHead& head, const StoryContents& contents);

}  // namespace vellix
