/*
 * Fills a document with the scenario's paragraphs and settings, makes it the host's current one
 * and works a view on it step by step. Take looks up the step's control in the open view by its
 * console name and acts on it, giving back a message instead of recording a failure. Expect reads
 * the document itself, not the view. One view is held at a time, and Close lets go of it.
 */
#include "ScenarioRun.h"

#include <iterator>

#include "plugin/CorvalleID.h"
#include "text/TextSelection.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IPanelChildren.h"
#include "widgets/UserActions.h"

namespace wintest {
namespace {

using tablecases::Scenario;
using tablecases::ScenarioStep;

// The position here is the index into a scenario paragraph's settings and into a step's expected
// settings, so reordering these classes would pair values with the wrong attributes.
const ClassID kSettingClasses[] = {kKeepWithNextNLinesAttributeBoss, kKeepTogetherAttributeBoss,
                                   kKeepAllLinesAttributeBoss,       kKeepFirstNLinesAttributeBoss,
                                   kKeepLastNLinesAttributeBoss,     kBreakBeforeAttributeBoss};

// The controls by the names the console gives them.
struct NamedControl {
    const char* name;
    WidgetID widget;
};
const NamedControl kControls[] = {
    {"with-next", kKeepWithNextLinesWidgetID}, {"together", kKeepTogetherWidgetID},
    {"all-lines", kKeepAllLinesWidgetID},      {"start-end", kKeepFromToWidgetID},
    {"first", kKeepFirstNLinesWidgetID},       {"last", kKeepLastNLinesWidgetID},
    {"start-para", kBreakBeforeWidgetID},      {"ok", kOKButtonWidgetID},
    {"cancel", kCancelButtonWidgetID},
};

}  // namespace

ScenarioRun::ScenarioRun(LoadedHost& host, const Scenario& scenario)
    : fHost(host), fDocument("Scenario"), fViews(host.App().Objects().Create<IScrivelViews>(kScrivelViewsBoss)) {
    for (std::size_t i = 0; i < scenario.paragraphs.size(); ++i) {
        vellix::Paragraph& paragraph = fDocument.GetStory().AddParagraph("Paragraph " + std::to_string(i + 1));
        for (std::size_t setting = 0; setting < std::size(kSettingClasses); ++setting) {
            paragraph.SetAttribute(kSettingClasses[setting], scenario.paragraphs[i][setting]);
        }
    }
    // The host is given the address of a member, so it must be replaced by null before this object
    // goes.
    vellix::SetCurrentDocument(host.App().ApplicationObject(), &fDocument);
}

// Close needs fViews, so the view goes first and the views object second. The document is taken
// from the host last, while it still exists.
ScenarioRun::~ScenarioRun() {
    Close();
    fViews.reset();
    vellix::SetCurrentDocument(fHost.App().ApplicationObject(), nullptr);
}

std::string ScenarioRun::Take(const ScenarioStep& step) {
    switch (step.kind) {
        case ScenarioStep::Kind::kSelect:
            // The scenario counts paragraphs from one and includes the last; the selection takes a
            // start from zero and a count. Paragraphs 2 to 4 become start 1, count 3.
            fDocument.SelectParagraphRanges({{step.number - 1, step.last - step.number + 1}});
            return {};
        case ScenarioStep::Kind::kOpenPanel:
        case ScenarioStep::Kind::kOpenDialog: {
            const bool dialog = step.kind == ScenarioStep::Kind::kOpenDialog;
            Close();
            fView = InterfacePtr<IDtUnknown>::Adopt(dialog ? fViews->OpenDialog(kKeepDialogBoss)
                                                           : fViews->OpenPanel(kKeepDialogHookBoss));
            return fView ? std::string() : "the view does not open: " + fViews->GetLastError().ToUTF8();
        }
        case ScenarioStep::Kind::kType: {
            IDtUnknown* box = Widget(step.control);
            if (!box) return "no control " + step.control;
            const vellix::EntryResult entry = vellix::TypeText(box, DtString::FromUTF8(step.text));
            return entry.accepted ? std::string() : "the box refused the text: " + entry.refusal.ToUTF8();
        }
        case ScenarioStep::Kind::kClick:
            return Click(step.control);
        case ScenarioStep::Kind::kPick: {
            IDtUnknown* dropDown = Widget(step.control);
            if (!dropDown) return "no control " + step.control;
            // Entries are counted from one in the step and from zero here, so pick 1 takes entry
            // 0.
            return vellix::PickEntry(dropDown, step.number - 1) ? std::string() : "the drop-down took no pick";
        }
        case ScenarioStep::Kind::kOk:
        case ScenarioStep::Kind::kCancel: {
            // The dialog's button closes it; the view is let go of then.
            const std::string clicked = Click(step.kind == ScenarioStep::Kind::kOk ? "ok" : "cancel");
            // Click finds the button through fView, so it has to run before this. The view is
            // closed even when the click failed, and the message is still returned.
            Close();
            return clicked;
        }
        // Does nothing and reports no error: the caller hands expectations to Expect.
        case ScenarioStep::Kind::kExpect:
            break;
    }
    return {};
}

void ScenarioRun::Expect(Cases& cases, const ScenarioStep& step) {
    vellix::Paragraph* paragraph = fDocument.GetStory().GetParagraph(step.number - 1);
    if (!paragraph) {
        cases.Fail("line " + std::to_string(step.line) + ": no paragraph " + std::to_string(step.number));
        return;
    }
    for (std::size_t i = 0; i < std::size(kSettingClasses); ++i) {
        // An attribute that the paragraph does not have is compared as -1.
        cases.ExpectEqual(paragraph->GetAttribute(kSettingClasses[i]).value_or(-1), step.settings[i],
                          "line " + std::to_string(step.line) + ": setting " + std::to_string(i));
    }
}

// Null stands both for a name that is not in the table and for a widget that cannot be reached;
// the callers report either as a missing control.
IDtUnknown* ScenarioRun::Widget(const std::string& name) const {
    InterfacePtr<IPanelChildren> children(fView.get());
    for (const NamedControl& control : kControls) {
        if (name == control.name) return children ? children->FindWidget(control.widget) : nullptr;
    }
    return nullptr;
}

std::string ScenarioRun::Click(const std::string& name) const {
    IDtUnknown* control = Widget(name);
    if (!control) return "no control " + name;
    return vellix::ClickControl(control) ? std::string() : "the control took no click";
}

// CloseView needs the pointer, so the reset follows it. With no view held nothing is closed, which
// lets Take and the destructor call this at any time.
void ScenarioRun::Close() {
    if (fView) fViews->CloseView(fView.get());
    fView.reset();
}

}  // namespace wintest
