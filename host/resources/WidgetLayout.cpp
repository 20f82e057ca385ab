/*
 * Tells where a widget's blocks end by joining two tables: the one here, which gives a class its
 * blocks in stored order and any extra control data, and the format layer's, which gives the parts
 * of a block by its tag. Both lookups by class go through FindClass, which climbs from a plug-in's
 * class to the nearest ancestor in the table. An unknown class or tag gives an empty answer, not
 * an error.
 */
#include "resources/WidgetLayout.h"

#include <algorithm>
#include <vector>

#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {

using Kind = BlockPart::Kind;

struct ClassLayout {
    ClassID widgetClass;
    // Bytes this class adds to its control data, 0 for none; FindBlockLayout appends them as one
    // fixed part.
    std::size_t controlDataExtra;
    std::vector<InterfaceID> blocks;
};

const std::vector<ClassLayout>& ClassLayouts() {
    static const std::vector<ClassLayout> layouts = {
        {kScrivelDialogBoss, 0, {kSourceRecordIID, kControlViewIID, kTextValueIID, kPanelChildrenIID}},
        {kAttributePanelWidgetBoss, 0, {kSourceRecordIID, kControlViewIID, kTextValueIID, kPanelChildrenIID}},
        {kPanelWidgetBoss, 0, {kControlViewIID, kPanelChildrenIID}},
        {kButtonWidgetBoss, 0, {kControlViewIID, kButtonKindIID, kTextValueIID}},
        {kCancelButtonWidgetBoss, 0, {kControlViewIID, kButtonKindIID, kTextValueIID, kCancelButtonDataIID}},
        {kCheckBoxWidgetBoss, 0, {kControlViewIID, kTextValueIID}},
        {kRadioButtonWidgetBoss, 0, {kControlViewIID, kTextValueIID}},
        // Eight bytes of its own.
        {kTitleCheckBoxWidgetBoss, 8, {kControlViewIID, kTextValueIID}},
        // Text alignment.
        {kStaticTextWidgetBoss, 2, {kControlViewIID, kTextValueIID, kLabelTargetIID}},
        {kNumericEditBoxWidgetBoss, 0, {kControlViewIID, kEditBoxDataIID, kNumericValidationIID, kTextValueIID}},
        {kGroupPanelWidgetBoss, 0, {kControlViewIID, kGroupTitleIID, kPanelChildrenIID}},
        // One double.
        {kGroupTitleWidgetBoss, 8, {kControlViewIID, kTextValueIID, kPanelChildrenIID}},
        {kDropDownListWidgetBoss, 0, {kControlViewIID, kStringListIID}},
    };
    return layouts;
}

// Far deeper than any real class chain; keeps a cycle of parents from looping.
constexpr int kMaxClassDepth = 16;

// Tries the class itself, then one parent after another, so the nearest known class wins. Null
// when `parents` is empty, when a parent is 0, or when 16 classes have been tried without a match.
const ClassLayout* FindClass(ClassID widgetClass, const ClassParents& parents) {
    const auto& layouts = ClassLayouts();
    for (int depth = 0; widgetClass != 0 && depth < kMaxClassDepth; ++depth) {
        const auto found = std::find_if(layouts.begin(), layouts.end(),
                                        [&](const ClassLayout& layout) { return layout.widgetClass == widgetClass; });
        if (found != layouts.end()) return &*found;
        if (!parents) return nullptr;
        widgetClass = parents(widgetClass);
    }
    return nullptr;
}

}  // namespace

std::span<const InterfaceID> BlocksOfClass(ClassID widgetClass, const ClassParents& parents) {
    const ClassLayout* layout = FindClass(widgetClass, parents);
    if (layout == nullptr) return {};
    // Views the static table's own vector, so the span stays valid after the call.
    return layout->blocks;
}

std::optional<BlockLayout> FindBlockLayout(ClassID widgetClass, InterfaceID tag, const ClassParents& parents) {
    const ClassLayout* classLayout = FindClass(widgetClass, parents);
    const vx::formats::ViewBlock* tagLayout = vx::formats::FindViewBlock(tag);
    if (classLayout == nullptr || tagLayout == nullptr ||
        std::find(classLayout->blocks.begin(), classLayout->blocks.end(), tag) == classLayout->blocks.end()) {
        return std::nullopt;
    }
    // The parts are copied, so the class's extra goes into this answer and not into the shared
    // table. For kTitleCheckBoxWidgetBoss, a block marked classExtra gains a last fixed part of 8
    // bytes.
    BlockLayout layout{tag, tagLayout->parts};
    if (tagLayout->classExtra && classLayout->controlDataExtra > 0) {
        layout.parts.push_back({Kind::kFixed, classLayout->controlDataExtra});
    }
    return layout;
}

std::string_view BlockName(InterfaceID tag) {
    const vx::formats::ViewBlock* layout = vx::formats::FindViewBlock(tag);
    return layout == nullptr ? std::string_view() : layout->name;
}

}  // namespace vellix
