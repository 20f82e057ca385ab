// The scenarios of tests/cases/keep-scenarios.txt on the DLLs of this layout: the host's
// widgets take each step as a person's click, typing or pick, on the panel or the dialog
// that Scrivel opened, and the story must end with the settings that the Linux build's run
// of the same file through the shared session ends with.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LoadedHost.h"
#include "cases/KeepScenarios.h"
#include "io/RegularFile.h"
#include "plugin/CorvalleID.h"
#include "text/Document.h"
#include "text/TextSelection.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IScrivelViews.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"
#include "widgets/UserActions.h"

namespace {

using tablecases::Scenario;
using tablecases::ScenarioStep;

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

// The scenario's story as the current document, and the view that it opens, closed and
// released before the story ends.
class ScenarioRun {
public:
    ScenarioRun(wintest::LoadedHost& host, const Scenario& scenario)
        : fHost(host), fDocument("Scenario"), fViews(host.App().Objects().Create<IScrivelViews>(kScrivelViewsBoss)) {
        for (std::size_t i = 0; i < scenario.paragraphs.size(); ++i) {
            vellix::Paragraph& paragraph = fDocument.GetStory().AddParagraph("Paragraph " + std::to_string(i + 1));
            for (std::size_t setting = 0; setting < std::size(kSettingClasses); ++setting) {
                paragraph.SetAttribute(kSettingClasses[setting], scenario.paragraphs[i][setting]);
            }
        }
        vellix::SetCurrentDocument(host.App().ApplicationObject(), &fDocument);
    }
    ~ScenarioRun() {
        Close();
        fViews.reset();
        vellix::SetCurrentDocument(fHost.App().ApplicationObject(), nullptr);
    }
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // What went wrong, or empty.
    std::string Take(const ScenarioStep& step) {
        switch (step.kind) {
            case ScenarioStep::Kind::kSelect:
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
                return vellix::PickEntry(dropDown, step.number - 1) ? std::string() : "the drop-down took no pick";
            }
            case ScenarioStep::Kind::kOk:
            case ScenarioStep::Kind::kCancel: {
                // The dialog's button closes it; the view is let go of then.
                const std::string clicked = Click(step.kind == ScenarioStep::Kind::kOk ? "ok" : "cancel");
                Close();
                return clicked;
            }
            case ScenarioStep::Kind::kExpect:
                break;
        }
        return {};
    }

    // The paragraph's settings, one failure line each that differs.
    void Expect(wintest::Cases& cases, const ScenarioStep& step) {
        vellix::Paragraph* paragraph = fDocument.GetStory().GetParagraph(step.number - 1);
        if (!paragraph) {
            cases.Fail("line " + std::to_string(step.line) + ": no paragraph " + std::to_string(step.number));
            return;
        }
        for (std::size_t i = 0; i < std::size(kSettingClasses); ++i) {
            cases.ExpectEqual(paragraph->GetAttribute(kSettingClasses[i]).value_or(-1), step.settings[i],
                              "line " + std::to_string(step.line) + ": setting " + std::to_string(i));
        }
    }

private:
    IDtUnknown* Widget(const std::string& name) const {
        InterfacePtr<IPanelChildren> children(fView.get());
        for (const NamedControl& control : kControls) {
            if (name == control.name) return children ? children->FindWidget(control.widget) : nullptr;
        }
        return nullptr;
    }
    std::string Click(const std::string& name) const {
        IDtUnknown* control = Widget(name);
        if (!control) return "no control " + name;
        return vellix::ClickControl(control) ? std::string() : "the control took no click";
    }
    void Close() {
        if (fView) fViews->CloseView(fView.get());
        fView.reset();
    }

    wintest::LoadedHost& fHost;
    vellix::Document fDocument;
    InterfacePtr<IScrivelViews> fViews;
    InterfacePtr<IDtUnknown> fView;
};

}  // namespace

WINTEST(scenarios, EveryScenarioEndsWithTheSettingsItExpects) {
    const std::string text = vellix::ReadRegularFile(VX_KEEP_SCENARIOS, 1 << 20, "scenario file");
    const std::vector<Scenario> scenarios = tablecases::ReadScenarios(text, VX_KEEP_SCENARIOS);
    cases.Expect(!scenarios.empty(), "the file holds scenarios");
    for (const Scenario& scenario : scenarios) {
        cases.Case(scenario.name);
        wintest::LoadedHost host(cases);
        ScenarioRun run(host, scenario);
        for (const ScenarioStep& step : scenario.steps) {
            if (step.kind == ScenarioStep::Kind::kExpect) {
                run.Expect(cases, step);
            } else if (const std::string fault = run.Take(step); !fault.empty()) {
                cases.Fail("line " + std::to_string(step.line) + ": " + fault);
                break;
            }
        }
    }
}
