// The control views of widget classes whose control data carries extra bytes after the
// common fields.
#pragma once

#include <array>
#include <cstdint>

#include "vx/widgets/CControlView.h"

namespace vellix {

// A label: how its text is aligned in its frame.
class StaticTextView final : public CControlView {
public:
    enum Alignment : std::int16_t { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

    explicit StaticTextView(IDtUnknown* owner);
    void ReadWrite(IDtStream* stream, ImplementationID implementation) override;
    std::int16_t GetAlignment() const { return fAlignment; }

private:
    std::int16_t fAlignment = kAlignLeft;
};

// The title of a group box, a panel that straddles the box's top edge: how far its
// content stands in from its own left edge.
class GroupTitleView final : public PanelView {
public:
    explicit GroupTitleView(IDtUnknown* owner);
    void ReadWrite(IDtStream* stream, ImplementationID implementation) override;
    double GetTitleInset() const { return fTitleInset; }

private:
    double fTitleInset = 0;
};

// A check box that titles a group box: eight bytes of title style, kept as stored.
class TitleCheckBoxView final : public CControlView {
public:
    explicit TitleCheckBoxView(IDtUnknown* owner);
    void ReadWrite(IDtStream* stream, ImplementationID implementation) override;
    const std::array<std::uint8_t, 8>& GetTitleStyle() const { return fTitleStyle; }

private:
    std::array<std::uint8_t, 8> fTitleStyle{};
};

}  // namespace vellix
