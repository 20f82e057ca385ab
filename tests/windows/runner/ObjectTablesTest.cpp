// The tables of the plug-in's objects that Vellix and Scrivel call, built by the host from
// the DLL's factories and called through Vellix's own numbering of their slots: the
// creator records, and the reserved operations of every keep observer.
#include <cstdint>

#include "LoadedHost.h"
#include "VellixTables.h"
#include "plugin/CorvalleID.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"

namespace {

// An object class and the resource IDs that its creator record must hold before any setter is
// called.
struct CreatorCase {
    const char* name;
    ClassID objectClass;
    std::uint32_t viewResource;
    std::uint32_t idList;
};

const CreatorCase kCreators[] = {
    {"dialog", kKeepDialogBoss, 1100, 1300},
    {"dialog hook", kKeepDialogHookBoss, 1200, 1400},
};

// Each class here goes through the same slot checks; a keep observer is covered once it is listed.
const ClassID kObservers[] = {
    kKeepTogetherObserverBoss,       kKeepAllLinesObserverBoss,    kKeepFromToObserverBoss,
    kKeepFirstNLinesObserverBoss,    kKeepLastNLinesObserverBoss,  kKeepWithNextObserverBoss,
    kKeepWithNextNLinesObserverBoss, kKeepBreakBeforeObserverBoss,
};

using Observer = vellixview::AttributeObserver;

// The reserved operations by what their default bodies answer.
struct AnswersFalse {
    // The number serves the failure message, while the member pointer beside it decides what is
    // called, so the two have to agree in each row.
    int slot;
    bool16 (Observer::*call)();
};
struct DoesNothing {
    int slot;
    void (Observer::*call)();
};
struct TakesOneAnswersFalse {
    int slot;
    bool16 (Observer::*call)(std::uint32_t);
};
struct TakesOneAnswersNull {
    int slot;
    void* (Observer::*call)(std::uint32_t);
};

// With the three tables below and the direct calls to slots 35, 38 and 39 in the test, each slot
// from 19 to 39 is called once for every observer.
const AnswersFalse kAnswerFalse[] = {
    {19, &Observer::Reserved19}, {20, &Observer::Reserved20}, {21, &Observer::Reserved21},
    {22, &Observer::Reserved22}, {23, &Observer::Reserved23}, {24, &Observer::Reserved24},
    {30, &Observer::Reserved30}, {34, &Observer::Reserved34}, {37, &Observer::Reserved37}};
const DoesNothing kDoNothing[] = {
    {25, &Observer::Reserved25}, {26, &Observer::Reserved26}, {27, &Observer::Reserved27}, {28, &Observer::Reserved28}};
const TakesOneAnswersFalse kTakeOneAnswerFalse[] = {
    {29, &Observer::Reserved29}, {31, &Observer::Reserved31}, {36, &Observer::Reserved36}};
const TakesOneAnswersNull kTakeOneAnswerNull[] = {{32, &Observer::Reserved32}, {33, &Observer::Reserved33}};

}  // namespace

