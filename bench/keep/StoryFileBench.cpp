// Reading and writing a story file of N paragraphs (the sample story's repeated), against
// reading and writing the same bytes as a plain file. "MB/s" is the story file's rate,
// "plain_MB/s" the plain file's, "ratio" the story file's time over the plain file's. Both
// writes flush the file to disk, as saving a story does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "BenchStories.h"
#include "BenchTools.h"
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

std::runtime_error FileFault(const std::filesystem::path& file, const char* what) {
    return std::runtime_error(file.string() + ": " + what + ": " + std::strerror(errno));
}

std::string ReadPlainFile(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY);
    if (descriptor < 0) throw FileFault(file, "cannot open");
    std::string bytes(std::filesystem::file_size(file), '\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = read(descriptor, bytes.data() + done, bytes.size() - done);
        if (count <= 0) {
            close(descriptor);
            throw FileFault(file, "cannot read");
        }
        done += static_cast<std::size_t>(count);
    }
    close(descriptor);
    return bytes;
}

void WritePlainFile(const std::filesystem::path& file, const std::string& bytes) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) throw FileFault(file, "cannot create");
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0) {
            close(descriptor);
            throw FileFault(file, "cannot write");
        }
        done += static_cast<std::size_t>(count);
    }
    const bool flushed = fsync(descriptor) == 0;
    close(descriptor);
    if (!flushed) throw FileFault(file, "cannot flush");
}

void Report(benchmark::State& state, double storySeconds, double plainSeconds, std::size_t bytes) {
    const double megabytes = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["MB/s"] = megabytes / storySeconds;
    state.counters["plain_MB/s"] = megabytes / plainSeconds;
    state.counters["ratio"] = storySeconds / plainSeconds;
}

void ReadStory(benchmark::State& state) {
    const ScratchFolder folder;
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path file = folder.File("story.json");
    vellix::WriteStoryFile(file, RepeatedSampleStory(count));
    double storySeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        Stopwatch watch;
        const vellix::StoryData story = vellix::ReadStoryFile(file);
        const double read = watch.Lap();
        benchmark::DoNotOptimize(ReadPlainFile(file));
        plainSeconds += watch.Lap();
        Require(story.paragraphs.size() == count, "the story read back has another length");
        storySeconds += read;
        state.SetIterationTime(read);
    }
    Report(state, storySeconds, plainSeconds, std::filesystem::file_size(file));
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
        WritePlainFile(plainFile, bytes);
        plainSeconds += watch.Lap();
        storySeconds += written;
        state.SetIterationTime(written);
    }
    Require(std::filesystem::file_size(storyFile) == bytes.size(), "the story file has another size");
    Report(state, storySeconds, plainSeconds, bytes.size());
}

BENCHMARK(ReadStory)->Arg(1)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WriteStory)->Arg(1)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keepbench
