// vellix: the stand-in of the page-layout application, for loading and trying plug-ins.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "characters/TerminalText.h"
#include "cli/ConvertCommand.h"
#include "cli/InfoCommand.h"
#include "cli/OutputCheck.h"
#include "cli/RenderCommand.h"
#include "cli/ResourcesCommand.h"
#include "console/ConsoleRunner.h"
#include "platform/LineEditing.h"
#include "platform/StandardStreams.h"
#include "strings/Locales.h"

#ifdef VX_SERVE
#include "serve/ServeCommand.h"
#endif

namespace {
// The filter that accepts everything makes CLI11 go through the subcommands that are defined;
// without a filter it would give only those found on the command line.
std::string SubcommandList(const CLI::App& app) {
    std::string names;
    for (const CLI::App* subcommand : app.get_subcommands([](const CLI::App*) { return true; })) {
        names += (names.empty() ? "" : ", ") + subcommand->get_name();
    }
    return names;
}

// Wrong usage exits with 2 after one clear line and a hint naming where help is.
int Usage(const std::string& message, const std::string& helpTopic = "") {
    // Goes to standard error, which leaves standard output to the results of a command.
    std::cerr << "vellix: " << vellix::ShownLines(message) << "\nTry 'vellix help"
              << (helpTopic.empty() ? "" : " " + helpTopic) << "' for usage.\n";
    return 2;
}

int UnknownSubcommand(const CLI::App& app, const std::string& word) {
    return Usage("'" + word + "' is not a vellix subcommand; the subcommands are " + SubcommandList(app));
}

// --help and --version exit with 0 after their text, other parse errors as wrong usage.
int ParseFailure(const CLI::App& app, const CLI::ParseError& error) {
    // Must be tested first: a call for the version has the exit code of success as well, and would
    // otherwise print the help. Its message is the version text.
    if (dynamic_cast<const CLI::CallForVersion*>(&error)) {
        std::cout << error.what() << '\n';
        return 0;
    }
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        // CLI11 passes this on to the subcommand that was parsed, so 'vellix render --help' shows
        // the options of render.
        std::cout << app.help();
        return 0;
    }
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    // The same error type reports a missing required option, such as the OUT of convert. Only with
    // no subcommand chosen does it mean that the subcommand itself is missing.
    if (chosen.empty() && dynamic_cast<const CLI::RequiredError*>(&error)) {
        return Usage("a subcommand is required; the subcommands are " + SubcommandList(app));
    }
    // CLI11 starts its sentences with a capital; ours do not.
    std::string message = error.what();
    // The second letter must be small, so a sentence loses its capital but a word in capitals
    // keeps it. The casts are needed because these functions are undefined for negative
    // characters.
    if (message.size() > 1 && std::isupper(static_cast<unsigned char>(message[0])) &&
        std::islower(static_cast<unsigned char>(message[1]))) {
        message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
    }
    // The hint names the chosen subcommand, so the user is sent to the help that lists its
    // options.
    return Usage(message, chosen.empty() ? "" : chosen.front()->get_name());
}

// The word where the subcommand must stand: the first that is neither an option of vellix
// itself nor the value of one.
std::optional<std::string> SubcommandWord(const CLI::App& app, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // After "--" no word is an option, so the next one stands in the subcommand's place, even
        // if it begins with a dash.
        if (word == "--") return i + 1 < argc ? std::optional<std::string>(argv[i + 1]) : std::nullopt;
        if (word.empty() || word[0] != '-') return word;
        // With '--plugins=dir' the value is part of the same word, so no further word is passed
        // over.
        if (word.find('=') != std::string::npos) continue;
        // An option that `app` does not know gives null and is passed over alone; the parse then
        // tells of it. A flag such as --version has type size 0 and takes no word after it.
        const CLI::Option* option = app.get_option_no_throw(word);
        if (option && option->get_type_size() != 0) ++i;
    }
    return std::nullopt;
}

// An option that the subcommand would ignore is refused rather than dropped in silence;
// `given` are its definitions, before and after the subcommand.
bool Refuses(std::initializer_list<const CLI::Option*> given, const std::string& mode, const std::string& reason,
             const std::string& topic, int& status) {
    for (const CLI::Option* option : given) {
        // The count is 0 for an option that was not given. The first that was given ends the
        // search, so one message is printed, and `status` is set only together with true.
        if (option->count() == 0) continue;
        status = Usage(mode + " " + reason + " and takes no " + option->get_name(), topic);
        return true;
    }
    return false;
}

