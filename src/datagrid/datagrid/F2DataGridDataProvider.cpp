/*
 * Serves a grid view from one model: it answers with counts, sizes, filled cells and header cells.
 * setData stores the model, empties the caches and measures the columns, and the grid's later
 * questions read from that state. Raw column widths and their total are shared by the width
 * methods: the raw width comes from the cells and captions, and the total tells how much room is
 * left to spread. Data cells come through dataCellForModelRow, which takes model rows, so a
 * subclass can map its own rows before calling it.
 */
#include "src/datagrid/datagrid/F2DataGridDataProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/app/Application.h"
#include "platform/text/Strings.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/datagrid/cells/F2GridViewDotPlotCell.h"
#include "src/datagrid/cells/F2GridViewHiLoCell.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/cells/F2MarketDataGridCellWithPrePost.h"
#include "src/datagrid/cells/F2NewsHeatCell.h"
#include "src/datagrid/datagrid/F2DataGridDataHeaderSelectionDelegate.h"
#include "src/datagrid/datagrid/F2GridViewData.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewImageCell.h"
#include "src/datagrid/styles/UIColorF2DataGrid.h"
#include "src/datagrid/tablegrid/F2TableGridFixedRowCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Marks a cache slot that exists but was not measured. NaN is used because 0 could be a real
// result, and it must be tested with std::isnan, since NaN compares unequal even to itself.
constexpr float kUnmeasured = std::numeric_limits<float>::quiet_NaN();

// Takes the codes of contentAlignmentForGridCellData. Any code other than 0 and 1 aligns right.
TextAlignment toTextAlignment(int alignment) {
    switch (alignment) {
        case 0: return TextAlignment::Left;
        case 1: return TextAlignment::Center;
        default: return TextAlignment::Right;
    }
}

// A missing property and one without a number both read 0, so a bar with neither "max" nor "min"
// ends up with equal bounds and takes the guarded path of its caller.
float propertyFloat(const F2GridCellData& data, std::string_view key) {
    auto property = data.cellPropertyForKey(key);
    return property && property->numberValue ? static_cast<float>(*property->numberValue) : 0.0f;
}

// Null when the property is missing or holds no array. The result points into the property's own
// array and is no copy, so use it only while the cell data is alive and unchanged.
const std::vector<std::shared_ptr<F2GridCellProperty>>* propertyArray(const F2GridCellData& data, std::string_view key) {
    auto property = data.cellPropertyForKey(key);
    return property && property->arrayValue ? &*property->arrayValue : nullptr;
}

// A null entry and an entry without a number count as 0, so gaps in a point list do not need a
// check by the caller.
float arrayFloat(const std::shared_ptr<F2GridCellProperty>& entry) {
    return entry && entry->numberValue ? static_cast<float>(*entry->numberValue) : 0.0f;
}

// "%d" of a number taken as an unsigned integer: out-of-range values read 0 instead of being
// converted with undefined behaviour.
long long wholeNumber(std::optional<double> value) {
    // The upper bound is the largest 32-bit unsigned value, and the cast drops the fraction: 3.7
    // gives 3, while -1, NaN and a missing value give 0.
    if (!value || !std::isfinite(*value) || *value < 0 || *value > 4294967295.0) return 0;
    return static_cast<long long>(static_cast<unsigned>(*value));
}

constexpr AccessibilityTraits kLinkUpdates = accessibility_trait::kLink | accessibility_trait::kUpdatesFrequently;

}  // namespace

// Creation has two steps because weak_from_this yields an empty pointer until a shared_ptr owns
// the object. Observing from the constructor would therefore capture nothing.
std::shared_ptr<F2DataGridDataProvider> F2DataGridDataProvider::create() {
    auto provider = std::make_shared<F2DataGridDataProvider>();
    provider->startObservingMemoryWarnings();
    return provider;
}

F2DataGridDataProvider::F2DataGridDataProvider() { bustCache(); }

F2DataGridDataProvider::~F2DataGridDataProvider() = default;

