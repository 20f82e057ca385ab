// Vellix and the plug-ins call each other through tables of operations, so each
// interface's order of operations is part of its binary interface.
#include <gtest/gtest.h>

#include <type_traits>

#include "support/VirtualSlot.h"
#include "vx/CObserver.h"
#include "vx/CStringRegister.h"
#include "vx/HostPlugIn.h"
#include "vx/IImplementationRegistry.h"
#include "vx/IPanelContext.h"
#include "vx/ISysFileData.h"
#include "vx/WBaseResourceAccess.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/scrivel/IAttributeTarget.h"
#include "vx/scrivel/IViewCreatorData.h"
#include "vx/text/IAttrValues.h"
#include "vx/widgets/CControlView.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IPanelMenuData.h"
#include "vx/widgets/IWidgetParent.h"

using vxtest::AfterDestructor;
using vxtest::VirtualSlot;

namespace {
// A plug-in object's own operation comes after every slot of Vellix's class.
class PlugInWithAnOperationOfItsOwn : public HostPlugIn {
public:
    // Pure virtual, because the test needs just the member's address and creates no object of this
    // class.
    virtual void OwnOperation() = 0;
};
}  // namespace

// Slots count from 0, so seven operations fill slots 0 to 6. HostPlugIn does not begin with the
// three IDtUnknown operations: SetApplication itself stands at slot 0.
TEST(SlotOrder, PlugInObjectHasSevenOperationsThenItsDestructor) {
    EXPECT_EQ(VirtualSlot(&HostPlugIn::SetApplication), 0u);
    EXPECT_EQ(VirtualSlot(&HostPlugIn::ClearApplication), 1u);
    EXPECT_EQ(VirtualSlot(&HostPlugIn::QueryA), 2u);
    EXPECT_EQ(VirtualSlot(&HostPlugIn::QueryB), 3u);
    EXPECT_EQ(VirtualSlot(&HostPlugIn::Notify), 4u);
    EXPECT_EQ(VirtualSlot(&HostPlugIn::GetResourceFilePath), 5u);
    EXPECT_EQ(VirtualSlot(&HostPlugIn::RegisterImplementations), 6u);
    // The destructor is slot 7, the last: the first operation of a subclass follows it.
    static_assert(std::has_virtual_destructor_v<HostPlugIn>);
    // The 8 counts the destructor as one entry: 7 for the destructor, 8 for what follows. The
    // Itanium C++ ABI gives a virtual destructor two entries and Microsoft's gives it one, so
    // slots behind a destructor go through AfterDestructor while those before it are plain
    // numbers.
    EXPECT_EQ(VirtualSlot(&PlugInWithAnOperationOfItsOwn::OwnOperation), AfterDestructor(8));
}

// An operation inserted, removed or moved ahead of a listed one shifts its slot and fails the
// check. Numbers missing from the sequence, such as slot 6 of ISubject, belong to operations that
// are not checked by name here.
TEST(SlotOrder, HostInterfacesAtTheirSlots) {
    // These three come first in the interfaces built on IDtUnknown, which is why the first
    // operation of such an interface, for example IWidgetParent::QueryParentFor, stands at slot 3.
    EXPECT_EQ(VirtualSlot(&IDtUnknown::QueryInterface), 0u);
    EXPECT_EQ(VirtualSlot(&IDtUnknown::AddRef), 1u);
    EXPECT_EQ(VirtualSlot(&IDtUnknown::Release), 2u);
    EXPECT_EQ(VirtualSlot(&IImplementationRegistry::CreateObject), 8u);
    EXPECT_EQ(VirtualSlot(&IImplementationRegistry::RegisterFactory), 14u);
    EXPECT_EQ(VirtualSlot(&ISubject::HasObserver), 3u);
    EXPECT_EQ(VirtualSlot(&ISubject::AddObserver), 4u);
    EXPECT_EQ(VirtualSlot(&ISubject::RemoveObserver), 5u);
    EXPECT_EQ(VirtualSlot(&ISubject::Broadcast), 7u);
    EXPECT_EQ(VirtualSlot(&ISubject::SetChangesBlocked), 8u);
    EXPECT_EQ(VirtualSlot(&IWidgetParent::QueryParentFor), 3u);
    EXPECT_EQ(VirtualSlot(&IControlView::Enable), 39u);
    EXPECT_EQ(VirtualSlot(&IControlView::Disable), 40u);
    EXPECT_EQ(VirtualSlot(&IPanelContext::GetContextValue), 12u);
    EXPECT_EQ(VirtualSlot(&IPanelMenuData::SetMenuName), 3u);
    EXPECT_EQ(VirtualSlot(&IStringRegister::RegisterStrings), 3u);
}