// Fills the console options that console and render share; false after a usage message.
bool ConsoleOptionsFrom(const std::string& plugInFolder, const std::string& story, const std::string& locale,
                        const char* command, vellix::ConsoleOptions& options) {
    options.plugInFolder = plugInFolder;
    // An empty story leaves `storyFile` unset, just as an empty locale leaves `locale` unset and
    // is not an error.
    if (!story.empty()) options.storyFile = story;
    if (locale.empty()) return true;
    options.locale = vellix::ParseLocale(locale);
    if (options.locale) return true;
    // The status that Usage returns is dropped here: the callers return 2 themselves when they get
    // false.
    Usage("no locale '" + locale + "': use a code from 1 to 13 or a language name", command);
    return false;
}

std::optional<std::uint32_t> ParseNumber(const std::string& text) {
    // Both failures of stoul arrive as exceptions: text without a number, and a number too large
    // for unsigned long.
    try {
        std::size_t used = 0;
        // Base 0 goes by the prefix: "0x10" is 16, "010" is 8 and "10" is 10.
        const unsigned long value = std::stoul(text, &used, 0);
        // stoul stops at the first character that does not fit, so "12ab" uses 2 of 4 and is
        // refused. The limit matters where unsigned long has 64 bits.
        if (used != text.size() || value > 0xFFFFFFFFul) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

int main(int argc, char** argv) {
    // Both calls come before the parse, because the help and version texts are already output.
    vellix::UseBinaryStandardOutput();
    vellix::FailWritesToClosedPipes();
    CLI::App app{"vellix: the page-layout application stand-in, for loading and trying plug-ins"};
    // Options begin with - on every system: on Windows, CLI11 would also take a path such as
    // /work/story.json for an option.
    app.allow_windows_style_options(false);
    app.name("vellix");
    // Exactly one subcommand: the code below relies on it when it tests them in turn and when it
    // names the front one.
    app.require_subcommand(1);
    app.set_version_flag("--version", "vellix " VX_VERSION);
    // The options that several subcommands share stand before or after the subcommand.
    app.fallthrough();
    // The subcommands that take them list them too, in their own help.
    std::string plugInFolder = vellix::Application::DefaultPlugInFolder().string();
    // Every --plugins writes to the one string, so its place on the command line does not matter
    // to the code that reads it. The string is captured by reference and must outlive the parse.
    auto addPlugIns = [&](CLI::App* to) {
        return to->add_option("--plugins", plugInFolder, "Folder of the plug-in libraries")->capture_default_str();
    };
    std::string locale;
    auto addLocale = [&](CLI::App* to) {
        return to->add_option("--locale", locale, "Locale code 1 to 13, or a language name");
    };
    // Kept for the refusals after the parse. An option given to a subcommand that does not define
    // it falls through to these, so their count tells of it in either place.
    CLI::Option* plugInsOption = addPlugIns(&app);
    CLI::Option* localeOption = addLocale(&app);
    app.footer(
        "Options shared by subcommands may stand before or after the subcommand.\n"
        "'vellix help SUBCOMMAND' shows the options of one.");

    // Subcommands take over the settings for fallthrough and Windows-style options from `app` as
    // they are created, so those must be made before the first of them.
    CLI::App* help = app.add_subcommand("help", "Show the subcommands, or the options of one");
    std::string helpTopic;
    help->add_option("SUBCOMMAND", helpTopic, "The subcommand to describe");

    CLI::App* info = app.add_subcommand("info", "Load the plug-ins and print what Vellix learnt from them");
    addPlugIns(info);

    CLI::App* resources = app.add_subcommand("resources", "List every resource of a plug-in library");
    std::string library;
    std::vector<std::string> raw;
    resources->add_option("FILE", library, "The plug-in library")->required();
    // Two values are demanded, so after the parse `raw` holds either none or both, and its two
    // elements can be read without a further test.
    resources->add_option("--raw", raw, "Write the bytes of one resource (TYPE ID) to standard output")->expected(2);

    CLI::App* console = app.add_subcommand("console", "Work with the Keep Options panel on a story");
    std::string storyFile;
    std::string script;
    // The default depends on where the output goes, and --color or --no-color, defined below as
    // one flag, overrides it either way.
    bool color = vellix::IsTerminal(vellix::StandardStream::kOutput);
    addPlugIns(console);
    addLocale(console);
    console->add_option("--story", storyFile, "The story file to open (the built-in sample when absent)");
    console->add_option("--script", script, "Run the commands of a file instead of asking for them");
    bool keepGoing = false;
    console->add_flag("--keep-going", keepGoing,
                      "In a script, name a failing or refused line and go on; the exit code is still 1");
    console->add_flag("--color,!--no-color", color, "Dim disabled controls and underline mnemonics");
    std::string startSelection;
    std::string startView;
    console->add_option("--select", startSelection,
                        "Select these paragraphs first (N, N-M, N,M,..., all, none; the first paragraph when absent)");
    console->add_option("--open", startView, "Open the panel or the dialog first, and show it")
        ->check(CLI::IsMember({"panel", "dialog"}));

#ifdef VX_SERVE
    CLI::App* serve =
        app.add_subcommand("serve", "Serve the Keep Options panel, the story and its pages as a local page");
    // Made before the options are defined, because they write straight into its fields and show
    // the defaults found there.
    vellix::ServeOptions serveOptions;
    std::string serveStory;
    addPlugIns(serve);
    addLocale(serve);
    serve->add_option("--story", serveStory, "The story file to open and save (the built-in sample when absent)");
    serve->add_option("--port", serveOptions.port, "The port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    serve->add_option("--address", serveOptions.address, "The address to listen on")->capture_default_str();
#endif

    CLI::App* render = app.add_subcommand("render", "Draw the panel or the dialog as an SVG picture");
    vellix::RenderRequest renderRequest;
    std::string renderStory;
    // The pointer is kept because the view has a default: only the option's count tells whether
    // the user gave one, which --layout must know.
    CLI::Option* viewOption = render->add_option("--view", renderRequest.view, "panel or dialog")
                                  ->check(CLI::IsMember({"panel", "dialog"}))
                                  ->capture_default_str();
    bool renderLayout = false;
    render->add_flag("--layout", renderLayout, "Draw the story's pages as the keep options lay them out instead");
    addPlugIns(render);
    // A second --locale besides that of `app`: given after the subcommand it counts here, before
    // it there. The refusal for --layout therefore checks both.
    const CLI::Option* renderLocaleOption = addLocale(render);
    render->add_option("--story", renderStory, "The story file (the built-in sample when absent)");
    CLI::Option* selectOption =
        render->add_option("--select", renderRequest.selection,
                           "The paragraphs to select, as 'select' takes them (the first paragraph when absent)");
    render->add_option("-o,--output", renderRequest.output, "The SVG file to write, or - for standard output")
        ->required();

    CLI::App* convert = app.add_subcommand(
        "convert",
        "Write a story file as OpenDocument text (OUT ending in .odt), or an OpenDocument text as a story file");
    std::string convertIn;
    std::string convertOut;
    convert->add_option("IN", convertIn, "The story file or OpenDocument text to read")->required();
    convert->add_option("OUT", convertOut, "The file to write: OpenDocument text if it ends in .odt")->required();

    // Comes before the parse so that a mistyped subcommand is answered with the list of the real
    // ones, not with CLI11's message about an unexpected argument.
    if (const auto word = SubcommandWord(app, argc, argv)) {
        try {
            app.get_subcommand(*word);
        } catch (const CLI::OptionNotFound&) {
            return UnknownSubcommand(app, *word);
        }
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // The help and version texts go to standard output, so their status passes through
        // CheckOutput as that of a subcommand does.
        return vellix::CheckOutput(ParseFailure(app, error), std::cout, std::cerr);
    }

    // A subcommand converts to true once it was parsed. Help is answered before the refusals and
    // before anything is loaded.
    if (*help) {
        if (helpTopic.empty()) {
            // Calls the formatter directly, because app.help() would pass on to the parsed
            // subcommand, which is `help` itself, and show its options instead of the list.
            std::cout << app.get_formatter()->make_help(&app, "vellix", CLI::AppFormatMode::Normal);
        } else {
            try {
                std::cout << app.get_subcommand(helpTopic)->help("vellix");
            } catch (const CLI::OptionNotFound&) {
                return UnknownSubcommand(app, helpTopic);
            }
        }
        return vellix::CheckOutput(0, std::cout, std::cerr);
    }
    int refused = 0;
    // info defines no --locale of its own, so one given after it falls through to `app`, and this
    // single pointer covers both places.
    if (*info && Refuses({localeOption}, "info", "lists the plug-ins as they load", "info", refused)) return refused;
    if (*resources &&
        (Refuses({plugInsOption}, "resources", "reads the FILE it is given", "resources", refused) ||
         Refuses({localeOption}, "resources", "lists the resources of every locale", "resources", refused)))
        return refused;
    // Without --layout these four options are valid, so the refusal hangs on the flag. --plugins
    // and --story are not among them.
    if (*render && renderLayout &&
        Refuses({viewOption, selectOption, localeOption, renderLocaleOption}, "render --layout",
                "draws the story's pages", "render", refused))
        return refused;

    // convert defines neither option, so here too the pointers of `app` are enough. The first
    // refusal ends the test, and only one message appears.
    if (*convert && (Refuses({plugInsOption}, "convert", "loads no plug-in", "convert", refused) ||
                     Refuses({localeOption}, "convert", "shows no view", "convert", refused)))
        return refused;

    // Memory that runs out where no step of the subcommand tells of it ends it with a word.
    const auto runSubcommand = [&]() -> int {
        if (*convert)
            return vellix::CheckOutput(vellix::RunConvert(convertIn, convertOut, std::cerr), std::cout, std::cerr);
        if (*info)
            return vellix::CheckOutput(vellix::RunInfo(plugInFolder, std::cout, std::cerr), std::cout, std::cerr);
        if (*console) {
            vellix::ConsoleOptions options;
            // The usage message is already out, so only its status is left to return.
            if (!ConsoleOptionsFrom(plugInFolder, storyFile, locale, "console", options)) return 2;
            options.color = color;
            options.keepGoing = keepGoing;
            // The order counts, since the commands are queued as they are to run: '--select 2-3
            // --open panel' gives select 2-3, open panel, show.
            if (!startSelection.empty()) options.startCommands.push_back({"select", startSelection});
            if (!startView.empty()) {
                options.startCommands.push_back({"open", startView});
                options.startCommands.push_back({"show"});
            }
            std::optional<std::filesystem::path> scriptFile;
            // Stays unset without --script, so that RunConsole can tell a script from asking for
            // commands.
            if (!script.empty()) scriptFile = script;
            return vellix::CheckOutput(vellix::RunConsole(options, scriptFile, std::cin, std::cout, std::cerr),
                                       std::cout, std::cerr);
        }
#ifdef VX_SERVE
        if (*serve) {
            vellix::ConsoleOptions options;
            if (!ConsoleOptionsFrom(plugInFolder, serveStory, locale, "serve", options)) return 2;
            // The port and address were filled by the parse; the session is added only now, once
            // the locale is known to be valid.
            serveOptions.session = options;
            return vellix::CheckOutput(vellix::RunServe(serveOptions, std::cout, std::cerr), std::cout, std::cerr);
        }
#endif
        if (*render) {
            vellix::ConsoleOptions options;
            if (!ConsoleOptionsFrom(plugInFolder, renderStory, locale, "render", options)) return 2;
            // The check on --view admits only panel and dialog, so the flag is the one way to this
            // view. A --view given with it was refused above, so no choice of the user is
            // overwritten.
            if (renderLayout) renderRequest.view = "layout";
            return vellix::CheckOutput(vellix::RunRender(options, renderRequest, std::cout, std::cerr), std::cout,
                                       std::cerr);
        }
        if (*resources) {
            std::optional<std::pair<std::uint32_t, std::uint32_t>> rawKey;
            if (!raw.empty()) {
                // Both numbers are read before either is judged, so one message can show the pair
                // as it was typed.
                const auto type = ParseNumber(raw[0]);
                const auto id = ParseNumber(raw[1]);
                if (!type || !id) {
                    return Usage("--raw takes a resource type and ID as numbers, not '" + raw[0] + ' ' + raw[1] + "'",
                                 "resources");
                }
                // Set only for --raw; without it RunResources receives an empty key.
                rawKey = std::make_pair(*type, *id);
            }
            return vellix::CheckOutput(vellix::RunResources(library, rawKey, std::cout, std::cerr), std::cout,
                                       std::cerr);
        }
        // Each subcommand except help, which was answered above, has its branch. One added without
        // a branch would end here, with the status of wrong usage.
        return 2;
    };
    try {
        return runSubcommand();
    } catch (const std::bad_alloc&) {
        // front() is there to read because the parse demanded a subcommand. The status is 1, as 2
        // stands for wrong usage.
        std::cerr << "vellix: not enough memory to run '" << app.get_subcommands().front()->get_name() << "'\n";
        return 1;
    }
}
