// A layout for a terminal: pages one after another, the frames of a page one below the
// other, the columns of a frame side by side as boxes of their lines, each line after its
// paragraph's number; the lines a keep option left empty at a column's foot name the rule
// and the paragraph; then the rules that could not be met.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "composer/Composer.h"

namespace vellix::composer {

struct TextOptions {
    bool colour = false;  // terminal colour codes: a colour for each paragraph, broken rules in red
};

// Writes a layout to `out` a page at a time while it is composed; the rules broken, listed
// last, wait in a TextSpool.
class LayoutTextWriter final : public LayoutSink {
public:
    LayoutTextWriter(std::ostream& out, const TextOptions& options);
    ~LayoutTextWriter() override;

    void Begin(const Geometry& geometry, std::size_t paragraphs) override;
    void Take(LayoutPart& part) override;
    void End() override;

private:
    class Renderer;
    std::unique_ptr<Renderer> fRenderer;
};

// `layout` is one that Compose made; written to `out` a page at a time.
void WriteLayoutText(std::ostream& out, const Layout& layout, const TextOptions& options = {});
std::string RenderLayoutText(const Layout& layout, const TextOptions& options = {});

}  // namespace vellix::composer