// Interfaces that look alike differ in their tables, so a caller must hold the right one. Select
// and Deselect share slots 3 and 4 in ICheckBoxState and ITriState, but SetMixed takes slot 5 in
// ITriState, and IsSelected is at 7 there instead of 6.
TEST(SlotOrder, ControlInterfacesAtTheirSlots) {
    EXPECT_EQ(VirtualSlot(&ICheckBoxState::Select), 3u);
    EXPECT_EQ(VirtualSlot(&ICheckBoxState::Deselect), 4u);
    EXPECT_EQ(VirtualSlot(&ICheckBoxState::IsSelected), 6u);
    EXPECT_EQ(VirtualSlot(&ITriState::Select), 3u);
    EXPECT_EQ(VirtualSlot(&ITriState::Deselect), 4u);
    EXPECT_EQ(VirtualSlot(&ITriState::SetMixed), 5u);
    EXPECT_EQ(VirtualSlot(&ITriState::IsSelected), 7u);
    EXPECT_EQ(VirtualSlot(&ITriState::IsMixed), 9u);
    EXPECT_EQ(VirtualSlot(&ITextValue::SetText), 3u);
    EXPECT_EQ(VirtualSlot(&ITextValue::GetText), 4u);
    // The two selection interfaces are not interchangeable either: Select is at slot 11 for a list
    // and at slot 3 for a drop-down.
    EXPECT_EQ(VirtualSlot(&IListSelection::Select), 11u);
    EXPECT_EQ(VirtualSlot(&IListSelection::GetSelectedIndex), 17u);
    EXPECT_EQ(VirtualSlot(&IDropDownSelection::Select), 3u);
    EXPECT_EQ(VirtualSlot(&IDropDownSelection::Deselect), 4u);
    EXPECT_EQ(VirtualSlot(&IDropDownSelection::GetSelectedIndex), 6u);
    EXPECT_EQ(VirtualSlot(&IStringList::AddString), 3u);
    EXPECT_EQ(VirtualSlot(&IStringList::RemoveString), 4u);
    EXPECT_EQ(VirtualSlot(&IStringList::FindString), 8u);
    EXPECT_EQ(VirtualSlot(&INumericValue::GetNumber), 3u);
    EXPECT_EQ(VirtualSlot(&INumericValue::SetNumber), 4u);
    EXPECT_EQ(VirtualSlot(&INumericValue::ClearNumber), 6u);
    EXPECT_EQ(VirtualSlot(&INumericValue::GetNumberState), 7u);
    EXPECT_EQ(VirtualSlot(&INumericValidation::SetIgnoreMode), 6u);
    EXPECT_EQ(VirtualSlot(&IUIDListValue::GetList), 4u);
    // The three attribute value interfaces agree on Set at 3 and Get at 4, though the value passed
    // through those slots differs in type.
    EXPECT_EQ(VirtualSlot(&IBoolAttrValue::Set), 3u);
    EXPECT_EQ(VirtualSlot(&IBoolAttrValue::Get), 4u);
    EXPECT_EQ(VirtualSlot(&IInt16AttrValue::Set), 3u);
    EXPECT_EQ(VirtualSlot(&IInt16AttrValue::Get), 4u);
    EXPECT_EQ(VirtualSlot(&IEnumAttrValue::Set), 3u);
    EXPECT_EQ(VirtualSlot(&IEnumAttrValue::Get), 4u);
}

