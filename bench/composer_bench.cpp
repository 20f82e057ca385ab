// Composes stories of up to 100 000 paragraphs and compares the time with one plain pass
// that breaks the same texts into lines and counts them: "ratio" is compose time over
// plain-pass time, "lines/s" the composed lines per second, and the complexity fit over the
// story sizes shows whether composing stays linear. `Compose` sets every keep option in a
// fixed mix; `ComposeColliding` gives every paragraph keep lines together and keep with
// next, so that most columns cannot keep every rule and choose which gives way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "ComposerStories.h"
#include "composer/Composer.h"
#include "composer/LineBreaker.h"

namespace {

using composerbench::CollidingStory;
using composerbench::Story;
using vellix::composer::Paragraph;

std::size_t PlainPass(const std::vector<Paragraph>& story, int width) {
    std::size_t lines = 0;
    for (const Paragraph& paragraph : story) lines += vellix::composer::BreakIntoLines(paragraph.text, width).size();
    return lines;
}

double Seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

double PlainPassSeconds(const std::vector<Paragraph>& story, int width) {
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainPass(story, width));
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

void ComposeStory(benchmark::State& state, const std::vector<Paragraph>& story) {
    const vellix::composer::Geometry geometry = vellix::composer::DefaultGeometry();
    const std::size_t lines = PlainPass(story, geometry.charactersPerLine);
    const double plainSeconds = PlainPassSeconds(story, geometry.charactersPerLine);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const vellix::composer::Layout layout = vellix::composer::Compose(story, geometry);
        benchmark::DoNotOptimize(layout.lines.data());
    }
    const double composeSeconds =
        Seconds(std::chrono::steady_clock::now() - start) / static_cast<double>(state.iterations());
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * lines), benchmark::Counter::kIsRate);
    state.counters["ratio"] = composeSeconds / plainSeconds;
}

void Compose(benchmark::State& state) { ComposeStory(state, Story(static_cast<std::size_t>(state.range(0)))); }

void ComposeColliding(benchmark::State& state) {
    ComposeStory(state, CollidingStory(static_cast<std::size_t>(state.range(0))));
}

void PlainPass(benchmark::State& state) {
    const std::vector<Paragraph> story = Story(static_cast<std::size_t>(state.range(0)));
    const int width = vellix::composer::DefaultGeometry().charactersPerLine;
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = PlainPass(story, width);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * lines), benchmark::Counter::kIsRate);
}

BENCHMARK(Compose)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(ComposeColliding)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(PlainPass)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
