// The memory of a loaded story: a document whose story holds N paragraphs (the sample
// story's repeated), by the C library's count of the bytes in use before the story's
// contents are made and after the document has taken them over.
// "bytes/paragraph" is all of it over N, "text/paragraph" the paragraphs' text bytes over
// N, and "overhead/paragraph" the difference. The time is that of copying and loading the story.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "BenchStories.h"
#include "BenchTools.h"
#include "session/StoryBinding.h"

namespace keepbench {
namespace {

// Small blocks and the large ones the C library maps on their own.
std::size_t BytesInUse() {
    const struct mallinfo2 usage = mallinfo2();
    return usage.uordblks + usage.hblkhd;
}

void LoadedStory(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const vellix::StoryData data = RepeatedSampleStory(count);
    const std::size_t textBytes = data.contents.TextBytes();
    std::size_t storyBytes = 0;
    for (auto _ : state) {
        // The story's contents are counted from their copy on: the document takes them over.
        const std::size_t before = BytesInUse();
        vellix::StoryData copy = data;
        auto document = std::make_unique<vellix::Document>("Story");
        vellix::LoadStory(std::move(copy), *document);
        storyBytes = BytesInUse() - before;
        Require(document->GetStory().CountParagraphs() == static_cast<std::int32_t>(count),
                "the story lost paragraphs");
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    const auto paragraphs = static_cast<double>(count);
    state.counters["bytes/paragraph"] = static_cast<double>(storyBytes) / paragraphs;
    state.counters["text/paragraph"] = static_cast<double>(textBytes) / paragraphs;
    state.counters["overhead/paragraph"] =
        (static_cast<double>(storyBytes) - static_cast<double>(textBytes)) / paragraphs;
}

BENCHMARK(LoadedStory)->Arg(1)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keepbench
