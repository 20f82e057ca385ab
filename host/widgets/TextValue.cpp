/*
 * Keeps the text of a control and reports it only when it differs from the old one; reading it
 * from a stream broadcasts nothing.
 */
#include "widgets/TextValue.h"

#include "vx/FaultInjection.h"
#include "vx/IDtStream.h"
#include "vx/ids/VellixIDs.h"
#include "widgets/ControlNotification.h"

namespace vellix {

TextValue::TextValue(IDtUnknown* owner) : ImplementationOf(owner) {}

void TextValue::SetText(const DtString& text, bool16 invalidate, bool16 notify) {
    vx::FaultPoint("SetText");
    if (text == fText) return;
    fText = text;
    // Reported after storing, so whoever is told can read the new text.
    ReportControlChange(GetOwner(), invalidate, notify, kControlValueChangedMsg, {kTextValueIID});
}

void TextValue::ReadWrite(IDtStream* stream, std::uint32_t) { stream->XferStoredString(fText); }

}  // namespace vellix