void F2DataGridDataProvider::startObservingMemoryWarnings() {
    // The callback holds a weak pointer so that the observation does not keep the provider alive.
    // A notification that arrives after its destruction finds nothing to lock and does nothing.
    std::weak_ptr<F2DataGridDataProvider> weak = weak_from_this();
    m_memoryWarningObservation = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidReceiveMemoryWarningNotification, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->didReceiveMemoryWarning();
        });
}

// The order matters: measuring reads m_data, and widthForCellAtColumnIndex returns a cached width
// when there is one, so the new model must be in place and the old widths gone before
// updateCachedValues runs. A null model is accepted and leaves a total of 0.
void F2DataGridDataProvider::setData(std::shared_ptr<F2GridViewData> data) {
    m_data = std::move(data);
    bustCache();
    updateCachedValues();
}

// With the total marked invalid, adjustedWidthForCellAtColumnIndex returns raw widths and spreads
// nothing until updateCachedValues has run again.
void F2DataGridDataProvider::bustCache() {
    m_maximumWidthValid = false;
    m_maximumWidth = 0;
    m_rawWidths.clear();
    m_rawHeights.clear();
    m_headerTitles.clear();
}

// Adds up the raw widths, paddings included: columns of 100, 60 and 40 give 200. Asking for each
// width also fills m_rawWidths, so later layout questions are answered without measuring.
void F2DataGridDataProvider::updateCachedValues() {
    float total = 0;
    const int columns = m_data ? m_data->dataColumns() : 0;
    for (int column = 0; column < columns; ++column) total += widthForCellAtColumnIndex(column);
    m_maximumWidth = total;
    m_maximumWidthValid = true;
}

// Drops what can be rebuilt on demand. The total width and its valid flag stay, because clearing
// them would stop the spreading of spare room: nothing but setData or a direct updateCachedValues
// call computes them again.
void F2DataGridDataProvider::didReceiveMemoryWarning() {
    m_rawWidths.clear();
    m_rawHeights.clear();
    m_headerTitles.clear();
}

bool F2DataGridDataProvider::hasModelDataColumns() const { return m_data && m_data->dataColumns() > 0; }

std::size_t F2DataGridDataProvider::modelSectionCount() { return 1; }

// There is one section, so a request for another one gives 0 rows. A negative count from the model
// also reads as 0 instead of wrapping to a huge unsigned number.
std::size_t F2DataGridDataProvider::modelRowCount(std::size_t section) {
    return section == 0 && m_data ? static_cast<std::size_t>(std::max(0, m_data->dataRows())) : 0;
}

std::size_t F2DataGridDataProvider::numberOfSectionsInGridView(F2GridView&) { return 1; }

std::size_t F2DataGridDataProvider::numberOfRowsForGridView(F2GridView&, std::size_t) {
    return m_data ? static_cast<std::size_t>(std::max(0, m_data->dataRows())) : 0;
}

std::size_t F2DataGridDataProvider::numberOfColumnsForGridView(F2GridView&, std::size_t) {
    return m_data ? static_cast<std::size_t>(std::max(0, m_data->dataColumns())) : 0;
}

// The section is ignored, because here a grid row is the model row.
std::shared_ptr<F2GridViewCell> F2DataGridDataProvider::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                                   std::size_t) {
    return dataCellForModelRow(grid, static_cast<int>(row), static_cast<int>(column));
}

