#include "console/TerminalView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "characters/TerminalText.h"

namespace vellix {
namespace {

// One character cell stands for this many pixels of a frame, at first; a view too wide
// for the terminal once its blank columns are gone is drawn again at a coarser scale.
constexpr double kPixelsPerColumn = 6.0;
constexpr double kCoarsestPixelsPerColumn = 9.0;
constexpr double kScaleStep = 0.25;
constexpr double kPixelsPerRow = 10.0;
constexpr const char* kDimOn = "\x1b[2m";
constexpr const char* kDimOff = "\x1b[22m";
constexpr const char* kShade = "\u2591";  // stands for the brackets of a disabled control
constexpr const char* kLine = "\u2500";

// One visible character (with any combining marks and codes), and what it is to the
// drawing: padding is the room inside a box, a drop-down or a button beyond its text.
struct Cell {
    enum class Role { kEmpty, kRule, kPadding, kContent };
    std::string text = " ";
    Role role = Role::kEmpty;
};

Cell Content(std::string text) { return Cell{std::move(text), Cell::Role::kContent}; }
Cell Padding() { return Cell{" ", Cell::Role::kPadding}; }

std::vector<Cell> ToCells(const std::vector<std::string>& characters) {
    std::vector<Cell> cells;
    cells.reserve(characters.size());
    for (const std::string& character : characters) cells.push_back(Content(character));
    return cells;
}

// A grid of cells.
class Canvas {
public:
    Canvas(int columns, int rows)
        : fColumns(columns), fRows(rows), fCells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

    void Put(int column, int row, Cell cell) {
        if (column < 0 || row < 0 || column >= fColumns || row >= fRows) return;
        At(column, row) = std::move(cell);
    }
    void Write(int column, int row, const std::vector<Cell>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) Put(column + static_cast<int>(i), row, cells[i]);
    }

    // Narrows the grid to `columns` where it can, never its first and last column. While it
    // is wider, one column goes from the middle of the widest run of columns that hold only
    // blanks and horizontal lines, so that what stood apart stays apart; when no such run
    // is left, from the widest run of columns that hold the padding inside boxes besides.
    void Squeeze(int columns) {
        const auto blankColumn = [&](int column) { return ColumnIs(column, false); };
        const auto paddingColumn = [&](int column) { return ColumnIs(column, true); };
        while (fColumns > columns) {
            if (!RemoveFromWidestRun(blankColumn, 2) && !RemoveFromWidestRun(paddingColumn, 1)) return;
        }
    }

    int Columns() const { return fColumns; }
    int Rows() const { return fRows; }

    std::string Text() const {
        std::string text;
        for (int row = 0; row < fRows; ++row) {
            std::string line;
            for (int column = 0; column < fColumns; ++column) line += fCells[Index(column, row)].text;
            line.erase(line.find_last_not_of(' ') + 1);
            text += line + '\n';
        }
        return text;
    }

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(fColumns) + static_cast<std::size_t>(column);
    }
    Cell& At(int column, int row) { return fCells[Index(column, row)]; }

    // Every cell of the column is blank, or padding when `padding` allows it and one is.
    bool ColumnIs(int column, bool padding) const {
        bool padded = false;
        for (int row = 0; row < fRows; ++row) {
            const Cell::Role role = fCells[Index(column, row)].role;
            padded = padded || role == Cell::Role::kPadding;
            const bool blank = role == Cell::Role::kEmpty || role == Cell::Role::kRule;
            if (!blank && !(padding && role == Cell::Role::kPadding)) return false;
        }
        return !padding || padded;
    }

    // Removes the middle column of the widest run of at least `shortest` columns that pass;
    // false when there is none.
    bool RemoveFromWidestRun(const std::function<bool(int)>& columnPasses, int shortest) {
        int bestStart = 0;
        int bestLength = 0;
        for (int column = 1; column < fColumns - 1;) {
            int end = column;
            while (end < fColumns - 1 && columnPasses(end)) ++end;
            if (end - column > bestLength) {
                bestStart = column;
                bestLength = end - column;
            }
            column = end + 1;
        }
        if (bestLength < shortest) return false;
        const int removed = bestStart + bestLength / 2;
        std::vector<Cell> cells;
        cells.reserve(static_cast<std::size_t>(fColumns - 1) * static_cast<std::size_t>(fRows));
        for (int row = 0; row < fRows; ++row) {
            for (int column = 0; column < fColumns; ++column) {
                if (column != removed) cells.push_back(std::move(At(column, row)));
            }
        }
        fCells = std::move(cells);
        --fColumns;
        return true;
    }

    int fColumns;
    int fRows;
    std::vector<Cell> fCells;
};

