/*
 * Writes a snapshot as SVG text in one pass: the ground and title bar first, then each visible
 * widget in list order. Later elements paint over earlier ones, and group titles rely on this:
 * they cover part of their box's edge with the ground colour, and their check box is then drawn on
 * top. One shift, `dx` and `dy`, moves root coordinates into the picture. Texts taken from widgets
 * or the caption pass through EscapeXml before they enter the markup.
 */
#include "console/ViewSvg.h"

#include <algorithm>
#include <sstream>

#include "composer/LayoutSvg.h"

namespace vellix {
namespace {

// Pixels. The margin goes around all four sides, while the title bar adds to the height only.
constexpr double kMargin = 16;
constexpr double kTitleHeight = 24;
// The width of an average character of the 11-pixel sans-serif font, a little generous, so
// that a text shortened to fit does fit.
constexpr double kCharacterWidth = 6.0;
// Labels stand this far in from the edge of their frame that faces their control.
constexpr double kLabelInset = 3;
// Used for the ground and for the patch behind a group title; the two must match or the patch
// would show.
constexpr const char* kBackground = "#ececec";

// The text with its mnemonic letter underlined.
std::string Label(const std::string& text) {
    // The three parts are escaped one by one, so the underlining element between them remains
    // markup. Without a mark the whole text is in `before`.
    const MnemonicText split = SplitMnemonic(text);
    if (split.key.empty()) return composer::EscapeXml(split.before);
    return composer::EscapeXml(split.before) + "<tspan text-decoration=\"underline\">" +
           composer::EscapeXml(split.key) + "</tspan>" + composer::EscapeXml(split.after);
}

// The text, or its start and "…" when it is wider than `width` pixels.
std::string Shortened(const std::string& text, double width) {
    // Frames are at most a few thousand pixels wide; the bound keeps the cast defined.
    const auto room = static_cast<int>(std::clamp(width / kCharacterWidth, 1.0, 1e6));
    // A width of 60 has room for 10 characters, so a text of 12 keeps 9 and gains "…". The lower
    // bound of 1 leaves at least the "…" of a longer text when the width is tiny or negative.
    std::string shortened;
    for (const std::string& character : Fit(Utf8Characters(text), room, std::string("\u2026"))) shortened += character;
    return shortened;
}

// Default stream formatting writes 12.0 as "12" and 4.8 as "4.8", with six significant digits at
// most. The stream is new on each call, so no formatting carries over.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::string RenderViewSvg(const std::vector<WidgetState>& widgets, const std::string& caption) {
    const DtRect bounds = ViewBounds(widgets);
    const double minX = bounds.left, minY = bounds.top, maxX = bounds.right, maxY = bounds.bottom;
    // The leftmost frame lands on the margin: with `minX` at -4 the shift is 20, which puts that
    // frame at 16. Vertically the title bar comes on top, so a `minY` of 0 shifts by 40.
    const double dx = kMargin - minX;
    const double dy = kMargin + kTitleHeight - minY;
    const double width = maxX - minX + 2 * kMargin;
    const double height = maxY - minY + 2 * kMargin + kTitleHeight;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(width) << "\" height=\"" << Number(height)
        << "\" viewBox=\"0 0 " << Number(width) << ' ' << Number(height)
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg << "  <rect width=\"100%\" height=\"100%\" fill=\"" << kBackground << "\" stroke=\"#888\"/>\n";
    svg << "  <rect width=\"100%\" height=\"" << kTitleHeight << "\" fill=\"#d4d4d8\"/>\n";
    // The first entry is the root, because a parent precedes its children; its text names the
    // view. An empty snapshot uses the caption here as well as at the right.
    const std::string title = widgets.empty() ? caption : WithoutMnemonic(widgets.front().text);
    svg << "  <text x=\"" << kMargin << "\" y=\"16\" font-weight=\"bold\">" << composer::EscapeXml(title)
        << "</text>\n";
    svg << "  <text x=\"" << Number(width - kMargin) << "\" y=\"16\" text-anchor=\"end\" fill=\"#555\">"
        << composer::EscapeXml(caption) << "</text>\n";
    // Goes by index because a group title looks at the entry after it.
    for (std::size_t index = 0; index < widgets.size(); ++index) {
        const WidgetState& widget = widgets[index];
        if (!widget.visible) continue;
        const double x = widget.frame.left + dx;
        const double y = widget.frame.top + dy;
        const double w = widget.frame.Width();
        const double h = widget.frame.Height();
        // SVG places text by its baseline, so 4 pixels below the middle roughly centres the
        // 11-pixel font. A frame at 40 with height 20 puts the baseline at 54.
        const double middle = y + h / 2 + 4;
        const char* ink = widget.enabled ? "#111" : "#999";
        switch (widget.kind) {
            case WidgetState::Kind::kGroupBox:
                svg << "  <rect x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" width=\"" << Number(w)
                    << "\" height=\"" << Number(h) << "\" fill=\"none\" stroke=\"#999\" rx=\"3\"/>\n";
                break;
            case WidgetState::Kind::kGroupTitle: {
                // The title interrupts its box's top edge for as long as its check box and text.
                double end = x + w;
                // An entry one level deeper right after the title is its first child. A title
                // without children covers its whole frame.
                if (index + 1 < widgets.size() && widgets[index + 1].depth == widget.depth + 1) {
                    const WidgetState& titleBox = widgets[index + 1];
                    const double text = static_cast<double>(Utf8Characters(WithoutMnemonic(titleBox.text)).size());
                    // The 12 and 5 are the box size and the gap that the check box case draws
                    // with. A check box at 20 with a text of 10 characters ends at 20 + 12 + 5 +
                    // 60 + 3 = 100, but never beyond the title's own frame.
                    end = std::min(end, titleBox.frame.left + dx + 12 + 5 + text * kCharacterWidth + kLabelInset);
                }
                svg << "  <rect x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" width=\"" << Number(end - x)
                    << "\" height=\"" << Number(h) << "\" fill=\"" << kBackground << "\"/>\n";
                break;
            }
            case WidgetState::Kind::kLabel: {
                const char* anchor = widget.alignment == WidgetState::Alignment::kRight    ? "end"
                                     : widget.alignment == WidgetState::Alignment::kCenter ? "middle"
                                                                                           : "start";
                // Goes with the anchor chosen above, and the two must change together. For a frame
                // at 10 with width 100, the text ends at 107, is centred on 60 or starts at 13.
                const double at = widget.alignment == WidgetState::Alignment::kRight    ? x + w - kLabelInset
                                  : widget.alignment == WidgetState::Alignment::kCenter ? x + w / 2
                                                                                        : x + kLabelInset;
                svg << "  <text x=\"" << Number(at) << "\" y=\"" << Number(middle) << "\" text-anchor=\"" << anchor
                    << "\" fill=\"" << ink << "\">" << Label(widget.text) << "</text>\n";
                break;
            }
            case WidgetState::Kind::kEditBox:
                // Drawn 2 pixels inside the frame at top and bottom, so a frame 20 high shows a
                // box of 16.
                svg << "  <rect x=\"" << Number(x) << "\" y=\"" << Number(y + 2) << "\" width=\"" << Number(w)
                    << "\" height=\"" << Number(h - 4) << "\" fill=\"" << (widget.enabled ? "#fff" : "#f4f4f4")
                    << "\" stroke=\"#777\"/>\n";
                svg << "  <text x=\"" << Number(x + w - 5) << "\" y=\"" << Number(middle)
                    << "\" text-anchor=\"end\" fill=\"" << ink << "\">"
                    << composer::EscapeXml(WithoutMnemonic(widget.text)) << "</text>\n";
                break;
            case WidgetState::Kind::kButton:
                svg << "  <rect x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" width=\"" << Number(w)
                    << "\" height=\"" << Number(h) << "\" fill=\"#f8f8f8\" stroke=\"#666\" rx=\"4\"/>\n";
                svg << "  <text x=\"" << Number(x + w / 2) << "\" y=\"" << Number(middle)
                    << "\" text-anchor=\"middle\" fill=\"" << ink << "\">" << Label(widget.text) << "</text>\n";
                break;
            case WidgetState::Kind::kCheckBox:
            case WidgetState::Kind::kRadioButton: {
                // The box shrinks with a frame lower than 12 pixels and is otherwise centred in
                // it: a height of 18 leaves 3 above.
                const double box = std::min(12.0, h);
                const double top = y + (h - box) / 2;
                if (widget.kind == WidgetState::Kind::kRadioButton) {
                    svg << "  <circle cx=\"" << Number(x + box / 2) << "\" cy=\"" << Number(top + box / 2) << "\" r=\""
                        << Number(box / 2) << "\" fill=\"#fff\" stroke=\"" << ink << "\"/>\n";
                    // `state` is optional, and an empty one compares unequal to each of these
                    // strings, so such a widget is drawn unmarked.
                    if (widget.state == "on") {
                        svg << "  <circle cx=\"" << Number(x + box / 2) << "\" cy=\"" << Number(top + box / 2)
                            << "\" r=\"" << Number(box / 4) << "\" fill=\"" << ink << "\"/>\n";
                    }
                } else {
                    svg << "  <rect x=\"" << Number(x) << "\" y=\"" << Number(top) << "\" width=\"" << Number(box)
                        << "\" height=\"" << Number(box) << "\" fill=\"#fff\" stroke=\"" << ink << "\"/>\n";
                    if (widget.state == "on") {
                        // In a box of 12 the tick runs from 2, 6 down to 4.8, 10 and up to 10, 2,
                        // measured from the box's corner.
                        svg << "  <path d=\"M" << Number(x + 2) << ' ' << Number(top + box / 2) << " L"
                            << Number(x + box / 2.5) << ' ' << Number(top + box - 2) << " L" << Number(x + box - 2)
                            << ' ' << Number(top + 2) << "\" fill=\"none\" stroke=\"" << ink
                            << "\" stroke-width=\"1.6\"/>\n";
                    }
                }
                // Stands outside the branches above, so both kinds share the bar. In a box of 12
                // it is 6 wide and 2 high, in the centre.
                if (widget.state == "mixed") {
                    svg << "  <rect x=\"" << Number(x + 3) << "\" y=\"" << Number(top + box / 2 - 1) << "\" width=\""
                        << Number(box - 6) << "\" height=\"2\" fill=\"" << ink << "\"/>\n";
                }
                // Starts 5 pixels behind the box, with the baseline 2 above its bottom edge.
                svg << "  <text x=\"" << Number(x + box + 5) << "\" y=\"" << Number(top + box - 2) << "\" fill=\""
                    << ink << "\">" << Label(widget.text) << "</text>\n";
                break;
            }
            case WidgetState::Kind::kDropDown: {
                // Null when nothing valid is selected; the box and its arrow are then drawn around
                // an empty text. The text starts 5 in from the left and gets `w - 24`, so it ends
                // 5 before the arrow. A box 120 wide leaves 96 pixels, room for 16 characters.
                const std::string* entry = widget.ShownEntry();
                const std::string shown = entry ? *entry : std::string();
                svg << "  <rect x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" width=\"" << Number(w)
                    << "\" height=\"" << Number(h) << "\" fill=\"#fff\" stroke=\"#777\" rx=\"2\"/>\n";
                // The entry stops short of the arrow.
                svg << "  <text x=\"" << Number(x + 5) << "\" y=\"" << Number(middle) << "\" fill=\"" << ink << "\">"
                    << composer::EscapeXml(Shortened(shown, w - 24)) << "</text>\n";
                // The arrow is 8 wide and 5 deep, and ends 6 pixels before the right edge.
                svg << "  <path d=\"M" << Number(x + w - 14) << ' ' << Number(y + h / 2 - 2)
                    << " l4 5 l4 -5\" fill=\"none\" stroke=\"" << ink << "\"/>\n";
                break;
            }
            // Panels and other kinds draw nothing of their own; their children follow as separate
            // entries.
            default:
                break;
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace vellix