WINTEST(tables, CreatorRecordsHoldTheirValuesAtEverySlot) {
    // Declared first, so that the object and the record of each pass are released before the host
    // counts what is left.
    wintest::LoadedHost host(cases);
    for (const CreatorCase& row : kCreators) {
        cases.Case(row.name);
        auto object = host.App().Objects().Create<IDtUnknown>(row.objectClass);
        // An object that was not created gives a null creator here, so the one check below reports
        // both failures and the loop goes on with the next row.
        auto creator = InterfacePtr<IDtUnknown>::Adopt(object ? object->QueryInterface(kViewCreatorDataIID) : nullptr);
        cases.Expect(creator.get() != nullptr, "the object has a creator record");
        if (!creator) continue;
        // From here the pointer is used through the host's declaration of the record, so the calls
        // follow that layout and not the plug-in's own headers.
        auto* record = reinterpret_cast<vellixview::CreatorRecord*>(creator.get());
        // These four reads come before the setters, which overwrite the values. For the dialog row
        // they must give view resource 1100 and ID list 1300, for the hook row 1200 and 1400.
        cases.ExpectEqual(record->GetViewRsrcID(), row.viewResource, "GetViewRsrcID, slot 3");
        cases.ExpectEqual(record->GetPluginID(), std::int32_t{kCorvallePluginID}, "GetPluginID, slot 5");
        cases.ExpectEqual(record->GetKind(), 1, "GetKind, slot 8");
        cases.ExpectEqual(record->GetIDListRsrcID(), row.idList, "GetIDListRsrcID, slot 9");

        // The setters store what they are given; the plug-in ID comes by reference.
        std::int32_t plugIn = 0x7777;
        // The variable is set to 0 straight after the call. Reading 0x7777 back below therefore
        // shows that the record copied the value and does not look at the caller's variable again.
        record->SetPluginID(plugIn);
        plugIn = 0;
        // The new values differ from those of both rows and from each other, so a setter that does
        // nothing or writes to another setter's field shows in the reads below.
        record->SetViewRsrcID(2100);
        record->SetKind(5);
        record->SetIDListRsrcID(2300);
        cases.ExpectEqual(record->GetPluginID(), 0x7777, "after SetPluginID, slot 6");
        cases.ExpectEqual(record->GetViewRsrcID(), std::uint32_t{2100}, "after SetViewRsrcID, slot 4");
        cases.ExpectEqual(record->GetKind(), 5, "after SetKind, slot 7");
        cases.ExpectEqual(record->GetIDListRsrcID(), std::uint32_t{2300}, "after SetIDListRsrcID, slot 10");

        // Slots 0 to 2 are the owner's: its root, with a reference that slot 2 takes back.
        IDtUnknown* root = record->QueryInterface(kRootIID);
        // Asking the record for the root interface must give the very pointer that Create
        // returned, not merely some interface of the same object.
        cases.Expect(root == object.get(), "QueryInterface, slot 0, reaches the owner");
        record->AddRef();
        record->Release();
        // Gives back the reference that QueryInterface handed out. The AddRef and Release above
        // cancel each other, so without this line the object would still be alive when the host
        // counts.
        if (root) root->Release();
    }
}

WINTEST(tables, EveryKeepObserverAnswersAtItsReservedSlots) {
    wintest::LoadedHost host(cases);
    for (ClassID observerClass : kObservers) {
        cases.Case("class " + wintest::Shown(observerClass));
        auto object = host.App().Objects().Create<IDtUnknown>(observerClass);
        auto observerInterface =
            InterfacePtr<IDtUnknown>::Adopt(object ? object->QueryInterface(kObserverIID) : nullptr);
        cases.Expect(observerInterface.get() != nullptr, "the object has an observer");
        if (!observerInterface) continue;
        auto* observer = reinterpret_cast<Observer*>(observerInterface.get());
        for (const AnswersFalse& reserved : kAnswerFalse) {
            cases.ExpectEqual((observer->*reserved.call)(), kFalse16, "slot " + std::to_string(reserved.slot));
        }
        // There is no answer to compare here: the check is that the calls return and that the
        // observer still answers the ones after them.
        for (const DoesNothing& reserved : kDoNothing) (observer->*reserved.call)();
        for (const TakesOneAnswersFalse& reserved : kTakeOneAnswerFalse) {
            cases.ExpectEqual((observer->*reserved.call)(0xABCD), kFalse16, "slot " + std::to_string(reserved.slot));
        }
        for (const TakesOneAnswersNull& reserved : kTakeOneAnswerNull) {
            cases.Expect((observer->*reserved.call)(0xABCD) == nullptr,
                         "slot " + std::to_string(reserved.slot) + " answers null");
        }
        // Slots 35, 38 and 39 fit none of the tables: the first takes an argument and has no
        // answer checked, the other two take none and answer null.
        observer->Reserved35(0xABCD);
        cases.Expect(observer->Reserved38() == nullptr, "slot 38 answers null");
        cases.Expect(observer->Reserved39() == nullptr, "slot 39 answers null");
        // Vellix's observer keeps its enabled state at slot 9; nothing disabled it.
        cases.ExpectEqual(observer->IsEnabled(), kTrue16, "IsEnabled, slot 9");
    }
}
