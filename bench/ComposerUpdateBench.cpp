// A layout kept and composed again after an edit of one paragraph, against composing just
// the pages the edit changed.
//
// `UpdateAfterEdit/N` keeps the layout of the mixed story of N paragraphs and, each
// iteration, edits one paragraph (a different one each time, in turn its keep with next,
// its keep lines together and its start) and updates the layout. In the same iteration it
// measures the limit: the paragraphs with lines on the pages that changed (the edited
// paragraph's page where none did), composed anew as a story of their own into a layout, as
// a whole composition does (`ratio`: update time over that time), into a sink that keeps
// nothing (`flow_ratio`), and the plain pass that only breaks their texts into lines
// (`plain_ratio`). `changed` and `composed` are the pages a mean update changed and composed
// again; the `met_` counters are of the updates that met the kept layout, the `to_end` ones
// of those that composed to the story's end.
//
// `UpdateWithoutChange/N` is the fixed cost of an update: it tells of an edit that changed
// nothing, so the flow starts at the paragraph's page and meets the kept layout on the next,
// against composing the pages it composed (`ratio`).
//
// `KeepLayout/N` composes the whole story into a kept layout, against composing it into a
// sink that keeps nothing (`ratio`), and tells the bytes the kept layout holds a line
// (`kept_B/line`, the C library's count of bytes in use).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "ComposerStories.h"
#include "composer/IncrementalLayout.h"
#include "composer/LineBreaker.h"

