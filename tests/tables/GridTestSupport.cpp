#include "tests/tables/GridTestSupport.h"

#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridNotFound.h"
#include "src/tables/G2Grid/G2GridTooltipView.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewCell.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;
using platform::ui::IndexPath;

namespace grid_test {

// The style.

Color TestGridStyle::backgroundColorForCell() const { return UIColorF2Theme::gridBackgroundColor().value_or(Color::black()); }
Color TestGridStyle::selectedBackgroundColorForCell() const { return UIColorF2Theme::gridSelectionColor(); }
Color TestGridStyle::borderColorForCell() const { return UIColorF2Theme::gridDividerColor(); }
// A fixed value, unlike the ordinary border above, which comes from the theme colors.
Color TestGridStyle::strongBorderColorForCell() const { return Color::hex(0x4D4D4D); }
Color TestGridStyle::colorForColumnHeader() const { return UIColorF2Theme::F2gray2(); }
Color TestGridStyle::colorForSecurityCell() const { return UIColorF2Theme::F2white(); }
Color TestGridStyle::colorForMarketDataCell() const { return UIColorF2Theme::F2amber(); }
Color TestGridStyle::colorForPositiveNumberChangeForMarketDataCell() const { return UIColorF2Theme::F2green(); }
Color TestGridStyle::colorForNegativeNumberChangeForMarketDataCell() const { return UIColorF2Theme::F2red(); }
Color TestGridStyle::neutralFlashTextColorForMarketDataCell() const { return UIColorF2Theme::F2white(); }
std::optional<platform::ui::Font> TestGridStyle::fontForHiLoCell() const { return UIFontF2Theme::F2avenirBlack(14); }
Color TestGridStyle::markerColorForNewsHeatCell() const { return UIColorF2Theme::F2amber2(); }
Color TestGridStyle::highlightedMarkerColorForNewsHeatCell() const { return UIColorF2Theme::F2amber(); }
Color TestGridStyle::colorForSectionHeader() const { return UIColorF2Theme::F2amber(); }
std::shared_ptr<platform::ui::Image> TestGridStyle::imageForEllipsisButton() const {
    // The image comes from the resource bundle; with no bundle the answer is null, so the caller
    // has to cope without an ellipsis image.
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed("btn_truncation_bubble.png") : nullptr;
}
std::optional<platform::ui::Font> TestGridStyle::fontGeneralCell() const { return UIFontF2Theme::F2kestrolanUnicodeI(13); }
std::optional<platform::ui::Font> TestGridStyle::fontFirstColumnCell() const { return UIFontF2Theme::F2avenirHeavy(12); }
std::optional<platform::ui::Font> TestGridStyle::fontHeader() const { return UIFontF2Theme::F2avenirBlack(11); }

// The order of the tests sets the priority. Types 12 and 3 are settled first and ignore
// `isMultiline`; for the others multiline wins over the top group. A type 4 cell that is both gets
// the 11-point general font, and one that is only in a top group gets the section header font.
std::optional<platform::ui::Font> TestGridStyle::fontForGridCellDataType(int type, bool isTopGroupRow, bool isMultiline) const {
    if (type == 12) return fontHeader();
    if (type == 3) return isTopGroupRow ? fontFirstColumnTopGroupCell() : fontFirstColumnCell();
    if (isMultiline) return UIFontF2Theme::F2kestrolanUnicodeI(11);
    if (isTopGroupRow) return fontSectionHeader();
    return fontGeneralCell();
}

Color TestGridStyle::toColorFromDataGridColorString(const std::string& name) const {
    if (name == "green") return UIColorF2Theme::F2green();
    if (name == "red") return UIColorF2Theme::F2red();
    if (name == "cyan") return Color::hex(0x60B2FF);
    if (name == "white") return UIColorF2Theme::F2white();
    if (name == "orange") return Color::hex(0xF26522);
    // Names are matched exactly, so an unknown, empty or differently capitalised one, such as
    // "Green", ends up amber.
    return UIColorF2Theme::F2amber();
}

// The grid view's source.

std::uint32_t TreeViewSource::numberOfSubRowsForRow(G2GridView&, const IndexPath& row, std::uint32_t) {
    // find() leaves the table as it is, where operator[] would add an entry for each row asked
    // about. The section is not looked at, so all sections share one tree.
    auto it = tree.find(row.indexes());
    return it == tree.end() ? 0 : it->second;
}

std::shared_ptr<G2GridViewCell> TreeViewSource::cellForItemAtGridViewIndexPath(G2GridView&, const G2GridViewIndexPath&) {
    // A new cell is made on each request; nothing is taken from a reuse queue.
    return std::make_shared<G2GridViewCell>();
}

std::optional<double> TreeViewSource::widthForColumn(G2GridView&, std::uint32_t column) {
    // Columns past the end of the table are left unanswered rather than given a width of 0.
    if (column < widths.size()) return widths[column];
    return std::nullopt;
}

std::optional<std::uint32_t> TreeViewSource::numberOfHeaderRowsInGridView(G2GridView&) {
    // An empty table means the question is not answered, which differs from answering that there
    // are zero header rows.
    if (headerHeights.empty()) return std::nullopt;
    return static_cast<std::uint32_t>(headerHeights.size());
}

std::optional<std::uint32_t> TreeViewSource::numberOfColumnsInHeaderRow(G2GridView&, std::uint32_t headerRow) {
    // The number of header rows comes from `headerHeights`, the cells from `headerSpans`. A test
    // has to fill both to the same length, or a row with a height has no cell count.
    if (headerRow >= headerSpans.size()) return std::nullopt;
    return static_cast<std::uint32_t>(headerSpans[headerRow].size());
}

std::optional<std::uint32_t> TreeViewSource::spansNumberOfColumnsForCellIndex(G2GridView&, std::uint32_t cellIndex,
                                                                              std::uint32_t row) {
    // The row is checked before it is used as an index for the cell check, so the order of the two
    // conditions matters.
    if (row >= headerSpans.size() || cellIndex >= headerSpans[row].size()) return std::nullopt;
    return headerSpans[row][cellIndex];
}

std::optional<double> TreeViewSource::heightOfGridHeaderRow(G2GridView&, std::uint32_t headerRow) {
    if (headerRow >= headerHeights.size()) return std::nullopt;
    return headerHeights[headerRow];
}

std::string RecordingViewDelegate::name(const IndexPath& row) {
    std::string out = "[";
    // The comma goes before each index but the first: path 0, 2 becomes "[0,2]", and an empty path
    // gives "[]".
    for (std::size_t i = 0; i < row.length(); ++i) out += (i ? "," : "") + std::to_string(row.indexAt(i));
    return out + "]";
}

// The data owner.

std::uint32_t TreeDataSource::numberOfSubRowsForRow(G2Grid&, const IndexPath& row, std::uint32_t) {
    // As in the view-level source, a missing path means no sub-rows and the section makes no
    // difference.
    auto it = tree.find(row.indexes());
    return it == tree.end() ? 0 : it->second;
}

std::shared_ptr<G2GridCellDataModel> TreeDataSource::cellDataAtIndexPath(G2Grid&, const G2GridViewIndexPath& p) {
    if (cell) return cell(p);
    // Without a `cell` function the text is the column number, so each row reads "0", "1", "2" and
    // so on.
    return data(1, std::to_string(p.column()));
}

std::uint32_t TreeDataSource::numberOfColumnsInHeaderRow(G2Grid&, std::uint32_t row) {
    // A row outside the table has 0 cells; this interface returns a plain number and cannot leave
    // the question open.
    return row < headerSpans.size() ? static_cast<std::uint32_t>(headerSpans[row].size()) : 0;
}

std::uint32_t TreeDataSource::numberOfSpannedColumnsForCellIndex(G2Grid&, std::uint32_t cell, std::uint32_t row) {
    // Unknown cells count as spanning one column, the neutral value for adding up widths.
    return row < headerSpans.size() && cell < headerSpans[row].size() ? headerSpans[row][cell] : 1;
}

G2GridColumnRange TreeDataSource::spannedColumnsRangeForColumn(G2Grid&, std::uint32_t column, std::uint32_t row) {
    std::uint32_t first = 0;
    // The conditional yields a temporary vector, a copy of the row or an empty one, which the
    // range-for keeps alive for the whole loop.
    for (std::uint32_t span : row < headerSpans.size() ? headerSpans[row] : std::vector<std::uint32_t>{}) {
        // `first` is the column where the current cell begins. With spans 3 and 1, column 2 is
        // below 0 + 3 and gives {0, 3}; column 3 fails that, `first` becomes 3, and the result is
        // {3, 1}.
        if (column < first + span) return {first, span};
        first += span;
    }
    // Columns beyond the spans, or in a row without any, stand alone.
    return {column, 1};
}

std::uint32_t TreeDataSource::columnForHeaderCellIndex(G2Grid&, std::uint32_t cell, std::uint32_t row) {
    if (row >= headerSpans.size() || cell >= headerSpans[row].size()) return kG2GridNotFound;
    std::uint32_t first = 0;
    for (std::uint32_t k = 0; k < cell; ++k) first += headerSpans[row][k];
    // Only a cell over exactly one column has a column of its own. With spans 3 and 1, cell 0
    // gives kG2GridNotFound and cell 1 gives 3, the sum of the spans before it.
    return headerSpans[row][cell] == 1 ? first : kG2GridNotFound;
}

std::shared_ptr<G2GridCellDataModel> TreeDataSource::dataForHeaderCellAtCellIndex(G2Grid&, std::uint32_t cell, std::uint32_t row) {
    // Texts may cover just part of the header; the remaining cells get generated ones, such as
    // "h0.1" for row 0, cell 1. Type 12 is the type for which the style picks the header font.
    if (row < headerTexts.size() && cell < headerTexts[row].size()) return data(12, headerTexts[row][cell]);
    return data(12, "h" + std::to_string(row) + "." + std::to_string(cell));
}

std::shared_ptr<G2GridCellDataModel> TreeDataSource::dataForSectionHeaderCellInSection(G2Grid&, std::uint32_t section) {
    return data(1, "section " + std::to_string(section));
}

std::shared_ptr<G2GridTooltipView> TreeDataSource::tooltipViewForText(G2Grid&, const std::string& text) {
    // The text is noted before the function is consulted, so requests that end without a tooltip
    // are recorded as well.
    tooltipTexts.push_back(text);
    return tooltip ? tooltip(text) : nullptr;
}

std::shared_ptr<G2GridCellDataModel> data(int type, std::string text, std::optional<double> number) {
    auto d = G2GridCellDataModel::create();
    d->type = type;
    d->stringValue = std::move(text);
    // An absent number stays absent instead of turning into 0, so cells can tell the two apart.
    d->numberValue = number;
    return d;
}

// The harness is built in the initializer list, before the body runs, so the device version is
// reset and the theme created with the phone or pad screen already in place.
GridScope::GridScope(bool pad)
    : harness_(std::make_unique<testing_support::ScreenHarness>(pad ? testing_support::ScreenHarness::Options::pad()
                                                                    : testing_support::ScreenHarness::Options::phone())) {
    F2DeviceSystemVersionResetForTesting();
    if (pad) {
        KXTheme::setTheme(F2ThemePad::create());
    } else {
        KXTheme::setTheme(F2Theme::create());
    }
}

GridScope::~GridScope() {
    // The theme is withdrawn while the harness still exists, and the version is reset last, so the
    // next scope does not start with this one's state. The earlier theme is not restored, so
    // scopes must not be nested.
    KXTheme::setTheme(nullptr);
    harness_.reset();
    F2DeviceSystemVersionResetForTesting();
}

}  // namespace grid_test