// Picks the cell class, fills the cell and returns it, or returns null without a model or without
// data at that place. Image, bar and dot-plot cells are made only outside the top group; what is
// left falls through to the market cell at the end. A cell may come from the grid's reuse pool
// with another row's content, so values that vary by row have to be written again on each fill.
std::shared_ptr<F2GridViewCell> F2DataGridDataProvider::dataCellForModelRow(F2GridView& grid, int row, int column) {
    if (!m_data) return nullptr;
    const auto data = m_data->dataForDataCellAtRow(row, column);
    if (!data) return nullptr;
    const F2GridCellData& d = *data;
    // The caption of the model's last header row names the column for accessibility. The check for
    // zero header rows keeps the row index from becoming -1.
    const std::string headerName =
        m_data->headerRows() > 0 ? formattedStringForHeaderCellAtRow(m_data->headerRows() - 1, column) : std::string();
    const std::string text = d.stringValue.value_or("");

    if (!d.isInTopGroup && d.type == F2GridCellDataTypeImage) {
        // The drawn heat cell needs both the prefix and a model with a maximum of 4 bars. The key
        // is what follows the prefix, so "NEWS_HEAT_3" gives "3". With another maximum the full
        // text, prefix included, is used to look up an image instead.
        if (text.starts_with(kNewsHeatImagePrefix) && m_data->maximumNewsHeatBars() == 4) {
            auto cell = F2GridViewCell::createOrDequeueFromGridView<F2NewsHeatCell>(grid);
            cell->setLevelKey(text.substr(kNewsHeatImagePrefix.size()));
            cell->setCellBorder(d.cellBorder);
            cell->setAccessibilityIdentifier(headerName);
            cell->setAccessibilityTraits(kLinkUpdates);
            return cell;
        }
        auto cell = F2GridViewCell::createOrDequeueFromGridView<F2GridViewImageCell>(grid);
        cell->imageView()->setImage(m_data->imageForImageCellWithText(text));
        cell->imageView()->setContentMode(ContentMode::Center);
        cell->setCellBorder(d.cellBorder);
        // The number is spoken as a whole: 3.0 reads "3 of 5", and a cell without a number reads
        // "0 of 5".
        cell->setAccessibilityValue(std::to_string(wholeNumber(d.numberValue)) + " of 5");
        cell->setAccessibilityLabel("News heat");
        cell->setAccessibilityIdentifier(headerName);
        cell->setAccessibilityTraits(kLinkUpdates);
        return cell;
    }
    if (!d.isInTopGroup && d.type == F2GridCellDataTypeTextBar) {
        auto cell = F2GridViewCell::createOrDequeueFromGridView<F2GridViewHiLoCell>(grid);
        cell->setText(d.stringValue);
        cell->textLabel()->setText(text);
        cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
        // The font lookup can come back empty; the label then keeps the font it has.
        if (auto font = UIFontF2Theme::F2avenirBlack(14)) cell->textLabel()->setFont(*font);
        // The property is a variant, so the type is checked before std::get, which would throw for
        // a value that is not a Color.
        if (auto* color = d.propertyForKey("color"); color && std::holds_alternative<Color>(*color)) {
            cell->setLineColor(std::get<Color>(*color));
        }
        cell->setCellBorder(d.cellBorder);
        const float max = propertyFloat(d, "max");
        const float min = propertyFloat(d, "min");
        const float value = propertyFloat(d, "value");
        // The share is the size of the value against the length of the range, with the sign
        // dropped: value -3 between -5 and 5 gives 3 / 10 = 0.3. Equal bounds give 0 instead of a
        // division by zero.
        cell->setPcValue(max == min ? 0.0f : std::fabs(value) / (max - min));
        // Only the first column shows nesting. The others are set to 0 explicitly, so that a
        // reused cell loses the indent it had in column 0.
        cell->setPaddingHorizontalLeft(column == 0 ? static_cast<float>(d.indentDepth) * kF2GridTunableRowNestingIndentNormal : 0.0f);
        cell->setAccessibilityIdentifier(headerName);
        cell->setAccessibilityTraits(kLinkUpdates);
        return cell;
    }
    if (!d.isInTopGroup && d.type == F2GridCellDataTypeHiLoLine) {
        auto cell = F2GridViewCell::createOrDequeueFromGridView<F2GridViewDotPlotCell>(grid);
        const float min = propertyFloat(d, "minimum");
        const float max = propertyFloat(d, "maximum");
        const auto* points = propertyArray(d, "points");
        const auto* colors = propertyArray(d, "colors");
        // Both dots need a point and the range must have a length, otherwise the positions below
        // would read past the array or divide by zero.
        if (points && points->size() >= 2 && max != min) {
            // Maps a point to its place in the range: with minimum 10 and maximum 20, a point of
            // 15 becomes 0.5. Nothing is clamped here, so a point of 25 becomes 1.5.
            const float plot1 = (arrayFloat((*points)[0]) - min) / (max - min);
            const float plot2 = (arrayFloat((*points)[1]) - min) / (max - min);
            // A missing colour name reads as no name (amber), so a reused cell never keeps the dot
            // colours of its last row.
            auto colorAt = [colors](std::size_t index) {
                const bool given = colors && index < colors->size() && (*colors)[index];
                return UIColorF2DataGrid::toColorFromDataGridColorString(given ? (*colors)[index]->stringValue.value_or("") : "");
            };
            cell->setPlot1Color(colorAt(0));
            cell->setPlot2Color(colorAt(1));
            cell->setPlot1Value(plot1);
            cell->setPlot2Value(plot2);
            char value[160];
            std::snprintf(value, sizeof value, "value 1 is %f, value 2 is %f. minimum is 0.0, maximum is 1.0",
                          static_cast<double>(plot1), static_cast<double>(plot2));
            cell->setAccessibilityValue(value);
            cell->setAccessibilityLabel(headerName);
            cell->setAccessibilityIdentifier(headerName);
            cell->setAccessibilityTraits(kLinkUpdates);
        } else {
            // No dots: a reused cell must not keep the ones of its last row.
            cell->setPlot1Value(std::numeric_limits<float>::quiet_NaN());
            cell->setPlot2Value(std::numeric_limits<float>::quiet_NaN());
            cell->setAccessibilityValue("");
        }
        cell->setCellBorder(d.cellBorder);
        return cell;
    }

    // Market cells, also for every top-group cell.
    std::shared_ptr<F2MarketDataGridCell> cell;
    // The mere presence of "post_text" selects the class with a second text, even if the property
    // holds no string; that text is then empty.
    if (d.propertyForKey("post_text")) {
        auto prePost = F2GridViewCell::createOrDequeueFromGridView<F2MarketDataGridCellWithPrePost>(grid);
        const auto postText = d.cellPropertyForKey("post_text");
        // Stays empty when the model names no colour, which is different from a colour property
        // without a string: that one is converted from an empty name.
        std::optional<Color> postColor;
        if (auto colorName = d.cellPropertyForKey("post_fg_color")) {
            postColor = UIColorF2DataGrid::toColorFromDataGridColorString(colorName->stringValue.value_or(""));
        }
        prePost->setPostText(postText && postText->stringValue ? *postText->stringValue : std::string(), postColor);
        cell = prePost;
    } else {
        cell = F2GridViewCell::createOrDequeueFromGridView<F2MarketDataGridCell>(grid);
    }
    const bool topGroup = d.isInTopGroup;
    // Content and layout are set before the steps below, which build on them: the indent is added
    // to the padding set here, the text is shown in the colour set here, and the model's border
    // replaces the one set here.
    configureContentPropertiesForMarketDataGridCell(*cell, topGroup, d);
    configureCellLayoutPropertiesForMarketDataGridCell(*cell, static_cast<unsigned>(row), static_cast<unsigned>(column),
                                                       static_cast<unsigned>(std::max(0, m_data->dataRows())),
                                                       static_cast<unsigned>(numberOfColumnsForGridView(grid, 0)), topGroup);
    if (column == 0) {
        // The padding was reset just above, so indents do not add up when a cell is reused. A row
        // at depth 2 gets the normal padding plus two indents, which matches the room
        // sizeForDataCellAtRow reserved.
        cell->setPaddingHorizontalLeft(cell->paddingHorizontalLeft() + d.indentDepth * kF2GridTunableRowNestingIndentNormal);
    }
    const std::string shown = topGroup ? platform::text::toUpper(text) : text;
    cell->setText(shown);
    cell->showText(shown, cell->cellTextColor().value_or(UIColorF2Theme::F2amber()), d.numberValue, false);
    // Must come after the layout step, which writes a border of its own.
    cell->setCellBorder(d.cellBorder);
    // Traits are combined as bits: a top-group cell in the first column is a header and a link,
    // and in a later column it is also marked as updating frequently.
    AccessibilityTraits traits = topGroup ? accessibility_trait::kHeader : accessibility_trait::kNone;
    if (column == 0) {
        cell->setAccessibilityIdentifier(headerName);
        traits |= accessibility_trait::kLink;
    } else {
        cell->setAccessibilityLabel(headerName);
        cell->setAccessibilityIdentifier(headerName);
        traits |= kLinkUpdates;
    }
    cell->setAccessibilityTraits(traits);
    return cell;
}

