// An OpenDocument package: the zip archive, its entries and their XML. What is read whole
// must also save, with every setting changed, and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "odt/FlatStory.h"
#include "odt/OpenDocumentText.h"
#include "stories/StoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        OpenDocumentText document(std::string(reinterpret_cast<const char*>(data), size), "fuzzed.odt");
        odt::FlatStory story = odt::Flatten(document.Story().contents);
        for (odt::FlatParagraph& paragraph : story.paragraphs) {
            paragraph.keep[static_cast<std::size_t>(KeepSetting::kStart)] = 4;
            paragraph.keep[static_cast<std::size_t>(KeepSetting::kKeepWithNext)] = 3;
        }
        for (odt::FlatStyle& style : story.styles) style.keep[static_cast<std::size_t>(KeepSetting::kKeepFirst)] = 5;
        const StoryData edited = odt::Unflatten(document.Story(), story);
        // The same name: a document without a title takes its name from its file.
        const OpenDocumentText saved(document.Saved(edited, edited.contents), "fuzzed.odt");
        if (FormatStory(saved.Story()) != FormatStory(edited)) __builtin_trap();
    } catch (const StoryError&) {
    }
    return 0;
}
