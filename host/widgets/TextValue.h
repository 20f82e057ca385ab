// The text of a label, button or plain edit box (kTextValueIID). A change of text is
// broadcast as kControlValueChangedMsg under kTextValueIID.
#pragma once

#include "vx/IDtStream.h"
#include "vx/ImplementationOf.h"
#include "vx/widgets/IControlStates.h"

namespace vellix {

class TextValue final : public ImplementationOf<ITextValue> {
public:
    explicit TextValue(IDtUnknown* owner);

    void SetText(const DtString& text, bool16 invalidate, bool16 notify) override;
    const DtString& GetText() override { return fText; }
    // The stored form: one stored string.
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

private:
    DtString fText;
};

}  // namespace vellix