// Rounds the spread width to the nearest whole point, 80.4 to 80 and 80.5 to 81. The grid is
// passed as the parent view, so its current frame width decides how much room is spread.
double F2DataGridDataProvider::widthForColumn(F2GridView& grid, std::size_t column) {
    return std::floor(widthForCellAtColumnIndex(static_cast<int>(column), &grid) + 0.5);
}

// A model without columns has no height at all, even if it reports rows.
double F2DataGridDataProvider::heightForRow(F2GridView&, std::size_t row, std::size_t) {
    return hasModelDataColumns() ? adjustedHeightForDataRow(static_cast<unsigned>(row)) : 0.0;
}

std::optional<std::size_t> F2DataGridDataProvider::numberOfHeaderRows() {
    return m_data ? static_cast<std::size_t>(std::max(0, m_data->headerRows())) : 0;
}

std::optional<std::size_t> F2DataGridDataProvider::numberOfHeaderColumnsInRow(std::size_t headerRow) {
    return m_data ? m_data->columnsForHeaderRow(static_cast<unsigned>(headerRow)) : 0;
}

// The last header row, the one next to the data, takes the height of the current mode, and those
// above it take 26. With two header rows, row 1 gets the mode's height and row 0 gets 26.
std::optional<double> F2DataGridDataProvider::heightForHeaderRow(F2GridView&, std::size_t headerRow) {
    const int rows = m_data ? m_data->headerRows() : 0;
    if (static_cast<long long>(headerRow) + 1 == rows) return F2GridUI::heightForGeneralRowForMode(F2GridUI::currentMode());
    return 26.0;
}

