// The Keep Options panel over N selected paragraphs, against a raw loop over the bytes where
// the story keeps the same paragraphs' settings. "ratio" is the panel's time over the raw
// loop's, both measured in every iteration so that they share the machine's state;
// "limit_s" is the raw loop's time.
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

// kStyled: every paragraph but the first leaves its settings to a style, whose settings
// are the first paragraph's. kMixedStyles: ArrangeMixedStyles.
enum class Selection { kUniform, kMixed, kStyled, kMixedStyles };

std::string TextOf(IDtUnknown* editBox) {
    InterfacePtr<ITextValue> text(editBox);
    return text->GetText().ToUTF8();
}

void ReportAgainstLimit(benchmark::State& state, double seconds, double limitSeconds) {
    state.counters["ratio"] = seconds / limitSeconds;
    state.counters["limit_s"] = benchmark::Counter(limitSeconds, benchmark::Counter::kAvgIterations);
}

// Vellix keeps what it gathered from a selection until the story or the selection changes.
// A show follows such a change, so before each one a paragraph's setting is changed and
// written back (untimed: a write of the value a paragraph holds changes nothing), and every
// show gathers afresh.
void TouchStory(vellix::Story& story) {
    vellix::Paragraph& first = *story.GetParagraph(0);
    const std::int32_t held = *first.GetAttribute(kKeepWithNextNLinesAttributeBoss);
    first.SetAttribute(kKeepWithNextNLinesAttributeBoss, held + 1);
    first.SetAttribute(kKeepWithNextNLinesAttributeBoss, held);
}

// The session's story of `count` paragraphs, all selected, their settings arranged.
vellix::Story& ArrangedStory(KeepSession& session, std::int32_t count, Selection selection) {
    vellix::Story& story = session.SelectAll(count).GetStory();
    if (selection == Selection::kStyled) {
        FollowStyle(story, kFirstSettings, kFirstSettings);
    } else if (selection == Selection::kMixedStyles) {
        ArrangeMixedStyles(story);
    } else {
        Arrange(story, kFirstSettings, selection == Selection::kUniform ? kFirstSettings : kOtherSettings);
    }
    return story;
}

void RequireShown(KeepSession& session, Selection selection, std::int32_t count) {
    if (selection == Selection::kMixedStyles) return;
    const bool mixed = selection == Selection::kMixed && count > 1;
    const std::string shown = TextOf(session.Panel().Widget(kKeepWithNextLinesWidgetID));
    Require(shown == (mixed ? "" : "1"), "the keep-with-next box shows \"" + shown + "\"");
}

// One ShowSelection: the panel's show message to every observer, each reading its setting
// of every selected paragraph through the target, against ReadColumnsOnce. Observers are
// enabled again before each show, untimed, as after a change of selection, so that none
// skips the show.
void ShowSelection(benchmark::State& state, Selection selection) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    KeepSession& session = SharedSession();
    vellix::Story& story = ArrangedStory(session, count, selection);
    IAttributePanel& panel = session.Panel().Panel();
    double showSeconds = 0;
    double limitSeconds = 0;
    for (auto _ : state) {
        panel.EnableObservers();
        TouchStory(story);
        Stopwatch watch;
        panel.ShowSelection();
        const double shown = watch.Lap();
        const bool styled = selection == Selection::kStyled || selection == Selection::kMixedStyles;
        benchmark::DoNotOptimize(styled ? ReadStyledColumnsOnce(story) : ReadColumnsOnce(story));
        limitSeconds += watch.Lap();
        showSeconds += shown;
        state.SetIterationTime(shown);
    }
    RequireShown(session, selection, count);
    ReportAgainstLimit(state, showSeconds, limitSeconds);
}

