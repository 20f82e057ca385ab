/*
 * Moves small widget settings between their fields and a stream. One ReadWrite serves both
 * directions: the Xfer calls take a field or a local by reference and either write it or fill it,
 * so the order of the calls is the stored layout.
 */
#include "widgets/WidgetData.h"

namespace vellix {

ButtonKind::ButtonKind(IDtUnknown* owner) : ImplementationOf(owner) {}

void ButtonKind::ReadWrite(IDtStream* stream, std::uint32_t) {
    // The stream call takes a signed value. The casts keep the 16 bits, so a kind of 40000 travels
    // as -25536 and comes back as 40000.
    auto stored = static_cast<std::int16_t>(fKind);
    stream->XferInt16(stored);
    fKind = static_cast<std::uint16_t>(stored);
}

CancelButtonData::CancelButtonData(IDtUnknown* owner) : ImplementationOf(owner) {}

void CancelButtonData::ReadWrite(IDtStream* stream, std::uint32_t) { stream->XferUInt32(fResultCode); }

EditBoxData::EditBoxData(IDtUnknown* owner) : ImplementationOf(owner) {}

void EditBoxData::SetSteps(double smallStep, double largeStep) {
    fSmallStep = smallStep;
    fLargeStep = largeStep;
}

void EditBoxData::ReadWrite(IDtStream* stream, std::uint32_t) {
    // The transfer works on copies: a stream that throws midway, say at the large step, leaves the
    // four fields as they were instead of half read.
    std::uint32_t maxLength = fMaxLength;
    double smallStep = fSmallStep;
    double largeStep = fLargeStep;
    std::array<std::uint8_t, 6> reserved = fReserved;
    stream->XferUInt32(maxLength);
    stream->XferDouble(smallStep);
    stream->XferDouble(largeStep);
    stream->XferBytes(reserved.data(), reserved.size());
    fMaxLength = maxLength;
    fSmallStep = smallStep;
    fLargeStep = largeStep;
    fReserved = reserved;
}

GroupTitle::GroupTitle(IDtUnknown* owner) : ImplementationOf(owner) {}

void GroupTitle::ReadWrite(IDtStream* stream, std::uint32_t) { stream->XferUInt32(fTitleWidget); }

LabelTarget::LabelTarget(IDtUnknown* owner) : ImplementationOf(owner) {}

void LabelTarget::ReadWrite(IDtStream* stream, std::uint32_t) { stream->XferUInt32(fTargetWidget); }

SourceRecord::SourceRecord(IDtUnknown* owner) : ImplementationOf(owner) {}

void SourceRecord::ReadWrite(IDtStream* stream, std::uint32_t) {
    DtString fileName = fFileName;
    std::uint32_t line = fLine;
    stream->XferStoredString(fileName);
    stream->XferUInt32(line);
    fFileName = fileName;
    fLine = line;
}

}  // namespace vellix
