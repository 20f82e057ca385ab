#include "console/TerminalView.h"

#include <algorithm>
#include <cmath>

namespace vellix {
namespace {

// One character cell stands for this many pixels of a frame.
constexpr double kPixelsPerColumn = 6.0;
constexpr double kPixelsPerRow = 10.0;
constexpr const char* kDimOn = "\x1b[2m";
constexpr const char* kDimOff = "\x1b[22m";
constexpr const char* kShade = "\u2591";  // stands for the brackets of a disabled control

// A grid of cells, each one visible character (with any combining marks and codes).
class Canvas {
public:
    Canvas(int columns, int rows)
        : fColumns(columns),
          fRows(rows),
          fCells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), " ") {}

    void Put(int column, int row, std::string cell) {
        if (column < 0 || row < 0 || column >= fColumns || row >= fRows) return;
        fCells[static_cast<std::size_t>(row) * static_cast<std::size_t>(fColumns) + static_cast<std::size_t>(column)] =
            std::move(cell);
    }
    // Writes UTF-8 text from the cell on, one character a cell; returns the cells used.
    int Write(int column, int row, const std::vector<std::string>& characters) {
        for (std::size_t i = 0; i < characters.size(); ++i) Put(column + static_cast<int>(i), row, characters[i]);
        return static_cast<int>(characters.size());
    }
    std::string Text() const {
        std::string text;
        for (int row = 0; row < fRows; ++row) {
            std::string line;
            for (int column = 0; column < fColumns; ++column)
                line += fCells[static_cast<std::size_t>(row) * static_cast<std::size_t>(fColumns) +
                               static_cast<std::size_t>(column)];
            line.erase(line.find_last_not_of(' ') + 1);
            text += line + '\n';
        }
        return text;
    }

private:
    int fColumns;
    int fRows;
    std::vector<std::string> fCells;
};

// The characters of UTF-8 text, the mnemonic's one underlined and its mark dropped.
std::vector<std::string> Characters(const std::string& text, bool color) {
    const MnemonicText split = SplitMnemonic(text);
    std::vector<std::string> characters = Utf8Characters(split.before);
    if (!split.key.empty()) characters.push_back(color ? "\x1b[4m" + split.key + "\x1b[24m" : split.key + "\u0332");
    for (auto& character : Utf8Characters(split.after)) characters.push_back(std::move(character));
    return characters;
}

std::vector<std::string> Plain(const std::string& text) { return Characters(WithoutMnemonic(text), false); }

int Column(double x) { return static_cast<int>(std::lround(x / kPixelsPerColumn)); }
int Row(double y) { return static_cast<int>(std::lround(y / kPixelsPerRow)); }

std::vector<std::string> Fit(std::vector<std::string> characters, int width) {
    if (width >= 0 && static_cast<int>(characters.size()) > width) characters.resize(static_cast<std::size_t>(width));
    return characters;
}

void DrawBox(Canvas& canvas, int left, int top, int right, int bottom) {
    for (int column = left + 1; column < right; ++column) {
        canvas.Put(column, top, "\u2500");
        canvas.Put(column, bottom, "\u2500");
    }
    for (int row = top + 1; row < bottom; ++row) {
        canvas.Put(left, row, "\u2502");
        canvas.Put(right, row, "\u2502");
    }
    canvas.Put(left, top, "\u250C");
    canvas.Put(right, top, "\u2510");
    canvas.Put(left, bottom, "\u2514");
    canvas.Put(right, bottom, "\u2518");
}

struct Placement {
    int left, top, width;
};

