// Vellix's reading and writing of the selection's values in one pass
// (kTextSelectionValuesImpl under kTextSelectionValuesIID on the application object), over
// the story's columns and the selection's ranges. What it gathers it keeps until the
// selection or the story changes, so that the observers of a panel, each asking in turn
// during one show, share one pass.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "text/KeepColumns.h"
#include "vx/ImplementationOf.h"
#include "vx/text/ITextSelectionValues.h"

namespace vellix {

class Document;
class TextSelection;

class TextSelectionValues final : public ImplementationOf<ITextSelectionValues> {
public:
    explicit TextSelectionValues(IDtUnknown* owner);

    std::int32_t GatherDistinctValues(const ClassID& attributeClass, std::int32_t* values,
                                      std::int32_t capacity) override;
    void SetOnEveryItem(const ClassID& attributeClass, std::int32_t value) override;
    void SetWhereDifferent(const ClassID& attributeClass, std::int32_t value) override;

private:
    // What the selection and story were when the values were gathered.
    struct Gathered {
        std::uint64_t selectionChanges = 0;
        std::uint64_t storyRevision = 0;
        std::array<std::optional<std::vector<std::int32_t>>, KeepColumns::kSettings> values;
    };

    TextSelection* Selection() const;
    // Writes the value as SetAttribute does on the selected style, or on the selected
    // paragraphs' ranges through `fill`.
    template <typename Fill>
    void SetOnItems(ClassID attributeClass, std::int32_t value, bool whereDifferent, Fill fill);
    const std::vector<std::int32_t>& DistinctValues(TextSelection& selection, std::size_t place);

    Gathered fGathered;
    // Empty between gathers.
    std::unique_ptr<SeenValues> fSeen = std::make_unique<SeenValues>();
};

}  // namespace vellix
