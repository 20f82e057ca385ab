// The plug-in's creator records, file data, string register and panel view, built through
// their factories as Vellix builds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "objects/HostFactory.h"
#include "plugin/CorvalleID.h"
#include "plugin/ImplementationFactory.h"
#include "plugin/KeepPlugInFileData.h"
#include "plugin/KeepResourceAccess.h"
#include "plugin/KeepStringRegister.h"
#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/VirtualSlot.h"
#include "ui/KeepOptionsPanelView.h"
#include "views/ByteStream.h"
#include "vx/ISysFileData.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IViewCreatorData.h"
#include "vx/widgets/IPanelMenuData.h"
#include "widgets/PanelData.h"

namespace {

// Walks the linked list from gFactoryList through fNext and returns the first node with this ID,
// by reference to the node itself. An ID that no factory carries throws instead of giving null, so
// a test with a wrong ID stops here and not at a call through a null function pointer.
const ImplementationFactory& FactoryOf(ImplementationID id) {
    for (const ImplementationFactory* node = gFactoryList; node; node = node->fNext) {
        if (node->fImplementationID == id) return *node;
    }
    throw std::logic_error("no factory");
}

// An implementation made by a factory for an owner, destroyed by the same factory.
class Made {
public:
    Made(ImplementationID id, IDtUnknown* owner) : fFactory(FactoryOf(id)), fObject(fFactory.fCreate(owner)) {}
    // Runs also when a failed ASSERT leaves the test early or an exception passes through, so the
    // object goes back to the factory that made it in those cases too.
    ~Made() { fFactory.fDestroy(fObject); }
    template <typename T>
    T* As() const {
        // The cast is unchecked: T must be the class the factory builds or a base of it on the way
        // to IDtUnknown. A null object stays null, which is what the ASSERT_NE on the result
        // catches.
        return static_cast<T*>(fObject);
    }

private:
    // Must stay declared before fObject: members are initialised in order of declaration, and
    // fObject is made by calling fCreate through this reference.
    const ImplementationFactory& fFactory;
    IDtUnknown* fObject;
};

using ImplementationsTest = vxtest::HostTest;

// Vellix reads and writes an implementation's data only through its factory's read-write
// function, which must hand the object the stream and the value it was given.
template <typename Implementation>
class ReadWriteRecorder final : public Implementation {
public:
    ReadWriteRecorder() : Implementation(nullptr) {}
    void ReadWrite(IDtStream* stream, ImplementationID value) override {
        fStream = stream;
        fValue = value;
    }
    // Null and 0 until ReadWrite runs, so a factory function that never reaches the object fails
    // both comparisons, given a stream and a value other than these.
    IDtStream* fStream = nullptr;
    ImplementationID fValue = 0;
};

// What the read-write function handed on to a recorder of the implementation's class.
template <typename Implementation>
std::pair<IDtStream*, ImplementationID> HandedOn(ImplementationReadWriteFunction readWrite, IDtStream* stream,
                                                 ImplementationID value) {
    // The recorder must derive from the very class that the factory's function works on, so each
    // row has to pair an implementation ID with the matching HandedOn. The pair is copied out
    // before the recorder goes.
    ReadWriteRecorder<Implementation> object;
    readWrite(&object, stream, value);
    return {object.fStream, object.fValue};
}

struct ReadWriteRow {
    const char* name;
    ImplementationID implementation;
    // A pointer to one instantiation of HandedOn. It hides the class from the row's type, so rows
    // for different implementations fit in one table.
    std::pair<IDtStream*, ImplementationID> (*handedOn)(ImplementationReadWriteFunction, IDtStream*, ImplementationID);
};

// HostTest is already a fixture, so only the parameter interface is added; TestWithParam would
// bring in a second testing::Test base.
class FactoryReadWrite : public vxtest::HostTest, public testing::WithParamInterface<ReadWriteRow> {};

TEST_P(FactoryReadWrite, HandsTheObjectItsStreamAndValue) {
    // The recorder reads nothing from the stream. Only its address is compared, so the text in it
    // has no bearing on the result.
    vellix::ByteStream stream = vellix::ByteStream::Writer("the implementation's data");
    const auto handed = GetParam().handedOn(FactoryOf(GetParam().implementation).fReadWrite, &stream, 0x4E0C0DE);
    EXPECT_EQ(handed.first, &stream);
    EXPECT_EQ(handed.second, 0x4E0C0DEu);
}

INSTANTIATE_TEST_SUITE_P(
    Persistent, FactoryReadWrite,
    testing::Values(ReadWriteRow{"PanelView", kKeepOptionsPanelViewImpl, &HandedOn<KeepOptionsPanelView>},
                    ReadWriteRow{"FileData", kKeepPlugInFileDataImpl, &HandedOn<KeepPlugInFileData>}),
    vxtest::CaseName());

// The popup menu's data of a panel, recording the flags that each name comes with.
class RecordingPanelMenuData final : public ImplementationOf<IPanelMenuData> {
public:
    // The real menu data is given the same owner and does the work; this class only notes the call
    // on the way. A name set here is therefore still the one that GetMenuName returns.
    explicit RecordingPanelMenuData(IDtUnknown* owner) : ImplementationOf(owner), fReal(owner) {}
    void SetMenuName(const DtString& name, bool16 invalidate, bool16 notify) override {
        fCalls.push_back(name.ToUTF8() + "," + std::to_string(invalidate) + "," + std::to_string(notify));
        fReal.SetMenuName(name, invalidate, notify);
    }
    const DtString& GetMenuName() override { return fReal.GetMenuName(); }