// Adds up the rounded widths of the data columns under the header cell, so that its edges meet
// theirs. A span at column 2 with length 3 adds columns 2, 3 and 4. A header cell without a span
// has width 0.
std::optional<double> F2DataGridDataProvider::widthForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                                  std::size_t headerRow) {
    if (!m_data) return 0.0;
    const auto span = m_data->dataColumnRangeForHeaderRow(static_cast<unsigned>(headerRow), static_cast<unsigned>(headerColumn));
    if (span.location == F2GridColumnRange::kNotFound) return 0.0;
    double width = 0;
    for (std::size_t column = span.location; column < span.location + span.length; ++column) width += widthForColumn(grid, column);
    return width;
}

// Takes a header cell from the header view's pool or makes one, then sets its alignment, caption,
// border and image from the model.
std::shared_ptr<F2TableGridHeaderCell> F2DataGridDataProvider::cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                                                   std::size_t headerRow) {
    const F2GridMode mode = F2GridUI::currentMode();
    std::shared_ptr<F2TableGridHeaderCell> cell;
    if (auto header = std::dynamic_pointer_cast<F2TableGridHeaderView>(grid.gridHeaderView())) {
        cell = header->dequeHeaderCell();
        // A pooled cell that hosts a grid cell (a fixed row) has no title to show.
        if (std::dynamic_pointer_cast<F2TableGridFixedRowCell>(cell)) cell.reset();
    }
    // Colour, paddings and font are set only on a new cell; a pooled one keeps those it was made
    // with. The alignment and caption below are set on both.
    if (!cell) {
        cell = F2TableGridHeaderCell::create(Rect{});
        cell->textLabel()->setTextColor(UIColorF2Theme::F2gray2());
        cell->setPaddingHorizontalLeft(F2GridUI::widthColumnPaddingForMode(mode));
        cell->setPaddingHorizontalRight(F2GridUI::widthColumnPaddingForMode(mode));
        cell->textLabel()->setFont(F2GridUI::fontHeaderForMode(mode));
    }
    const int row = static_cast<int>(headerRow);
    const int column = static_cast<int>(headerColumn);
    if (m_data) {
        const auto span = m_data->dataColumnRangeForHeaderRow(static_cast<unsigned>(headerRow), static_cast<unsigned>(headerColumn));
        // A caption over several columns is centred and may range from the width of its first
        // column to that of the whole span.
        if (span.location != F2GridColumnRange::kNotFound && span.length > 1) {
            cell->textLabel()->setTextAlignment(TextAlignment::Center);
            cell->setMinWidth(widthForColumn(grid, span.location));
            cell->setMaxWidth(widthForHeaderColumn(grid, headerColumn, headerRow).value_or(0));
        } else if (column > 0) {
            // The first data row stands for the whole column, so a caption lines up with the
            // values below it. The row count is checked first because an empty model has no row 0
            // to ask for.
            const auto first = m_data->dataRows() > 0 ? m_data->dataForDataCellAtRow(0, column) : nullptr;
            cell->textLabel()->setTextAlignment(toTextAlignment(contentAlignmentForGridCellData(first.get())));
        } else {
            cell->textLabel()->setTextAlignment(TextAlignment::Left);
        }
    }
    cell->textLabel()->setText(formattedStringForHeaderCellAtRow(row, column));
    if (m_data) {
        if (auto header = m_data->dataForHeaderCellAtRow(row, column)) {
            // Written in both directions, so a reused cell gets its border back when this header
            // has one.
            cell->setCellBorderHidden(header->cellBorder == F2GridCellBorderNone);
            if (header->type == F2GridCellDataTypeHeaderImage && cell->imageView()) {
                cell->imageView()->setImage(m_data->imageForImageCellWithText(header->stringValue.value_or("")));
            }
        }
    }
    return cell;
}

