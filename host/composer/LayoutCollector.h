// Gathers the parts of a layout, as they are given, into one Layout.
#pragma once

#include <vector>

#include "composer/Composer.h"

namespace vellix::composer {

class LayoutCollector final : public LayoutSink {
public:
    // With `copyLines`, the lines of each part are copied; without, they come to TakeLayout
    // from a flow that keeps them.
    explicit LayoutCollector(bool copyLines) : fCopyLines(copyLines) {}

    void Begin(const Geometry& geometry, std::size_t paragraphs) override;
    void Take(LayoutPart& part) override;
    void End() override {}

    Layout TakeLayout() { return std::move(fLayout); }
    Layout TakeLayout(std::vector<PlacedLine> lines);

private:
    bool fCopyLines;
    Layout fLayout;
};

}  // namespace vellix::composer
