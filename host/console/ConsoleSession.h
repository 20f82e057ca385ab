// One session of the Keep Options console: Vellix with its plug-ins, a story, the panel or
// the dialog open on it, and the commands a person types.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Application.h"
#include "stories/StoryData.h"
#include "text/Document.h"
#include "vx/InterfacePtr.h"
#include "vx/scrivel/IScrivelViews.h"

namespace vellix {

// A command that failed; the message says what and why. Nothing was changed.
class ConsoleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ConsoleOptions {
    std::filesystem::path plugInFolder;
    std::optional<std::filesystem::path> storyFile;  // the sample story when absent
    std::optional<LocaleCode> locale;
    bool color = false;
    // Commands run before the first line is read, such as selecting and opening the panel.
    std::vector<std::vector<std::string>> startCommands;
};

struct ConsoleCommand {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
};

class ConsoleSession {
public:
    // Loads the plug-ins and the story; throws ConsoleError when the story or the Keep
    // Options plug-in cannot be loaded.
    explicit ConsoleSession(const ConsoleOptions& options);
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    // The plug-in libraries that were refused while the session loaded the others, one
    // line each.
    void ReportRefusals(std::ostream& err) const;

    // Runs one command; throws ConsoleError. Returns false for quit.
    bool Execute(const std::vector<std::string>& words, std::ostream& out);

    // The open view as an SVG picture; throws ConsoleError when none is open.
    std::string RenderOpenView();
    // The story flowed through its pages, as an SVG picture.
    std::string RenderLayout();

    static const std::vector<ConsoleCommand>& Commands();
    Application& App() { return *fApp; }
    Document& CurrentDocument() { return *fDocument; }

private:
    enum class ViewKind { kNone, kPanel, kDialog };

    void Help(const std::vector<std::string>& words, std::ostream& out);
    void Open(const std::vector<std::string>& words, std::ostream& out);
    void Close(std::ostream& out);
    void Select(const std::vector<std::string>& words, std::ostream& out);
    void SelectStyle(const std::vector<std::string>& words, std::ostream& out);
    void Lock(bool locked, std::ostream& out);
    void Click(const std::vector<std::string>& words, std::ostream& out);
    void Type(const std::vector<std::string>& words, std::ostream& out);
    void Pick(const std::vector<std::string>& words, std::ostream& out);
    void Preview(const std::vector<std::string>& words, std::ostream& out);
    void Finish(bool ok, std::ostream& out);
    void Locale(const std::vector<std::string>& words, std::ostream& out);
    void ListStory(const std::vector<std::string>& words, std::ostream& out);
    void Show(const std::vector<std::string>& words, std::ostream& out);
    void Save(const std::vector<std::string>& words, std::ostream& out);
    void Layout(const std::vector<std::string>& words, std::ostream& out);

    IDtUnknown* RequireControl(const std::string& name);
    void RequireDialog(const char* command) const;
    // The dialog is modal: while it is open, nothing but its own controls changes what it
    // edits or what the story holds, so that Cancel restores exactly what Preview wrote.
    void RequireNoDialog(const std::string& command) const;
    // Opens the panel or the dialog on the selection; throws ConsoleError with Scrivel's reason.
    void OpenView(ViewKind kind);
    void CloseView();
    // After a button of the dialog closed it, let go of the view too.
    void NoticeClosedDialog();

    std::unique_ptr<Application> fApp;
    std::vector<std::string> fRefusals;  // of the plug-in libraries, as loading gave them
    std::unique_ptr<Document> fDocument;
    std::optional<std::filesystem::path> fStoryFile;
    std::optional<GeometryData> fGeometry;
    InterfacePtr<IScrivelViews> fViews;
    InterfacePtr<IDtUnknown> fView;
    ViewKind fViewKind = ViewKind::kNone;
    bool fColor = false;
};

}  // namespace vellix
