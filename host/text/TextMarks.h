// Vellix's marks of the current document (kTextMarksImpl under kTextMarksIID on the
// application object): a mark of the story is its revision, from which its journal keeps
// every edit (and starts recording, where it had not); taking back to a mark writes back
// what the journal says those edits replaced. A mark of the selection counts the times
// other items were selected.
#pragma once

#include <cstdint>

#include "vx/ImplementationOf.h"
#include "vx/text/ITextMarks.h"

namespace vellix {

class Story;
class TextSelection;

class TextMarks final : public ImplementationOf<ITextMarks> {
public:
    explicit TextMarks(IDtUnknown* owner);

    std::uint64_t MarkStory() override;
    bool16 TakeBackTo(std::uint64_t mark) override;
    std::uint64_t MarkSelection() override;

private:
    TextSelection* Selection() const;
    // The current story, or null.
    Story* CurrentStory() const;

    std::uint64_t fMarkedDocument = 0;  // the selection's count of document changes at the last mark
};

}  // namespace vellix
