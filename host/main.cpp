// vellix: the stand-in of the page-layout application, for loading and trying plug-ins.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "cli/InfoCommand.h"
#include "cli/OutputCheck.h"
#include "cli/RenderCommand.h"
#include "cli/ResourcesCommand.h"
#include "console/ConsoleRunner.h"
#include "platform/LineEditing.h"
#include "platform/StandardStreams.h"
#include "strings/Locales.h"

namespace {
// Wrong usage exits with 2 after one clear line and a hint; --help exits with 0.
int UsageError(const CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        std::cout << app.help();
        return 0;
    }
    std::cerr << "vellix: " << error.what() << "\nTry 'vellix --help' for usage.\n";
    return 2;
}

// Fills the console options that console and render share; false after a usage message.
bool ConsoleOptionsFrom(const std::string& plugInFolder, const std::string& story, const std::string& locale,
                        const char* command, vellix::ConsoleOptions& options) {
    options.plugInFolder = plugInFolder;
    if (!story.empty()) options.storyFile = story;
    if (locale.empty()) return true;
    options.locale = vellix::ParseLocale(locale);
    if (options.locale) return true;
    std::cerr << "vellix: no locale '" << locale << "': use a code from 1 to 13 or a language name\nTry 'vellix "
              << command << " --help' for usage.\n";
    return false;
}

std::optional<std::uint32_t> ParseNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const unsigned long value = std::stoul(text, &used, 0);
        if (used != text.size() || value > 0xFFFFFFFFul) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

int main(int argc, char** argv) {
    vellix::UseBinaryStandardOutput();
    CLI::App app{"vellix: the page-layout application stand-in, for loading and trying plug-ins"};
    app.require_subcommand(1);
    std::string plugInFolder = vellix::Application::DefaultPlugInFolder().string();
    app.add_option("--plugins", plugInFolder, "Folder of the plug-in libraries")->capture_default_str();

    CLI::App* info = app.add_subcommand("info", "Load the plug-ins and print what Vellix learnt from them");

    CLI::App* resources = app.add_subcommand("resources", "List every resource of a plug-in library");
    std::string library;
    std::vector<std::string> raw;
    resources->add_option("FILE", library, "The plug-in library")->required();
    resources->add_option("--raw", raw, "Write the bytes of one resource (TYPE ID) to standard output")->expected(2);

    CLI::App* console = app.add_subcommand("console", "Work with the Keep Options panel on a story");
    std::string storyFile;
    std::string locale;
    std::string script;
    bool color = vellix::IsTerminal(vellix::StandardStream::kOutput);
    console->add_option("--story", storyFile, "The story file to open (the built-in sample when absent)");
    console->add_option("--locale", locale, "Locale code 1 to 13, or a language name");
    console->add_option("--script", script, "Run the commands of a file instead of asking for them");
    console->add_flag("--color,!--no-color", color, "Dim disabled controls and underline mnemonics");
    std::string startSelection;
    std::string startView;
    console->add_option("--select", startSelection, "Select these paragraphs first (N, N-M, N,M,..., all)");
    console->add_option("--open", startView, "Open the panel or the dialog first, and show it")
        ->check(CLI::IsMember({"panel", "dialog"}));

    CLI::App* render = app.add_subcommand("render", "Draw the panel or the dialog as an SVG picture");
    vellix::RenderRequest renderRequest;
    std::string renderStory;
    std::string renderLocale;
    render->add_option("--view", renderRequest.view, "panel or dialog")
        ->check(CLI::IsMember({"panel", "dialog"}))
        ->capture_default_str();
    bool renderLayout = false;
    render->add_flag("--layout", renderLayout, "Draw the story's pages as the keep options lay them out instead");
    render->add_option("--story", renderStory, "The story file (the built-in sample when absent)");
    render->add_option("--select", renderRequest.selection, "The paragraphs to select, as 'select' takes them")
        ->capture_default_str();
    render->add_option("--locale", renderLocale, "Locale code 1 to 13, or a language name");
    render->add_option("-o,--output", renderRequest.output, "The SVG file to write")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return vellix::CheckOutput(UsageError(app, error), std::cout, std::cerr);
    }

    if (*info) return vellix::CheckOutput(vellix::RunInfo(plugInFolder, std::cout, std::cerr), std::cout, std::cerr);
    if (*console) {
        vellix::ConsoleOptions options;
        if (!ConsoleOptionsFrom(plugInFolder, storyFile, locale, "console", options)) return 2;
        options.color = color;
        if (!startSelection.empty()) options.startCommands.push_back({"select", startSelection});
        if (!startView.empty()) {
            options.startCommands.push_back({"open", startView});
            options.startCommands.push_back({"show"});
        }
        std::optional<std::filesystem::path> scriptFile;
        if (!script.empty()) scriptFile = script;
        return vellix::CheckOutput(vellix::RunConsole(options, scriptFile, std::cin, std::cout, std::cerr), std::cout,
                                   std::cerr);
    }
    if (*render) {
        vellix::ConsoleOptions options;
        if (!ConsoleOptionsFrom(plugInFolder, renderStory, renderLocale, "render", options)) return 2;
        if (renderLayout) renderRequest.view = "layout";
        return vellix::CheckOutput(vellix::RunRender(options, renderRequest, std::cout, std::cerr), std::cout,
                                   std::cerr);
    }
    if (*resources) {
        std::optional<std::pair<std::uint32_t, std::uint32_t>> rawKey;
        if (!raw.empty()) {
            const auto type = ParseNumber(raw[0]);
            const auto id = ParseNumber(raw[1]);
            if (!type || !id) {
                std::cerr << "vellix: --raw takes a resource type and ID as numbers, not '" << raw[0] << ' ' << raw[1]
                          << "'\nTry 'vellix resources --help' for usage.\n";
                return 2;
            }
            rawKey = std::make_pair(*type, *id);
        }
        return vellix::CheckOutput(vellix::RunResources(library, rawKey, std::cout, std::cerr), std::cout, std::cerr);
    }
    return 2;
}
