#include "resources/WidgetLayout.h"

#include <algorithm>
#include <vector>

#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {

using Kind = BlockPart::Kind;

struct TagLayout {
    InterfaceID tag;
    std::string_view name;
    std::vector<BlockPart> parts;  // the control data's class extra comes on top
};

const std::vector<TagLayout>& TagLayouts() {
    static const std::vector<TagLayout> layouts = {
        {kSourceRecordIID, "source record", {{Kind::kStoredString}, {Kind::kFixed, 4}}},
        {kControlViewIID, "control data", {{Kind::kFixed, kControlDataSize}}},
        {kTextValueIID, "text", {{Kind::kStoredString}}},
        {kCancelButtonDataIID, "cancel-button data", {{Kind::kFixed, 4}}},
        {kPanelChildrenIID, "child list", {{Kind::kChildList}}},
        {kButtonKindIID, "button kind", {{Kind::kFixed, 2}}},
        {kEditBoxDataIID, "edit-box data", {{Kind::kFixed, 4 + 2 * 8 + 6}}},
        {kGroupTitleIID, "group title", {{Kind::kFixed, 4}}},
        {kStringListIID, "entry list", {{Kind::kStoredStringList}}},
        {kNumericValidationIID, "range", {{Kind::kFixed, 4 + 2 * 8}}},
        {kLabelTargetIID, "label target", {{Kind::kFixed, 4}}},
    };
    return layouts;
}

struct ClassLayout {
    ClassID widgetClass;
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

const TagLayout* FindTag(InterfaceID tag) {
    const auto& layouts = TagLayouts();
    const auto found =
        std::find_if(layouts.begin(), layouts.end(), [&](const TagLayout& layout) { return layout.tag == tag; });
    return found == layouts.end() ? nullptr : &*found;
}

}  // namespace

std::span<const InterfaceID> BlocksOfClass(ClassID widgetClass, const ClassParents& parents) {
    const ClassLayout* layout = FindClass(widgetClass, parents);
    if (layout == nullptr) return {};
    return layout->blocks;
}

std::optional<BlockLayout> FindBlockLayout(ClassID widgetClass, InterfaceID tag, const ClassParents& parents) {
    const ClassLayout* classLayout = FindClass(widgetClass, parents);
    const TagLayout* tagLayout = FindTag(tag);
    if (classLayout == nullptr || tagLayout == nullptr ||
        std::find(classLayout->blocks.begin(), classLayout->blocks.end(), tag) == classLayout->blocks.end()) {
        return std::nullopt;
    }
    BlockLayout layout{tag, tagLayout->parts};
    if (tag == kControlViewIID && classLayout->controlDataExtra > 0) {
        layout.parts.push_back({Kind::kFixed, classLayout->controlDataExtra});
    }
    return layout;
}

std::string_view BlockName(InterfaceID tag) {
    const TagLayout* layout = FindTag(tag);
    return layout == nullptr ? std::string_view() : layout->name;
}

}  // namespace vellix