// The characters of UTF-8 text as a terminal may show them, the mnemonic's one underlined and
// its mark dropped.
std::vector<std::string> Characters(const std::string& text, bool color) {
    const MnemonicText split = SplitMnemonic(text);
    std::vector<std::string> characters = Utf8Characters(Shown(split.before));
    if (!split.key.empty()) {
        const std::string key = Shown(split.key);
        characters.push_back(color ? "\x1b[4m" + key + "\x1b[24m" : key + "\u0332");
    }
    for (auto& character : Utf8Characters(Shown(split.after))) characters.push_back(std::move(character));
    return characters;
}

std::vector<std::string> Plain(const std::string& text) { return Characters(WithoutMnemonic(text), false); }

int Column(double x, double pixelsPerColumn) { return static_cast<int>(std::lround(x / pixelsPerColumn)); }
int Row(double y) { return static_cast<int>(std::lround(y / kPixelsPerRow)); }

std::vector<std::string> FitText(std::vector<std::string> characters, int width) {
    return Fit(std::move(characters), width, std::string("\u2026"));
}

void DrawBox(Canvas& canvas, int left, int top, int right, int bottom) {
    for (int column = left + 1; column < right; ++column) {
        canvas.Put(column, top, Cell{kLine, Cell::Role::kRule});
        canvas.Put(column, bottom, Cell{kLine, Cell::Role::kRule});
    }
    for (int row = top + 1; row < bottom; ++row) {
        canvas.Put(left, row, Content("\u2502"));
        canvas.Put(right, row, Content("\u2502"));
    }
    canvas.Put(left, top, Content("\u250C"));
    canvas.Put(right, top, Content("\u2510"));
    canvas.Put(left, bottom, Content("\u2514"));
    canvas.Put(right, bottom, Content("\u2518"));
}

struct Placement {
    int left, top, width;
};

void DrawControl(Canvas& canvas, const WidgetState& widget, const Placement& at, const TerminalStyle& style) {
    const bool disabled = !widget.enabled;
    auto dim = [&](std::vector<Cell> cells) {
        if (disabled && style.color && !cells.empty()) {
            cells.front().text = kDimOn + cells.front().text;
            cells.back().text += kDimOff;
        }
        return cells;
    };
    auto bracket = [&](const char* open, const char* close) {
        return std::make_pair(Content(disabled ? kShade : open), Content(disabled ? kShade : close));
    };
    std::vector<Cell> cells;
    const auto append = [&cells](const std::vector<std::string>& characters) {
        for (const std::string& character : characters) cells.push_back(Content(character));
    };
    switch (widget.kind) {
        case WidgetState::Kind::kLabel: {
            auto text = FitText(Characters(widget.text, style.color), at.width);
            int column = at.left;
            if (widget.alignment == WidgetState::Alignment::kRight)
                column = at.left + at.width - static_cast<int>(text.size());
            if (widget.alignment == WidgetState::Alignment::kCenter) {
                column = at.left + (at.width - static_cast<int>(text.size())) / 2;
            }
            canvas.Write(column, at.top, dim(ToCells(text)));
            return;
        }
        case WidgetState::Kind::kCheckBox:
        case WidgetState::Kind::kRadioButton: {
            const bool radio = widget.kind == WidgetState::Kind::kRadioButton;
            const auto [open, close] = radio ? bracket("(", ")") : bracket("[", "]");
            const char* mark = widget.state == "on" ? (radio ? "\u2022" : "x") : widget.state == "mixed" ? "-" : " ";
            cells = {open, Content(mark), close, Content(" ")};
            append(Characters(widget.text, style.color));
            break;
        }
        case WidgetState::Kind::kEditBox: {
            const auto [open, close] = bracket("[", "]");
            const int inside = std::max(1, at.width - 2);
            auto text = FitText(Plain(widget.text), inside);
            cells.push_back(open);
            for (int i = 0; i < inside - static_cast<int>(text.size()); ++i) cells.push_back(Padding());
            append(text);
            cells.push_back(close);
            break;
        }
        case WidgetState::Kind::kDropDown: {
            const auto [open, close] = bracket("[", "]");
            const int inside = std::max(2, at.width - 2);
            const std::string* shown = widget.ShownEntry();
            auto text = FitText(Plain(shown ? *shown : std::string()), inside - 1);
            cells.push_back(open);
            append(text);
            for (int i = static_cast<int>(text.size()); i < inside - 1; ++i) cells.push_back(Padding());
            cells.push_back(Content("\u25BE"));
            cells.push_back(close);
            break;
        }
        case WidgetState::Kind::kButton: {
            const auto [open, close] = bracket("[", "]");
            auto text = Characters(widget.text, style.color);
            const int inside = std::max(static_cast<int>(text.size()) + 2, at.width - 2);
            const int before = (inside - static_cast<int>(text.size())) / 2;
            cells.push_back(open);
            for (int i = 0; i < before; ++i) cells.push_back(Padding());
            append(text);
            for (int i = before + static_cast<int>(text.size()); i < inside; ++i) cells.push_back(Padding());
            cells.push_back(close);
            break;
        }
        default:
            return;
    }
    canvas.Write(at.left, at.top, dim(Fit(cells, std::max(at.width, 4), Content("\u2026"))));
}