bool F2DataGridDataProvider::shouldSelectHeaderCell(F2GridView&, F2TableGridHeaderCell&) { return m_enableHeaderSelection; }

// The selection is cleared before the delegate hears of the tap. The delegate is held weakly and
// may be gone, in which case the tap has no further effect.
void F2DataGridDataProvider::didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) {
    cell.setSelected(false, true);
    if (auto delegate = headerSelectionDelegate()) delegate->didSelectHeaderCell(grid, cell);
}

bool F2DataGridDataProvider::gridVIewCellShouldSpill(F2GridView&, std::size_t row, std::size_t column, std::size_t) {
    if (!m_data) return false;
    auto data = m_data->dataForDataCellAtRow(static_cast<int>(row), static_cast<int>(column));
    return data && data->contentShouldSpill;
}

// Empty results are cached too, so a header cell without a title is looked up once. The key is the
// pair of header row and header column, and the text is stored after textForHeader has changed it.
std::string F2DataGridDataProvider::formattedStringForHeaderCellAtRow(int row, int column) {
    const auto key = std::make_pair(row, column);
    if (auto found = m_headerTitles.find(key); found != m_headerTitles.end()) return found->second;
    std::string text;
    if (m_data) {
        auto header = m_data->dataForHeaderCellAtRow(row, column);
        if (header && header->type == F2GridCellDataTypeTitle && header->stringValue) text = *header->stringValue;
    }
    text = F2GridUI::textForHeader(text);
    m_headerTitles.emplace(key, text);
    return text;
}