namespace composerbench {
namespace {

using vellix::composer::Geometry;
using vellix::composer::IncrementalLayout;
using vellix::composer::LayoutChange;
using vellix::composer::LayoutPart;
using vellix::composer::LayoutSink;
using vellix::composer::PageRange;
using vellix::composer::ParagraphSpan;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

class NoSink final : public LayoutSink {
public:
    void Begin(const Geometry& /*geometry*/, std::size_t /*paragraphs*/) override {}
    void Take(LayoutPart& part) override { benchmark::DoNotOptimize(part.lines.data()); }
    void End() override {}
};

std::size_t BytesInUse() {
    const struct mallinfo2 usage = mallinfo2();
    return usage.uordblks + usage.hblkhd;
}

// Reads far more memory than the caches hold, so that each measured step on a story larger
// than the caches starts from memory, as a person's edit after a pause does, and none
// inherits what the step before it read. A story of 10 000 paragraphs fits in them.
void EvictCaches(std::size_t paragraphs) {
    if (paragraphs < 100000) return;
    static std::vector<std::uint64_t> memory(std::size_t{64} << 17, 1);  // 64 MiB
    std::uint64_t sum = 0;
    for (std::size_t index = 0; index < memory.size(); index += 8) sum += memory[index]++;
    benchmark::DoNotOptimize(sum);
}

// The indexes of the first and the last paragraph with a line on the pages.
std::pair<std::size_t, std::size_t> ParagraphsOn(const IncrementalLayout& layout, PageRange pages) {
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t page = pages.first; page <= layout.Pages() && (page <= pages.last || !first); ++page) {
        for (const auto& line : layout.Page(page).lines) {
            if (!first) first = line.paragraph - 1;
            last = line.paragraph - 1;
        }
    }
    return {first.value_or(0), last};
}

// The page of the paragraph's first line: the pages' lines go through the paragraphs in order.
std::size_t FirstPageOf(const IncrementalLayout& layout, std::size_t index) {
    // The last paragraph with a line on the page or on one before it.
    const auto reached = [&](std::size_t page) {
        for (; page >= 1; --page) {
            const auto lines = layout.Page(page).lines;
            if (!lines.empty()) return lines.back().paragraph;
        }
        return std::size_t{0};
    };
    std::size_t low = 1;
    std::size_t high = layout.Pages();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (reached(middle) >= index + 1) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// One setting of the paragraph changed, by the edit's number.
void EditOne(Paragraph& paragraph, std::size_t edit) {
    switch (edit % 3) {
        case 0:
            paragraph.keepWithNext = paragraph.keepWithNext == 0 ? 2 : 0;
            break;
        case 1:
            paragraph.keepTogether = !paragraph.keepTogether;
            break;
        default:
            paragraph.start =
                paragraph.start == StartParagraph::Anywhere ? StartParagraph::InNextColumn : StartParagraph::Anywhere;
            break;
    }
}

void UpdateAfterEdit(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const Geometry geometry = vellix::composer::DefaultGeometry();
    std::vector<Paragraph> story = Story(count);
    ParagraphSpan source(story);
    IncrementalLayout kept(source, geometry);
    std::mt19937_64 random(count);
    std::uniform_int_distribution<std::size_t> anyParagraph(0, count - 1);
    // Of the updates that met the layout kept before, and of those that composed to the end.
    struct Times {
        double update = 0;
        double limit = 0;
        double flow = 0;
        double plain = 0;
        std::size_t edits = 0;
        std::size_t pages = 0;  // composed
    };
    Times meeting;
    Times toTheEnd;
    std::size_t changed = 0;
    std::size_t edits = 0;
    NoSink sink;
    for (auto _ : state) {
        const std::size_t index = anyParagraph(random);
        const std::size_t pageBefore = FirstPageOf(kept, index);
        EditOne(story[index], edits++);
        EvictCaches(count);
        const auto start = Clock::now();
        const LayoutChange change = kept.Update(source, index, index);
        const auto updated = Clock::now();
        state.SetIterationTime(Seconds(updated - start));

        const PageRange pages = change.changed.Empty() ? PageRange{pageBefore, pageBefore} : change.changed;
        const auto [first, last] = ParagraphsOn(kept, pages);
        const std::span<const Paragraph> onPages = std::span<const Paragraph>(story).subspan(first, last + 1 - first);
        EvictCaches(count);
        const auto limitStart = Clock::now();
        benchmark::DoNotOptimize(vellix::composer::Compose(onPages, geometry).lines.data());
        const auto limitEnd = Clock::now();
        EvictCaches(count);
        const auto flowStart = Clock::now();
        vellix::composer::Compose(onPages, geometry, sink);
        const auto flowEnd = Clock::now();
        EvictCaches(count);
        const auto plainStart = Clock::now();
        std::size_t lines = 0;
        for (const Paragraph& paragraph : onPages) {
            lines += vellix::composer::BreakIntoLines(paragraph.text, geometry.charactersPerLine).size();
        }
        benchmark::DoNotOptimize(lines);
        const auto plainEnd = Clock::now();

        const bool met = change.composed.last < change.pages;
        Times& times = met ? meeting : toTheEnd;
        times.update += Seconds(updated - start);
        times.limit += Seconds(limitEnd - limitStart);
        times.flow += Seconds(flowEnd - flowStart);
        times.plain += Seconds(plainEnd - plainStart);
        ++times.edits;
        times.pages += change.composed.last - change.composed.first + 1;
        changed += change.changed.Empty() ? 0 : change.changed.last - change.changed.first + 1;
    }
    const auto iterations = static_cast<double>(state.iterations());
    const Times all{meeting.update + toTheEnd.update, meeting.limit + toTheEnd.limit, meeting.flow + toTheEnd.flow,
                    meeting.plain + toTheEnd.plain,   meeting.edits + toTheEnd.edits, meeting.pages + toTheEnd.pages};
    state.counters["update_us"] = all.update / iterations * 1e6;
    state.counters["limit_us"] = all.limit / iterations * 1e6;
    state.counters["ratio"] = all.update / all.limit;
    state.counters["flow_ratio"] = all.update / all.flow;
    state.counters["plain_ratio"] = all.update / all.plain;
    state.counters["met_ratio"] = meeting.update / meeting.limit;
    const auto metEdits = static_cast<double>(std::max<std::size_t>(meeting.edits, 1));
    state.counters["met_us"] = meeting.update / metEdits * 1e6;
    state.counters["met_pages"] = static_cast<double>(meeting.pages) / metEdits;
    state.counters["to_end"] = static_cast<double>(toTheEnd.edits) / iterations;
    state.counters["to_end_ratio"] = toTheEnd.update / toTheEnd.limit;
    state.counters["changed"] = static_cast<double>(changed) / iterations;
    state.counters["composed"] = static_cast<double>(all.pages) / iterations;
    state.counters["us/page"] = all.update / static_cast<double>(all.pages) * 1e6;
    state.counters["pages"] = static_cast<double>(kept.Pages());
}

void UpdateWithoutChange(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const Geometry geometry = vellix::composer::DefaultGeometry();
    const std::vector<Paragraph> story = Story(count);
    ParagraphSpan source(story);
    IncrementalLayout kept(source, geometry);
    std::mt19937_64 random(count);
    std::uniform_int_distribution<std::size_t> anyParagraph(0, count - 1);
    double updateSeconds = 0;
    double limitSeconds = 0;
    std::size_t composed = 0;
    for (auto _ : state) {
        const std::size_t index = anyParagraph(random);
        EvictCaches(count);
        const auto start = Clock::now();
        const LayoutChange change = kept.Update(source, index, index);
        const auto updated = Clock::now();
        state.SetIterationTime(Seconds(updated - start));
        const auto [first, last] = ParagraphsOn(kept, change.composed);
        EvictCaches(count);
        const auto limitStart = Clock::now();
        benchmark::DoNotOptimize(
            vellix::composer::Compose(std::span<const Paragraph>(story).subspan(first, last + 1 - first), geometry)
                .lines.data());
        updateSeconds += Seconds(updated - start);
        limitSeconds += Seconds(Clock::now() - limitStart);
        composed += change.composed.last - change.composed.first + 1;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["composed"] = static_cast<double>(composed) / iterations;
    state.counters["limit_us"] = limitSeconds / iterations * 1e6;
    state.counters["ratio"] = updateSeconds / limitSeconds;
}

void KeepLayout(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const Geometry geometry = vellix::composer::DefaultGeometry();
    const std::vector<Paragraph> story = Story(count);
    double keepSeconds = 0;
    double composeSeconds = 0;
    std::size_t keptBytes = 0;
    std::size_t lines = 0;
    NoSink sink;
    for (auto _ : state) {
        ParagraphSpan source(story);
        const std::size_t before = BytesInUse();
        const auto start = Clock::now();
        std::optional<IncrementalLayout> kept(std::in_place, source, geometry);
        const auto keptAt = Clock::now();
        keptBytes = BytesInUse() - before;
        lines = 0;
        for (std::size_t page = 1; page <= kept->Pages(); ++page) lines += kept->Page(page).lines.size();
        kept.reset();
        const auto composeStart = Clock::now();
        vellix::composer::Compose(story, geometry, sink);
        const auto composeEnd = Clock::now();
        state.SetIterationTime(Seconds(keptAt - start));
        keepSeconds += Seconds(keptAt - start);
        composeSeconds += Seconds(composeEnd - composeStart);
    }
    state.counters["ratio"] = keepSeconds / composeSeconds;
    state.counters["kept_B/line"] = static_cast<double>(keptBytes) / static_cast<double>(lines);
    state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(UpdateAfterEdit)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateWithoutChange)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(KeepLayout)->RangeMultiplier(10)->Range(1000, 1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace composerbench