    std::vector<std::string> fCalls;

private:
    vellix::PanelMenuData fReal;
};

constexpr ClassID kRecordingMenuPanelBoss = 0x7D01;
constexpr ImplementationID kRecordingPanelMenuDataImpl = 0x7D81;

struct CreatorCase {
    const char* name;
    ImplementationID implementation;
    ResourceID viewIndex;
    ResourceID idList;
};

class CreatorRecordTest : public testing::TestWithParam<CreatorCase> {};

// The second record exists while the first is changed and the third is made afterwards. The second
// would show values shared between live records, the third a change to the values that new records
// start from.
TEST_P(CreatorRecordTest, EveryRecordStartsWithTheSameValuesAndChangesAlone) {
    Made first(GetParam().implementation, nullptr);
    Made second(GetParam().implementation, nullptr);
    auto* record = first.As<IViewCreatorData>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetViewRsrcID(), GetParam().viewIndex);
    EXPECT_EQ(record->GetIDListRsrcID(), GetParam().idList);
    EXPECT_EQ(record->GetPluginID(), kCorvallePluginID);
    EXPECT_EQ(record->GetKind(), 1);

    PluginID other = 0x1234;
    record->SetPluginID(other);
    // Changed after the call on purpose: a record that kept a reference to the caller's variable
    // would now answer 0x9999 instead of 0x1234.
    other = 0x9999;
    record->SetViewRsrcID(77);
    record->SetKind(5);
    record->SetIDListRsrcID(88);
    EXPECT_EQ(record->GetPluginID(), 0x1234);
    EXPECT_EQ(record->GetKind(), 5);

    Made later(GetParam().implementation, nullptr);
    for (auto* untouched : {second.As<IViewCreatorData>(), later.As<IViewCreatorData>()}) {
        EXPECT_EQ(untouched->GetViewRsrcID(), GetParam().viewIndex);
        EXPECT_EQ(untouched->GetIDListRsrcID(), GetParam().idList);
        EXPECT_EQ(untouched->GetPluginID(), kCorvallePluginID);
        EXPECT_EQ(untouched->GetKind(), 1);
    }
    // Without an owner the record answers no query and counts nothing.
    EXPECT_EQ(record->QueryInterface(kViewCreatorDataIID), nullptr);
    record->AddRef();
    record->Release();
}

INSTANTIATE_TEST_SUITE_P(Records, CreatorRecordTest,
                         testing::Values(CreatorCase{"DialogCreator", kKeepDialogCreatorImpl, 1100, 1300},
                                         CreatorCase{"DialogHookCreator", kKeepDialogHookCreatorImpl, 1200, 1400}),
                         [](const testing::TestParamInfo<CreatorCase>& row) { return std::string(row.param.name); });

