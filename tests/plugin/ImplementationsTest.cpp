// The plug-in's creator records, file data, string register and panel view, built through
// their factories as Vellix builds them.
#include <gtest/gtest.h>

#include <filesystem>

#include "plugin/CorvalleID.h"
#include "plugin/ImplementationFactory.h"
#include "plugin/KeepPlugInFileData.h"
#include "plugin/KeepResourceAccess.h"
#include "plugin/KeepStringRegister.h"
#include "support/HostFixture.h"
#include "support/VirtualSlot.h"
#include "ui/KeepOptionsPanelView.h"
#include "vx/ISysFileData.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IViewCreatorData.h"
#include "vx/widgets/IPanelMenuData.h"

namespace {

// Walks the linked list from gFactoryList and returns the first node with this ID. An ID that no
// node carries throws std::logic_error, so a caller never has to check for a missing factory, and
// the test that asked for it fails with an exception.
const ImplementationFactory& FactoryOf(ImplementationID id) {
    for (const ImplementationFactory* node = gFactoryList; node; node = node->fNext) {
        if (node->fImplementationID == id) return *node;
    }
    throw std::logic_error("no factory");
}

// An implementation made by a factory for an owner, destroyed by the same factory.
class Made {
public:
    // fFactory must stay declared before fObject: members are initialised in declaration order,
    // and fCreate is called through fFactory. The reference stays bound to the list node, so the
    // destructor hands the object back to the very factory that made it.
    Made(ImplementationID id, IDtUnknown* owner) : fFactory(FactoryOf(id)), fObject(fFactory.fCreate(owner)) {}
    ~Made() { fFactory.fDestroy(fObject); }
    template <typename T>
    T* As() const {
        // The cast is unchecked. T has to be a type that the chosen implementation really derives
        // from, because a wrong T still compiles. A null object stays null, so a null check on the
        // result also covers what fCreate returned.
        return static_cast<T*>(fObject);
    }

private:
    const ImplementationFactory& fFactory;
    IDtUnknown* fObject;
};

using ImplementationsTest = vxtest::HostTest;

struct CreatorCase {
    const char* name;
    ImplementationID implementation;
    ResourceID viewIndex;
    ResourceID idList;
};

// Runs the same checks for each creator implementation listed in the instantiation below; a
// further creator needs only another CreatorCase there.
class CreatorRecordTest : public testing::TestWithParam<CreatorCase> {};

TEST_P(CreatorRecordTest, EveryRecordStartsWithTheSameValuesAndChangesAlone) {
    Made first(GetParam().implementation, nullptr);
    // Stays alive and unwritten while the first record is changed, so values shared between two
    // instances would show up here.
    Made second(GetParam().implementation, nullptr);
    auto* record = first.As<IViewCreatorData>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetViewRsrcID(), GetParam().viewIndex);
    EXPECT_EQ(record->GetIDListRsrcID(), GetParam().idList);
    EXPECT_EQ(record->GetPluginID(), kCorvallePluginID);
    EXPECT_EQ(record->GetKind(), 1);

    PluginID other = 0x1234;
    record->SetPluginID(other);
    // Changing the variable after the call shows that the record holds its own copy of the ID: it
    // must still answer 0x1234, not 0x9999.
    other = 0x9999;
    record->SetViewRsrcID(77);
    record->SetKind(5);
    record->SetIDListRsrcID(88);
    EXPECT_EQ(record->GetPluginID(), 0x1234);
    EXPECT_EQ(record->GetKind(), 5);

    // Made only after the setters ran, so it would reveal a setter that altered the starting
    // values of new records. Both untouched records must still give the row's IDs, for example
    // 1100 and 1300 for DialogCreator, not 77 and 88.
    Made later(GetParam().implementation, nullptr);
    for (auto* untouched : {second.As<IViewCreatorData>(), later.As<IViewCreatorData>()}) {
        EXPECT_EQ(untouched->GetViewRsrcID(), GetParam().viewIndex);
        EXPECT_EQ(untouched->GetIDListRsrcID(), GetParam().idList);
        EXPECT_EQ(untouched->GetPluginID(), kCorvallePluginID);
        EXPECT_EQ(untouched->GetKind(), 1);
    }
    // Without an owner the record answers no query and counts nothing.
    EXPECT_EQ(record->QueryInterface(kViewCreatorDataIID), nullptr);
    // The pair must not delete the record, because Made still destroys it through the factory at
    // the end of the test.
    record->AddRef();
    record->Release();
}

// The last argument turns each row's name into the test's suffix. GoogleTest requires these
// suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, CreatorRecordTest,
                         testing::Values(CreatorCase{"DialogCreator", kKeepDialogCreatorImpl, 1100, 1300},
                                         CreatorCase{"DialogHookCreator", kKeepDialogHookCreatorImpl, 1200, 1400}),
                         [](const testing::TestParamInfo<CreatorCase>& row) { return std::string(row.param.name); });