// Returns the cached width or finds the widest content of the column, looking at each data row and
// at captions that cover one column. The cost grows with the number of rows, which is why the
// result is kept. No model or a negative column gives 0, which is not cached.
float F2DataGridDataProvider::widthForCellAtColumnIndex(int column) {
    if (!m_data || column < 0) return 0;
    const auto index = static_cast<std::size_t>(column);
    if (index < m_rawWidths.size() && !std::isnan(m_rawWidths[index])) return m_rawWidths[index];

    const F2GridMode mode = F2GridUI::currentMode();
    // The first column has a maximum of its own. The cap limits the content; paddings are added to
    // it later.
    const float cap = static_cast<float>(column == 0 ? F2GridUI::widthMaxForSecurityColumnForMode(mode)
                                                    : F2GridUI::widthMaxForDataColumnForMode(mode));
    float width = 0;
    const int rows = m_data->dataRows();
    for (int row = 0; row < rows; ++row) {
        const float measured = std::min(cap, static_cast<float>(sizeForDataCellAtRow(static_cast<unsigned>(row), static_cast<unsigned>(column)).width));
        // Rounded up so that the text is not cut by a fraction: 72.3 becomes 73, and a later cell
        // of 72.6 then changes nothing.
        if (width < measured) width = std::ceil(measured);
    }
    const int headerRows = m_data->headerRows();
    const Font headerFont = F2GridUI::fontHeaderForMode(mode);
    for (int headerRow = 0; headerRow < headerRows; ++headerRow) {
        const auto span = m_data->dataColumnRangeForHeaderRow(static_cast<unsigned>(headerRow), static_cast<unsigned>(column));
        // A caption over two or more columns is skipped, as its width belongs to no single column
        // and would make this one too wide.
        if (span.location != F2GridColumnRange::kNotFound && span.length >= 2) continue;
        const std::string caption = formattedStringForHeaderCellAtRow(headerRow, column);
        if (caption.empty()) continue;
        // One clipped line: a caption wider than the cap measures as the cap, never as a wrapped line.
        const float measured = std::min(cap, static_cast<float>(measureText(caption, headerFont).width));
        if (width < measured) width = std::ceil(measured);
    }
    if (rows > 0) {
        // The type in row 0 decides for the whole column. Multi-line text can wrap, so its column
        // is held to a smaller width; this happens before the paddings are added.
        if (auto first = m_data->dataForDataCellAtRow(0, column); first && first->type == F2GridCellDataTypeTextMultiline) {
            width = std::min(width, kF2GridTunableMultiLineCellMaxRawWidth);
        }
    }
    width += static_cast<float>(2 * F2GridUI::widthColumnPaddingForMode(mode));
    // Columns may be asked for in any order. Asking for column 3 first creates slots 0 to 2 as
    // unmeasured, not as zero width.
    if (m_rawWidths.size() <= index) m_rawWidths.resize(index + 1, kUnmeasured);
    m_rawWidths[index] = width;
    return width;
}

float F2DataGridDataProvider::widthForCellAtColumnIndex(int column, const View* parentView) {
    return adjustedWidthForCellAtColumnIndex(column, parentView ? static_cast<float>(parentView->frame().width()) : 0.0f);
}

// Shares the spare room equally. Two columns of 100 in a grid 301 wide have 101 to spare, so each
// gets 100 + 50.5 - 0.001 = 150.499. The small subtraction makes widthForColumn round this down to
// 150; at 150.5 both would become 151 and exceed the grid by 1. Without spare room, columns or a
// valid total, the raw width is returned.
float F2DataGridDataProvider::adjustedWidthForCellAtColumnIndex(int column, float totalAvailableWidth) {
    const float raw = widthForCellAtColumnIndex(column);
    const float spare = totalAvailableWidth - m_maximumWidth;
    const int columns = m_data ? m_data->dataColumns() : 0;
    if (spare > 0 && m_maximumWidthValid && columns > 0) return raw + spare / static_cast<float>(columns) - 0.001f;
    return raw;
}

Size F2DataGridDataProvider::sizeForDataCellAtRow(unsigned row, unsigned column) {
    if (!m_data) return {0, 0};
    auto data = m_data->dataForDataCellAtRow(static_cast<int>(row), static_cast<int>(column));
    if (!data) return {0, 0};
    Size size = data->rawSize;
    // The indent counts as content width, since dataCellForModelRow moves the text of the first
    // column by the same amount. Without it, nested rows would be cut.
    if (column == 0) size.width += data->indentDepth * kF2GridTunableRowNestingIndentNormal;
    return size;
}

// A row without a first cell, or a missing model, gets the ordinary height. The row is a model row
// and must not be negative before its conversion to unsigned, because the cache grows to row + 1
// entries.
float F2DataGridDataProvider::adjustedHeightForDataRow(unsigned row) {
    if (row < m_rawHeights.size() && !std::isnan(m_rawHeights[row])) return m_rawHeights[row];
    auto first = m_data ? m_data->dataForDataCellAtRow(static_cast<int>(row), 0) : nullptr;
    const float height = first && first->isInTopGroup ? kF2GridTunableFirstGroupDataRowHeght : kF2GridTunableDataRowHeght;
    if (m_rawHeights.size() <= row) m_rawHeights.resize(static_cast<std::size_t>(row) + 1, kUnmeasured);
    m_rawHeights[row] = height;
    return height;
}