// Opening the Keep Options panel through Scrivel's views service over N selected paragraphs
// of mixed settings: the view built, the panel opened, each observer attached and shown the
// selection, then the whole panel shown it. Against the same raw loop ("ratio") and against
// one ShowSelection of the panel the session holds open, in the same iteration
// ("show_ratio"). Each opened panel is closed again, untimed.
void OpenPanel(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    KeepSession& session = SharedSession();
    vellix::Story& story = ArrangedStory(session, count, Selection::kMixed);
    IAttributePanel& shownPanel = session.Panel().Panel();
    double openSeconds = 0;
    double showSeconds = 0;
    double limitSeconds = 0;
    for (auto _ : state) {
        TouchStory(story);
        Stopwatch watch;
        std::optional<OpenView> opened(std::in_place, session.Views(), KeepView::kPanel);
        const double open = watch.Lap();
        state.PauseTiming();
        opened.reset();
        shownPanel.EnableObservers();
        TouchStory(story);
        state.ResumeTiming();
        watch.Lap();
        shownPanel.ShowSelection();
        showSeconds += watch.Lap();
        benchmark::DoNotOptimize(ReadColumnsOnce(story));
        limitSeconds += watch.Lap();
        openSeconds += open;
        state.SetIterationTime(open);
    }
    RequireShown(session, Selection::kMixed, count);
    ReportAgainstLimit(state, openSeconds, limitSeconds);
    state.counters["show_ratio"] = openSeconds / showSeconds;
    state.counters["show_s"] = benchmark::Counter(showSeconds, benchmark::Counter::kAvgIterations);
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
// selected paragraph ("apply_s", against WriteColumnOnce in "apply_ratio") and then shows to
// every observer again ("reshow_s", against ReadColumnsOnce in "reshow_ratio"). The time and
// "ratio" are of the whole edit, against both raw loops.
void ApplyEdit(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    KeepSession& session = SharedSession();
    vellix::Story& story = ArrangedStory(session, count, Selection::kMixed);
    IAttributePanel& panel = session.Panel().Panel();
    IDtUnknown* box = session.Panel().Widget(kKeepWithNextLinesWidgetID);
    // Attaching again shows the arranged story, so that typing changes the box's number.
    panel.EnableObservers();
    ShowClock clock(session.Panel());
    // Neither is in the arranged story, so every edit changes every paragraph.
    std::int32_t typed = 4;
    ColumnBytes column(static_cast<std::size_t>(count));
    double editSeconds = 0;
    double applySeconds = 0;
    double writeSeconds = 0;
    double readSeconds = 0;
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
        Stopwatch limit;
        WriteColumnOnce(column, static_cast<std::int16_t>(typed), 1u << 2);
        benchmark::DoNotOptimize(column.values.data());
        benchmark::DoNotOptimize(column.masks.data());
        benchmark::ClobberMemory();
        writeSeconds += limit.Lap();
        benchmark::DoNotOptimize(ReadColumnsOnce(story));
        readSeconds += limit.Lap();
        const double edited = Seconds(ended - begun);
        applySeconds += Seconds(*clock.LastShow() - begun);
        editSeconds += edited;
        state.SetIterationTime(edited);
    }
    ReportAgainstLimit(state, editSeconds, writeSeconds + readSeconds);
    state.counters["apply_ratio"] = applySeconds / writeSeconds;
    state.counters["reshow_ratio"] = (editSeconds - applySeconds) / readSeconds;
    state.counters["apply_s"] = benchmark::Counter(applySeconds, benchmark::Counter::kAvgIterations);
    state.counters["reshow_s"] = benchmark::Counter(editSeconds - applySeconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(ShowSelection, uniform, Selection::kUniform)->Apply(ParagraphCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowSelection, mixed, Selection::kMixed)->Apply(ParagraphCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowSelection, styled, Selection::kStyled)->Apply(ParagraphCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowSelection, mixedstyles, Selection::kMixedStyles)
    ->Apply(ParagraphCounts)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenPanel)->Apply(ParagraphCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyEdit)->Apply(ParagraphCounts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace keepbench
