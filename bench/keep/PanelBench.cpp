// The Keep Options panel over N selected paragraphs, against one plain pass over the same
// paragraphs' storage. "ratio" is the panel's time over the plain pass's, both measured in
// every iteration so that they share the machine's state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "BenchStories.h"
#include "BenchTools.h"
#include "KeepSession.h"
#include "plugin/CorvalleID.h"
#include "vx/CObserver.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "widgets/UserActions.h"

namespace keepbench {
namespace {

enum class Selection { kUniform, kMixed };

std::string TextOf(IDtUnknown* editBox) {
    InterfacePtr<ITextValue> text(editBox, kTextValueIID);
    return text->GetText().ToUTF8();
}

// One ShowSelection: the panel's show message to every observer, each reading its setting
// of every selected paragraph through the target, against ReadSettingsOnce. Observers are
// enabled again before each show, untimed, as after a change of selection, so that none
// skips the show.
void ShowSelection(benchmark::State& state, Selection selection) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    KeepSession& session = SharedSession();
    vellix::Story& story = session.SelectAll(count).GetStory();
    Arrange(story, kFirstSettings, selection == Selection::kUniform ? kFirstSettings : kOtherSettings);
    IAttributePanel& panel = session.Panel().Panel();
    double showSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        panel.EnableObservers();
        Stopwatch watch;
        panel.ShowSelection();
        const double shown = watch.Lap();
        benchmark::DoNotOptimize(ReadSettingsOnce(story));
        plainSeconds += watch.Lap();
        showSeconds += shown;
        state.SetIterationTime(shown);
    }
    const bool mixed = selection == Selection::kMixed && count > 1;
    const std::string shown = TextOf(session.Panel().Widget(kKeepWithNextLinesWidgetID));
    Require(shown == (mixed ? "" : "1"), "the keep-with-next box shows \"" + shown + "\"");
    state.counters["ratio"] = showSeconds / plainSeconds;
    state.counters["plain_s"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
}

// Notes when the panel last began a show. Attached ahead of the view's observers, it hears
// each show before they do, so it marks where an edit's apply ends and its re-show begins.
class ShowClock final : public CObserver {
public:
    explicit ShowClock(OpenView& view) : CObserver(nullptr, kObserverIID), fView(view) { fView.AttachAhead(*this); }
    ~ShowClock() override { fView.DetachAhead(*this); }
    ShowClock(const ShowClock&) = delete;
    ShowClock& operator=(const ShowClock&) = delete;

    void HandleChange(const MessageID& change, ISubject*, const InterfaceID&, void*) override {
        if (change == kShowTargetMsg) fLastShow = std::chrono::steady_clock::now();
    }
    void Forget() { fLastShow.reset(); }
    const std::optional<std::chrono::steady_clock::time_point>& LastShow() const { return fLastShow; }

private:
    OpenView& fView;
    std::optional<std::chrono::steady_clock::time_point> fLastShow;
};

// One edit: typing a number into the keep-with-next box, which the panel applies to every
// selected paragraph ("apply_s", against WriteSetting in "apply_ratio") and then shows to
// every observer again ("reshow_s"). The time and "ratio" are of the whole edit.
void ApplyEdit(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    KeepSession& session = SharedSession();
    vellix::Story& story = session.SelectAll(count).GetStory();
    Arrange(story, kFirstSettings, kOtherSettings);
    IAttributePanel& panel = session.Panel().Panel();
    IDtUnknown* box = session.Panel().Widget(kKeepWithNextLinesWidgetID);
    // Attaching again shows the arranged story, so that typing changes the box's number.
    panel.EnableObservers();
    ShowClock clock(session.Panel());
    // Neither is in the arranged story, so every edit changes every paragraph.
    std::int32_t typed = 4;
    double editSeconds = 0;
    double applySeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        typed = typed == 4 ? 3 : 4;
        panel.EnableObservers();
        clock.Forget();
        const auto begun = std::chrono::steady_clock::now();
        const vellix::EntryResult entry = vellix::TypeText(box, DtString::FromUTF8(std::to_string(typed)));
        const auto ended = std::chrono::steady_clock::now();
        const auto last = story.GetParagraph(count - 1)->GetAttribute(kKeepWithNextNLinesAttributeBoss);
        Require(entry.accepted && last == typed && clock.LastShow(),
                "typing " + std::to_string(typed) + " did not reach the last paragraph and the panel");
        Stopwatch plain;
        WriteSetting(story, kKeepWithNextNLinesAttributeBoss, typed);
        plainSeconds += plain.Lap();
        const double edited = Seconds(ended - begun);
        applySeconds += Seconds(*clock.LastShow() - begun);
        editSeconds += edited;
        state.SetIterationTime(edited);
    }
    state.counters["ratio"] = editSeconds / plainSeconds;
    state.counters["apply_ratio"] = applySeconds / plainSeconds;
    state.counters["apply_s"] = benchmark::Counter(applySeconds, benchmark::Counter::kAvgIterations);
    state.counters["reshow_s"] = benchmark::Counter(editSeconds - applySeconds, benchmark::Counter::kAvgIterations);
    state.counters["plain_s"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(ShowSelection, uniform, Selection::kUniform)
    ->RangeMultiplier(1000)
    ->Range(1, 1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowSelection, mixed, Selection::kMixed)
    ->RangeMultiplier(1000)
    ->Range(1, 1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyEdit)->RangeMultiplier(1000)->Range(1, 1000000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace keepbench