TEST(SlotOrder, ScrivelInterfacesAtTheirSlots) {
    struct Expected {
        std::size_t actual;
        std::size_t slot;
    };
    using Data = IAttributeObserverData;
    // Where both halves of a pair are listed, the setter comes directly before its getter.
    // GetMinimum, GetMaximum and GetScale lie two slots apart, at 12, 14 and 16, so one further
    // operation precedes each of them. Slots 20 and 21 are also left out of the table.
    const Expected observerData[] = {
        {VirtualSlot(&Data::SetControlIID), 3},      {VirtualSlot(&Data::GetControlIID), 4},
        {VirtualSlot(&Data::SetAttributeClass), 5},  {VirtualSlot(&Data::GetAttributeClass), 6},
        {VirtualSlot(&Data::SetValueIID), 7},        {VirtualSlot(&Data::GetValueIID), 8},
        {VirtualSlot(&Data::SetApplyID), 9},         {VirtualSlot(&Data::GetApplyID), 10},
        {VirtualSlot(&Data::GetMinimum), 12},        {VirtualSlot(&Data::GetMaximum), 14},
        {VirtualSlot(&Data::GetScale), 16},          {VirtualSlot(&Data::SetUp), 17},
        {VirtualSlot(&Data::SetForceShow), 18},      {VirtualSlot(&Data::GetForceShow), 19},
        {VirtualSlot(&Data::SetTargetReadOnly), 22}, {VirtualSlot(&Data::GetTargetReadOnly), 23},
        {VirtualSlot(&Data::SetIgnoreAllowed), 24},  {VirtualSlot(&Data::GetIgnoreAllowed), 25},
    };
    // EXPECT_EQ lets the loop run on, so one moved operation shows all the entries it shifted. The
    // failure prints numbers and no names; the expected slot leads back to the row, as 12 does to
    // GetMinimum.
    for (const Expected& entry : observerData) EXPECT_EQ(entry.actual, entry.slot);

    // The target is no counted interface, and has no virtual destructor: its first two
    // operations tell what its edits changed.
    using Target = IAttributeTarget;
    // Without the IDtUnknown operations the numbering starts with the interface's own first
    // operation, so CountValues is at 2 where a counted interface would still have Release.
    const Expected target[] = {
        {VirtualSlot(&Target::CountValues), 2}, {VirtualSlot(&Target::GetValue), 3},
        {VirtualSlot(&Target::Apply), 4},       {VirtualSlot(&Target::RemoveAttribute), 5},
        {VirtualSlot(&Target::Prepare), 6},     {VirtualSlot(&Target::AllowsIgnore), 10},
        {VirtualSlot(&Target::IsReadOnly), 12}, {VirtualSlot(&Target::Finish), 15},
    };
    for (const Expected& entry : target) EXPECT_EQ(entry.actual, entry.slot);

    using Creator = IViewCreatorData;
    // The order within the pairs is not uniform: the getter comes first for the view resource, the
    // plug-in and the ID list, but SetKind at 7 precedes GetKind at 8. Tidying the declarations
    // into one pattern would break the binary interface.
    EXPECT_EQ(VirtualSlot(&Creator::GetViewRsrcID), 3u);
    EXPECT_EQ(VirtualSlot(&Creator::SetViewRsrcID), 4u);
    EXPECT_EQ(VirtualSlot(&Creator::GetPluginID), 5u);
    EXPECT_EQ(VirtualSlot(&Creator::SetPluginID), 6u);
    EXPECT_EQ(VirtualSlot(&Creator::SetKind), 7u);
    EXPECT_EQ(VirtualSlot(&Creator::GetKind), 8u);
    EXPECT_EQ(VirtualSlot(&Creator::GetIDListRsrcID), 9u);
    EXPECT_EQ(VirtualSlot(&Creator::SetIDListRsrcID), 10u);
}

TEST(SlotOrder, BaseClassesPutTheirDestructorWhereTheirUsersExpectIt) {
    // Plain numbers up to 9 mean that no destructor stands ahead of IsEnabled. A virtual
    // destructor declared earlier in CObserver would push these operations back.
    EXPECT_EQ(VirtualSlot(&CObserver::HandleChange), 3u);
    EXPECT_EQ(VirtualSlot(&CObserver::AutoAttach), 4u);
    EXPECT_EQ(VirtualSlot(&CObserver::AutoDetach), 5u);
    EXPECT_EQ(VirtualSlot(&CObserver::IsEnabled), 9u);

    // File data: Set, GetSysFile, ReadWrite, then the destructor.
    EXPECT_EQ(VirtualSlot(&PlugInFileData::Set), 3u);
    EXPECT_EQ(VirtualSlot(&PlugInFileData::GetSysFile), 4u);
    EXPECT_EQ(VirtualSlot(&PlugInFileData::ReadWrite), 5u);

    // The resource access: its destructor first, then GetResourceFile.
    EXPECT_EQ(VirtualSlot(&WBaseResourceAccess::GetResourceFile), AfterDestructor(1));

    // The control view: the interface's 54 operations, the destructor, then its own.
    EXPECT_EQ(VirtualSlot(&CControlView::DoAutoDetach), 53u);
    // The interface's 54 operations fill slots 0 to 53, so DoAutoDetach is the last of them.
    // Counting the destructor as 54 puts ReadWrite at 55, and DrawChild follows at 68. Both lie
    // behind the destructor and need the same adjustment.
    EXPECT_EQ(VirtualSlot(&CControlView::ReadWrite), AfterDestructor(55));
    EXPECT_EQ(VirtualSlot(&CControlView::DrawChild), AfterDestructor(68));
}
