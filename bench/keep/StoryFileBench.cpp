// Reading and writing a story file of N paragraphs (the sample story's repeated), against
// the limits of the same work in the same iteration. Reading: simdjson's load and DOM parse
// of the same file, the realistic limit of a parser ("ratio", "limit_MB/s"), and a
// streaming read of the same bytes into a reused buffer ("read_ratio", "read_MB/s").
// Writing: the same bytes written to a new file, flushed to disk, renamed over the file and
// the folder flushed, as saving a story does at the least ("ratio", "limit_MB/s"). "MB/s" is the story file's rate.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <simdjson.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "BenchStories.h"
#include "BenchTools.h"
#include "RawSave.h"
#include "io/FileDescriptor.h"
#include "stories/StoryFile.h"

namespace keepbench {
namespace {

// A folder of its own in the temporary folder, removed with what it holds when it ends.
class ScratchFolder {
public:
    ScratchFolder() : fPath(std::filesystem::temp_directory_path() / ("keep_bench." + std::to_string(getpid()))) {
        std::filesystem::create_directories(fPath);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(fPath, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path File(const std::string& name) const { return fPath / name; }

private:
    std::filesystem::path fPath;
};

// Reads the file through `buffer` a piece at a time and returns its size: what reading the
// bytes costs without keeping them.
std::size_t StreamFile(const std::filesystem::path& file, std::vector<char>& buffer) {
    const vellix::FileDescriptor descriptor(open(file.c_str(), O_RDONLY));
    if (!descriptor.IsOpen()) throw bench::FileFault(file, "cannot open");
    std::size_t total = 0;
    for (;;) {
        const ssize_t count = read(descriptor.Get(), buffer.data(), buffer.size());
        if (count < 0) throw bench::FileFault(file, "cannot read");
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
    }
    return total;
}

// simdjson's whole-file load and its DOM parse, with a parser of its own, as reading one
// story file needs.
std::size_t ParseWithSimdjson(const std::filesystem::path& file) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    const simdjson::error_code error = parser.load(file.string()).get(root);
    Require(!error, file.string() + ": simdjson: " + simdjson::error_message(error));
    simdjson::dom::array paragraphs;
    Require(!root["paragraphs"].get(paragraphs), "the story file has no paragraphs for simdjson");
    return paragraphs.size();
}

void Report(benchmark::State& state, double storySeconds, double limitSeconds, std::size_t bytes) {
    const double megabytes = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["MB/s"] = megabytes / storySeconds;
    state.counters["limit_MB/s"] = megabytes / limitSeconds;
    state.counters["ratio"] = storySeconds / limitSeconds;
}

void ReadStory(benchmark::State& state) {
    const ScratchFolder folder;
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path file = folder.File("story.json");
    vellix::WriteStoryFile(file, RepeatedSampleStory(count));
    std::vector<char> buffer(1 << 20);
    double storySeconds = 0;
    double parseSeconds = 0;
    double streamSeconds = 0;
    for (auto _ : state) {
        Stopwatch watch;
        const vellix::StoryData story = vellix::ReadStoryFile(file);
        const double read = watch.Lap();
        const std::size_t parsed = ParseWithSimdjson(file);
        parseSeconds += watch.Lap();
        benchmark::DoNotOptimize(StreamFile(file, buffer));
        streamSeconds += watch.Lap();
        Require(story.contents.CountParagraphs() == count && parsed == count, "the story read back has another length");
        storySeconds += read;
        state.SetIterationTime(read);
    }
    const std::size_t bytes = std::filesystem::file_size(file);
    Report(state, storySeconds, parseSeconds, bytes);
    state.counters["read_ratio"] = storySeconds / streamSeconds;
    state.counters["read_MB/s"] =
        static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6 / streamSeconds;
}

void WriteStory(benchmark::State& state) {
    const ScratchFolder folder;
    const vellix::StoryData story = RepeatedSampleStory(static_cast<std::size_t>(state.range(0)));
    const std::string bytes = vellix::FormatStory(story);
    const std::filesystem::path storyFile = folder.File("story.json");
    const std::filesystem::path plainFile = folder.File("plain.json");
    double storySeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        Stopwatch watch;
        vellix::WriteStoryFile(storyFile, story);
        const double written = watch.Lap();
        bench::SaveRaw(plainFile, bytes);
        plainSeconds += watch.Lap();
        storySeconds += written;
        state.SetIterationTime(written);
    }
    Require(std::filesystem::file_size(storyFile) == bytes.size(), "the story file has another size");
    Report(state, storySeconds, plainSeconds, bytes.size());
}

BENCHMARK(ReadStory)->Apply(ParagraphCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteStory)->Apply(ParagraphCounts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keepbench