TEST_F(ImplementationsTest, FileDataNamesTheRecordedResourceFileFromTheStart) {
    Made fileData(kKeepPlugInFileDataImpl, nullptr);
    const SysFile* file = fileData.As<KeepPlugInFileData>()->GetSysFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(*file, gPlugInResourceFileInfo.fPath);
    // Whatever creating the file data opened must be closed again by now; the path stays readable
    // without an open access.
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

// As Vellix loads it, the plug-in's file data names the library it was loaded from, by its
// full path: the record the attach glue made when the system loaded the library.
TEST_F(ImplementationsTest, TheLoadedPlugInsFileDataNamesItsLibraryByItsFullPath) {
    LoadBuiltPlugIns();
    const vellix::LoadedPlugIn* corvalle = app->PlugIns().Find(kCorvallePluginID);
    ASSERT_NE(corvalle, nullptr);
    const auto fileData = app->Objects().Create<ISysFileData>(kKeepDialogBoss);
    ASSERT_TRUE(fileData);
    ASSERT_NE(fileData->GetSysFile(), nullptr);
    const std::filesystem::path named = fileData->GetSysFile()->ToUTF8();
    EXPECT_TRUE(named.is_absolute()) << named;
    // Compares the files themselves, so two spellings of one path would pass; the next check then
    // demands the exact text that the loader recorded.
    EXPECT_TRUE(std::filesystem::equivalent(named, corvalle->library)) << named << " is not " << corvalle->library;
    EXPECT_EQ(named.string(), corvalle->resourceFile);
}

TEST_F(ImplementationsTest, StringRegistrationReadsTheOpenResourceFileWithTheLocaleUnchanged) {
    struct Seen {
        std::string file;
        LocaleCode locale = 0;
        std::size_t openAccesses = 0;
    } seen;
    // The callback captures nothing and reaches the local seen through the context pointer. It
    // notes the number of open accesses during the registration, which cannot be observed once
    // RegisterStrings has returned: 1 inside the call, 0 afterwards.
    vx::SetStringTableRegistrar(
        [](const SysFile& file, const DtLocaleId& locale, void* context) {
            auto* into = static_cast<Seen*>(context);
            into->file = file.ToUTF8();
            into->locale = locale.GetCode();
            into->openAccesses = vx::OpenResourceAccesses();
        },
        &seen);
    const DtString recorded = DtString::FromUTF8("/plugins/Corvalle.so");
    RecordResourceFile(&recorded);
    Made service(kKeepStringRegisterImpl, nullptr);
    service.As<KeepStringRegister>()->RegisterStrings(DtLocaleId(11));
    // The registrar holds a pointer to seen on this stack frame, so it has to be removed before
    // the test returns.
    vx::SetStringTableRegistrar(nullptr, nullptr);
    RecordResourceFile(nullptr);
    EXPECT_EQ(seen.file, "/plugins/Corvalle.so");
    EXPECT_EQ(seen.locale, 11u);
    EXPECT_EQ(seen.openAccesses, 1u);
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

TEST_F(ImplementationsTest, TheAccessClosesWhenStringRegistrationThrows) {
    Made service(kKeepStringRegisterImpl, nullptr);
    // Armed after the service exists, so the fault strikes during RegisterStrings. The exception
    // must reach the caller, and the resource access must be closed while the stack unwinds.
    vx::ArmFault("RegisterFromStringTableResources", 1);
    EXPECT_THROW(service.As<KeepStringRegister>()->RegisterStrings(DtLocaleId(3)), vx::InjectedFault);
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

TEST_F(ImplementationsTest, APanelViewNamesItsOwnersPopUpMenu) {
    auto owner = app->Objects().Create<IDtUnknown>(kPanelWidgetBoss);
    ASSERT_TRUE(owner);
    {
        // Creating the view for this owner is all that happens before the menu is read; no method
        // of the view is called. The inner scope releases the menu and destroys the view while the
        // owner is still alive.
        Made view(kKeepOptionsPanelViewImpl, owner.get());
        InterfacePtr<IPanelMenuData> menu(owner.get());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->GetMenuName().ToUTF8(), "CorvallePopup");
    }
}

TEST_F(ImplementationsTest, APanelViewWithoutMenuDataIsStillAPanelView) {
    // With a null owner there is no menu data to reach, and creation must still succeed.
    Made view(kKeepOptionsPanelViewImpl, nullptr);
    auto* panel = view.As<KeepOptionsPanelView>();
    panel->SetWidgetID(kKeepOptionsPanelWidgetID);
    EXPECT_EQ(panel->GetWidgetID(), kKeepOptionsPanelWidgetID);
}

// Pins positions in the virtual tables, which callers compiled separately depend on. Adding,
// removing or reordering a virtual function in a class or its bases shifts them. Slots behind a
// virtual destructor go through AfterDestructor, since the Itanium C++ ABI gives a destructor two
// entries and Microsoft's gives it one.
TEST(ImplementationSlots, OwnOperationsComeLast) {
    EXPECT_EQ(vxtest::VirtualSlot(&KeepPlugInFileData::ReadWrite), 5u);
    EXPECT_EQ(vxtest::VirtualSlot(&KeepOptionsPanelView::DoAutoDetach), 53u);
    EXPECT_EQ(vxtest::VirtualSlot(&KeepOptionsPanelView::DrawChild), vxtest::AfterDestructor(68));
    EXPECT_EQ(vxtest::VirtualSlot(&KeepOptionsPanelView::Reserved), vxtest::AfterDestructor(69));
    EXPECT_EQ(vxtest::VirtualSlot(&KeepStringRegister::RegisterStrings), 3u);
}

}  // namespace