// A colour given by the model wins over the computed one, even in the top group.
void F2DataGridDataProvider::configureContentPropertiesForMarketDataGridCell(F2MarketDataGridCell& cell, bool isTopGroup,
                                                                             const F2GridCellData& data) {
    cell.setCellTextColor(data.colorOverride ? *data.colorOverride : cellTextColorForData(data, isTopGroup));
    cell.setIsMultiline(data.type == F2GridCellDataTypeTextMultiline);
    cell.setContentAlignment(toTextAlignment(contentAlignmentForGridCellData(&data)));
    cell.setFont(data.font);
}

// The positions and totals are not used; only the group decides the border and background. Both
// paddings are overwritten, so an indent has to be added after this call.
void F2DataGridDataProvider::configureCellLayoutPropertiesForMarketDataGridCell(F2MarketDataGridCell& cell, unsigned, unsigned,
                                                                                unsigned, unsigned, bool isTopGroup) {
    const double padding = F2GridUI::widthColumnPaddingForMode(F2GridUI::currentMode());
    cell.setPaddingVertical(0);
    cell.setPaddingHorizontalLeft(padding);
    cell.setPaddingHorizontalRight(padding);
    if (isTopGroup) {
        cell.setCellBorder(F2GridCellBorderNone);
        cell.setBackgroundColor(F2GridUI::colorTopGroupRow());
    } else {
        cell.setCellBorder(0);
        cell.setBackgroundColor(UIColorF2Theme::gridBackgroundColor());
    }
}

// The top group is tested first, so a change value there stays amber. Elsewhere a change of 0
// counts as a gain and is green, and a change without a number is amber.
Color F2DataGridDataProvider::cellTextColorForData(const F2GridCellData& data, bool isTopGroup) {
    if (isTopGroup) return UIColorF2Theme::F2amber();
    if (data.type == F2GridCellDataTypeChange) {
        if (!data.numberValue) return UIColorF2Theme::F2amber();
        return *data.numberValue >= 0 ? UIColorF2Theme::F2green() : UIColorF2Theme::F2red();
    }
    if (data.type == F2GridCellDataTypeHeader) return UIColorF2Theme::F2white();
    return UIColorF2Theme::F2amber();
}

// Null data is treated as the default type, so a header over an empty column still gets an
// alignment.
int F2DataGridDataProvider::contentAlignmentForGridCellData(const F2GridCellData* data) {
    const int type = data ? data->type : F2GridCellDataTypeDefault;
    switch (type) {
        case F2GridCellDataTypeText:
        case F2GridCellDataTypeTextMultiline:
        case F2GridCellDataTypeHeader:
        case F2GridCellDataTypeHiLoLine:
        case F2GridCellDataTypeTextBar: return 0;
        case F2GridCellDataTypeImage: return 1;
        default: return 2;
    }
}

// The result is cast to Column::Type by configureTypeAndValueForDataCell, so the numbers returned
// must stay in step with that enum. Type 2 and unlisted types share the value 4.
int F2DataGridDataProvider::toColumnType(int gridCellType) {
    switch (gridCellType) {
        case 2: return 4;
        case 3:
        case 4:
        case 11: return 1;
        case 5: return 5;
        case 6: return 6;
        case 7: return 7;
        case 8: return 8;
        case 9: return 9;
        case 10: return 100;
        default: return 4;
    }
}

void F2DataGridDataProvider::configureTypeAndValueForDataCell(const std::shared_ptr<DataCell>& cell, const F2GridCellData& data) {
    if (!cell) return;
    cell->setType(static_cast<Column::Type>(toColumnType(data.type)));
    cell->setDisplayString(data.stringValue.value_or(""));
    // The number is dereferenced without a test of its own, so isNumeric must be true only when
    // numberValue is set. For other data the cell's numeric value is left as it was.
    if (data.isNumeric()) cell->setNumericValue(*data.numberValue);
}
