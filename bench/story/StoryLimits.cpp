// The limits that story_steps.py divides a person's steps on a story file by, measured on the
// same file: simdjson's load and DOM parse of it ("parse_s"), and a raw write of its bytes
// to a file beside it, with fsync, a rename over a second file and an fsync of the folder,
// as a save needs at the least ("write_s"). One JSON object on standard output.
#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "RawSave.h"

namespace {

double Since(std::chrono::steady_clock::time_point begun) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
}

double Parse(const std::filesystem::path& file) {
    const auto begun = std::chrono::steady_clock::now();
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (const simdjson::error_code error = parser.load(file.string()).get(root)) {
        throw std::runtime_error(file.string() + ": simdjson: " + simdjson::error_message(error));
    }
    return Since(begun);
}

double Write(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path target = file.string() + ".limit";
    const auto begun = std::chrono::steady_clock::now();
    bench::SaveRaw(target, bytes);
    const double seconds = Since(begun);
    std::filesystem::remove(target);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: story_limits STORY-FILE\n");
        return 2;
    }
    try {
        const std::filesystem::path file = argv[1];
        const double parse = Parse(file);
        const double write = Write(file);
        std::printf("{\"parse_s\": %.9f, \"write_s\": %.9f}\n", parse, write);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "story_limits: %s\n", error.what());
        return 1;
    }
    return 0;
}