void DrawControl(Canvas& canvas, const WidgetState& widget, const Placement& at, const TerminalStyle& style) {
    const bool disabled = !widget.enabled;
    auto dim = [&](std::vector<std::string> characters) {
        if (disabled && style.color && !characters.empty()) {
            characters.front() = kDimOn + characters.front();
            characters.back() += kDimOff;
        }
        return characters;
    };
    auto bracket = [&](const char* open, const char* close) {
        return std::make_pair(std::string(disabled ? kShade : open), std::string(disabled ? kShade : close));
    };
    std::vector<std::string> cells;
    switch (widget.kind) {
        case WidgetState::Kind::kLabel: {
            auto text = Fit(Characters(widget.text, style.color), at.width);
            int column = at.left;
            if (widget.alignment == WidgetState::Alignment::kRight)
                column = at.left + at.width - static_cast<int>(text.size());
            if (widget.alignment == WidgetState::Alignment::kCenter) {
                column = at.left + (at.width - static_cast<int>(text.size())) / 2;
            }
            canvas.Write(column, at.top, dim(text));
            return;
        }
        case WidgetState::Kind::kCheckBox:
        case WidgetState::Kind::kRadioButton: {
            const bool radio = widget.kind == WidgetState::Kind::kRadioButton;
            const auto [open, close] = radio ? bracket("(", ")") : bracket("[", "]");
            const std::string mark = widget.state == "on"      ? (radio ? "\u2022" : "x")
                                     : widget.state == "mixed" ? "-"
                                                               : " ";
            cells = {open, mark, close, " "};
            for (auto& character : Characters(widget.text, style.color)) cells.push_back(character);
            break;
        }
        case WidgetState::Kind::kEditBox: {
            const auto [open, close] = bracket("[", "]");
            const int inside = std::max(1, at.width - 2);
            auto text = Fit(Plain(widget.text), inside);
            cells.push_back(open);
            for (int i = 0; i < inside - static_cast<int>(text.size()); ++i) cells.push_back(" ");
            for (auto& character : text) cells.push_back(character);
            cells.push_back(close);
            break;
        }
        case WidgetState::Kind::kDropDown: {
            const auto [open, close] = bracket("[", "]");
            const int inside = std::max(2, at.width - 2);
            const std::string shown = widget.selected >= 0 && widget.selected < static_cast<int>(widget.entries.size())
                                          ? widget.entries[static_cast<std::size_t>(widget.selected)]
                                          : std::string();
            auto text = Fit(Plain(shown), inside - 1);
            cells.push_back(open);
            for (auto& character : text) cells.push_back(character);
            for (int i = static_cast<int>(text.size()); i < inside - 1; ++i) cells.push_back(" ");
            cells.push_back("\u25BE");
            cells.push_back(close);
            break;
        }
        case WidgetState::Kind::kButton: {
            const auto [open, close] = bracket("[", "]");
            auto text = Characters(widget.text, style.color);
            const int inside = std::max(static_cast<int>(text.size()) + 2, at.width - 2);
            const int before = (inside - static_cast<int>(text.size())) / 2;
            cells.push_back(open);
            for (int i = 0; i < before; ++i) cells.push_back(" ");
            for (auto& character : text) cells.push_back(character);
            for (int i = before + static_cast<int>(text.size()); i < inside; ++i) cells.push_back(" ");
            cells.push_back(close);
            break;
        }
        default:
            return;
    }
    canvas.Write(at.left, at.top, dim(Fit(cells, std::max(at.width, 4))));
}

}  // namespace

std::string DrawView(const std::vector<WidgetState>& widgets, const TerminalStyle& style) {
    if (widgets.empty()) return {};
    // A margin of one cell all round for the view's own border; frames may start left of
    // or above their parent (a hook, a group title), so the view's box is their union.
    const DtRect bounds = ViewBounds(widgets);
    const double minX = bounds.left, minY = bounds.top, maxX = bounds.right, maxY = bounds.bottom;
    const int offsetColumn = 1 - Column(minX);
    const int offsetRow = 1 - Row(minY);
    const int columns = Column(maxX) + offsetColumn + 2;
    const int rows = Row(maxY) + offsetRow + 2;
    Canvas canvas(columns, rows);
    DrawBox(canvas, 0, 0, columns - 1, rows - 1);
    const auto title = Plain(widgets.front().text);
    canvas.Write(2, 0, [&] {
        std::vector<std::string> cells = {" "};
        for (const auto& character : title) cells.push_back(character);
        cells.push_back(" ");
        return cells;
    }());
    for (const WidgetState& widget : widgets) {
        if (!widget.visible) continue;
        const int left = Column(widget.frame.left) + offsetColumn;
        const int top = Row(widget.frame.top) + offsetRow;
        const int right = Column(widget.frame.right) + offsetColumn;
        const int bottom = Row(widget.frame.bottom) + offsetRow;
        if (widget.kind == WidgetState::Kind::kGroupBox) {
            DrawBox(canvas, left, top, right - 1, bottom - 1);
            continue;
        }
        // A control sits on the middle row of its frame.
        const int row = top + std::max(0, (bottom - top - 1) / 2);
        DrawControl(canvas, widget, Placement{left, row, right - left}, style);
    }
    std::string text = canvas.Text();
    if (std::any_of(widgets.begin(), widgets.end(), [](const WidgetState& w) { return !w.enabled; })) {
        text += std::string(kShade) + " marks a disabled control\n";
    }
    return text;
}

}  // namespace vellix