struct CellFrame {
    int left, top, right, bottom;
};

struct Scale {
    double pixelsPerColumn;
    int offsetColumn;
    int offsetRow;
};

CellFrame CellsOf(const WidgetState& widget, const Scale& scale) {
    return {Column(widget.frame.left, scale.pixelsPerColumn) + scale.offsetColumn,
            Row(widget.frame.top) + scale.offsetRow,
            Column(widget.frame.right, scale.pixelsPerColumn) + scale.offsetColumn,
            Row(widget.frame.bottom) + scale.offsetRow};
}

// A control sits on the middle row of its frame.
int MiddleRow(const CellFrame& cells) { return cells.top + std::max(0, (cells.bottom - cells.top - 1) / 2); }

// The view's controls on a canvas at the scale, narrowed to the terminal where blank
// columns and padding allow.
Canvas DrawControls(const std::vector<WidgetState>& widgets, const TerminalStyle& style, double pixelsPerColumn) {
    // A margin of one cell all round for the view's own border; frames may start left of
    // or above their parent (a hook, a group title), so the view's box is their union.
    const DtRect bounds = ViewBounds(widgets);
    const Scale scale{pixelsPerColumn, 1 - Column(bounds.left, pixelsPerColumn), 1 - Row(bounds.top)};
    Canvas canvas(Column(bounds.right, pixelsPerColumn) + scale.offsetColumn + 2,
                  Row(bounds.bottom) + scale.offsetRow + 2);
    for (const WidgetState& widget : widgets) {
        if (!widget.visible) continue;
        CellFrame cells = CellsOf(widget, scale);
        if (widget.kind == WidgetState::Kind::kGroupBox) {
            DrawBox(canvas, cells.left, cells.top, cells.right - 1, cells.bottom - 1);
            continue;
        }
        const int row = MiddleRow(cells);
        // A label keeps a blank between itself and the controls beside it on its row.
        if (widget.kind == WidgetState::Kind::kLabel) {
            for (const WidgetState& other : widgets) {
                const CellFrame beside = CellsOf(other, scale);
                if (&other == &widget || !other.visible || other.kind == WidgetState::Kind::kGroupBox ||
                    other.kind == WidgetState::Kind::kLabel || MiddleRow(beside) != row) {
                    continue;
                }
                if (widget.alignment == WidgetState::Alignment::kRight && beside.left >= cells.left &&
                    beside.left <= cells.right) {
                    cells.right = beside.left - 1;
                } else if (widget.alignment == WidgetState::Alignment::kLeft && beside.right <= cells.left + 1 &&
                           beside.right >= cells.left) {
                    cells.left = beside.right + 1;
                }
            }
        }
        DrawControl(canvas, widget, Placement{cells.left, row, cells.right - cells.left}, style);
    }
    canvas.Squeeze(style.columns);
    return canvas;
}

}  // namespace

std::string DrawView(const std::vector<WidgetState>& widgets, const TerminalStyle& style) {
    if (widgets.empty()) return {};
    Canvas canvas = DrawControls(widgets, style, kPixelsPerColumn);
    for (double scale = kPixelsPerColumn + kScaleStep;
         canvas.Columns() > style.columns && scale <= kCoarsestPixelsPerColumn; scale += kScaleStep) {
        canvas = DrawControls(widgets, style, scale);
    }
    // The view's own border and title, drawn last so that narrowing leaves them whole.
    DrawBox(canvas, 0, 0, canvas.Columns() - 1, canvas.Rows() - 1);
    std::vector<std::string> title = {" "};
    for (const auto& character : FitText(Plain(widgets.front().text), canvas.Columns() - 6)) title.push_back(character);
    title.push_back(" ");
    canvas.Write(2, 0, ToCells(title));
    std::string text = canvas.Text();
    if (std::any_of(widgets.begin(), widgets.end(), [](const WidgetState& w) { return !w.enabled; })) {
        text += std::string(kShade) + " marks a disabled control\n";
    }
    return text;
}

}  // namespace vellix
