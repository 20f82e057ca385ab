/*
 * Transfers the common control view fields and then the extra ones of each class, in stored order.
 */
#include "widgets/ControlViews.h"

namespace vellix {

StaticTextView::StaticTextView(IDtUnknown* owner) : CControlView(owner) {}

void StaticTextView::ReadWrite(IDtStream* stream, ImplementationID implementation) {
    // The stream is sequential, so the base call must come first, or the alignment would be taken
    // from the common fields.
    CControlView::ReadWrite(stream, implementation);
    stream->XferInt16(fAlignment);
}

GroupTitleView::GroupTitleView(IDtUnknown* owner) : PanelView(owner) {}

void GroupTitleView::ReadWrite(IDtStream* stream, ImplementationID implementation) {
    CControlView::ReadWrite(stream, implementation);
    stream->XferDouble(fTitleInset);
}

TitleCheckBoxView::TitleCheckBoxView(IDtUnknown* owner) : CControlView(owner) {}

void TitleCheckBoxView::ReadWrite(IDtStream* stream, ImplementationID implementation) {
    CControlView::ReadWrite(stream, implementation);
    stream->XferBytes(fTitleStyle.data(), fTitleStyle.size());
}

}  // namespace vellix
