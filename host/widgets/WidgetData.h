// Implementations of the widgets' stored data interfaces: each keeps its values, reads and
// writes them in the stored form of its view block, and has no other behaviour.
#pragma once

#include <array>
#include <cstdint>

#include "vx/IDtStream.h"
#include "vx/ImplementationOf.h"
#include "vx/widgets/IWidgetData.h"

namespace vellix {

// Stored form: 2 bytes.
class ButtonKind final : public ImplementationOf<IButtonKind> {
public:
    explicit ButtonKind(IDtUnknown* owner);
    void SetKind(std::uint16_t kind) override { fKind = kind; }
    std::uint16_t GetKind() override { return fKind; }
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

private:
    std::uint16_t fKind = kPlainButton;
};

// Stored form: 4 bytes.
class CancelButtonData final : public ImplementationOf<ICancelButtonData> {
public:
    explicit CancelButtonData(IDtUnknown* owner);
    void SetResultCode(std::uint32_t code) override { fResultCode = code; }
    std::uint32_t GetResultCode() override { return fResultCode; }
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

private:
    std::uint32_t fResultCode = 0;
};

// Stored form: maximum length (4), small and large step (two doubles), 6 reserved bytes.
class EditBoxData final : public ImplementationOf<IEditBoxData> {
public:
    explicit EditBoxData(IDtUnknown* owner);
    void SetMaxLength(std::uint32_t length) override { fMaxLength = length; }
    std::uint32_t GetMaxLength() override { return fMaxLength; }
    void SetSteps(double smallStep, double largeStep) override;
    double GetSmallStep() override { return fSmallStep; }
    double GetLargeStep() override { return fLargeStep; }
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

private:
    std::uint32_t fMaxLength = 0;
    double fSmallStep = 1.0;
    double fLargeStep = 10.0;
    std::array<std::uint8_t, 6> fReserved{};
};

// Stored form: the title widget's ID (4).
class GroupTitle final : public ImplementationOf<IGroupTitle> {
public:
    explicit GroupTitle(IDtUnknown* owner);
    void SetTitleWidget(WidgetID widget) override { fTitleWidget = widget; }
    WidgetID GetTitleWidget() override { return fTitleWidget; }
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

private:
    WidgetID fTitleWidget = 0;
};

// Stored form: the named control's widget ID (4).
class LabelTarget final : public ImplementationOf<ILabelTarget> {
public:
    explicit LabelTarget(IDtUnknown* owner);
    void SetTargetWidget(WidgetID widget) override { fTargetWidget = widget; }
    WidgetID GetTargetWidget() override { return fTargetWidget; }
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

private:
    WidgetID fTargetWidget = 0;
};

// Stored form: the file name as a stored string, then the line (4).
class SourceRecord final : public ImplementationOf<ISourceRecord> {
public:
    explicit SourceRecord(IDtUnknown* owner);
    DtString GetFileName() override { return fFileName; }
    std::uint32_t GetLine() override { return fLine; }
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

private:
    DtString fFileName;
    std::uint32_t fLine = 0;
};

}  // namespace vellix