TEST_F(ImplementationsTest, FileDataNamesTheRecordedResourceFileFromTheStart) {
    Made fileData(kKeepPlugInFileDataImpl, nullptr);
    const SysFile* file = fileData.As<KeepPlugInFileData>()->GetSysFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(*file, gPlugInResourceFileInfo.fPath);
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

// As Vellix loads it, the plug-in's file data names the library it was loaded from, by its
// full path: the record the attach glue made when the system loaded the library.
TEST_F(ImplementationsTest, TheLoadedPlugInsFileDataNamesItsLibraryByItsFullPath) {
    LoadBuiltPlugIns();
    const vellix::LoadedPlugIn* corvalle = app->PlugIns().Find(kCorvallePluginID);
    ASSERT_NE(corvalle, nullptr);
    // Created through the host's objects and not with Made, which would take the factory from this
    // program's own list.
    const auto fileData = app->Objects().Create<ISysFileData>(kKeepDialogBoss);
    ASSERT_TRUE(fileData);
    ASSERT_NE(fileData->GetSysFile(), nullptr);
    const std::filesystem::path named = fileData->GetSysFile()->ToUTF8();
    EXPECT_TRUE(named.is_absolute()) << named;
    // Compares the files on disk, so two spellings of one path pass here; the next check then asks
    // for the exact text of the recorded path.
    EXPECT_TRUE(std::filesystem::equivalent(named, corvalle->library)) << named << " is not " << corvalle->library;
    EXPECT_EQ(named.string(), corvalle->resourceFile);
}

TEST_F(ImplementationsTest, StringRegistrationReadsTheOpenResourceFileWithTheLocaleUnchanged) {
    struct Seen {
        std::string file;
        LocaleCode locale = 0;
        std::size_t openAccesses = 0;
    } seen;
    // The lambda captures nothing and gets &seen back as its context. Since seen is a local, the
    // registrar has to be withdrawn before the test returns.
    vx::SetStringTableRegistrar(
        [](const SysFile& file, const DtLocaleId& locale, void* context) {
            auto* into = static_cast<Seen*>(context);
            into->file = file.ToUTF8();
            into->locale = locale.GetCode();
            // Counted inside the callback because the access is open only during registration: 1
            // here, and 0 again once RegisterStrings has returned.
            into->openAccesses = vx::OpenResourceAccesses();
        },
        &seen);
    const DtString recorded = DtString::FromUTF8("/plugins/Corvalle.so");
    RecordResourceFile(&recorded);
    Made service(kKeepStringRegisterImpl, nullptr);
    service.As<KeepStringRegister>()->RegisterStrings(DtLocaleId(11));
    vx::SetStringTableRegistrar(nullptr, nullptr);
    RecordResourceFile(nullptr);
    EXPECT_EQ(seen.file, "/plugins/Corvalle.so");
    EXPECT_EQ(seen.locale, 11u);
    EXPECT_EQ(seen.openAccesses, 1u);
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

TEST_F(ImplementationsTest, TheAccessClosesWhenStringRegistrationThrows) {
    Made service(kKeepStringRegisterImpl, nullptr);
    vx::ArmFault("RegisterFromStringTableResources", 1);
    EXPECT_THROW(service.As<KeepStringRegister>()->RegisterStrings(DtLocaleId(3)), vx::InjectedFault);
    // The service is still alive at this point, so the access must have been closed while the
    // exception left RegisterStrings, not by the service's destructor.
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

TEST_F(ImplementationsTest, APanelViewNamesItsOwnersPopUpMenu) {
    auto owner = app->Objects().Create<IDtUnknown>(kPanelWidgetBoss);
    ASSERT_TRUE(owner);
    {
        // Making the view is enough to set the name; no other call comes between. The inner scope
        // lets the menu pointer and then the view go before their owner.
        Made view(kKeepOptionsPanelViewImpl, owner.get());
        InterfacePtr<IPanelMenuData> menu(owner.get());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->GetMenuName().ToUTF8(), "CorvallePopup");
    }
}

// The name comes with both flags: the panel is redrawn and its observers hear of it.
TEST_F(ImplementationsTest, APanelViewNamesThePopUpMenuWithBothFlags) {
    // The factory and the class must both be in place before Create. The class builds on
    // kPanelWidgetBoss and puts the recorder in place of its menu data, which makes the cast below
    // valid.
    app->Objects().Factories().Register(vellix::HostFactory<RecordingPanelMenuData>(kRecordingPanelMenuDataImpl));
    app->Objects().Classes().Add(
        {"", kRecordingMenuPanelBoss, kPanelWidgetBoss, {{kPanelMenuDataIID, kRecordingPanelMenuDataImpl}}}, "test");
    auto owner = app->Objects().Create<IDtUnknown>(kRecordingMenuPanelBoss);
    ASSERT_TRUE(owner);
    Made view(kKeepOptionsPanelViewImpl, owner.get());
    InterfacePtr<IPanelMenuData> menu(owner.get());
    // Comparing the whole vector also proves that the name was set exactly once.
    EXPECT_EQ(static_cast<RecordingPanelMenuData*>(menu.get())->fCalls, std::vector<std::string>{"CorvallePopup,1,1"});
}

TEST_F(ImplementationsTest, APanelViewWithoutMenuDataIsStillAPanelView) {
    Made view(kKeepOptionsPanelViewImpl, nullptr);
    auto* panel = view.As<KeepOptionsPanelView>();
    panel->SetWidgetID(kKeepOptionsPanelWidgetID);
    EXPECT_EQ(panel->GetWidgetID(), kKeepOptionsPanelWidgetID);
}

// Code compiled against these classes calls virtual functions by slot number, so a virtual
// function added or moved ahead of one of these shifts it and breaks such callers. The slots of a
// virtual destructor differ between ABIs, two under Itanium and one under MSVC, which moves
// whatever is declared after it.
TEST(ImplementationSlots, OwnOperationsComeLast) {
    EXPECT_EQ(vxtest::VirtualSlot(&KeepPlugInFileData::ReadWrite), 5u);
    EXPECT_EQ(vxtest::VirtualSlot(&KeepOptionsPanelView::DoAutoDetach), 53u);
    EXPECT_EQ(vxtest::VirtualSlot(&KeepOptionsPanelView::DrawChild), vxtest::AfterDestructor(68));
    EXPECT_EQ(vxtest::VirtualSlot(&KeepOptionsPanelView::Reserved), vxtest::AfterDestructor(69));
    EXPECT_EQ(vxtest::VirtualSlot(&KeepStringRegister::RegisterStrings), 3u);
}

}  // namespace
