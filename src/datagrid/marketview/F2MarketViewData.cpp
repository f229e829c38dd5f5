/*
 * Turns a server reply describing a market grid into the rows, columns, spans and widths that a
 * grid view asks for. Construction does the parsing: processSection sorts each section into header
 * rows or data rows, then the column widths are taken from the widest cell of each column. The
 * lists hold raw pointers into the reply, which m_viewData keeps alive, and cell objects are built
 * anew on every request. Rows, paths, column types and widths must match in number; when they do
 * not, clearState leaves an empty grid.
 */
#include "src/datagrid/marketview/F2MarketViewData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "src/datagrid/cells/F2MarketDataGridCellWithPrePost.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridTunables.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/styles/UIColorF2DataGrid.h"
#include "src/foundation/logging/KXConsole.h"

using platform::Value;

namespace {

const Value::Array* arrayOf(const Value& value, std::string_view key) { return value[key].arrayPtr(); }

// A server number read as a count: NaN and negatives are 0, and it never exceeds `limit`.
// More data columns than one title could ever stand over on any screen.
constexpr std::uint32_t kLargestTitleSpan = 256;

std::uint32_t clampedCount(const Value& number, std::uint32_t limit) {
    const double v = number.doubleValue();
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(v > 0)) return 0;
    // The limit is compared while the value is still a double, because converting a double too
    // large for the integer type is undefined. Fractions are dropped: 3.7 gives 3.
    return v >= static_cast<double>(limit) ? limit : static_cast<std::uint32_t>(v);
}

// The "t" of the first property with that "y" in a property list {"i": [...]}; null without one.
const std::string* propText(const Value& props, std::string_view key) {
    const Value::Array* items = arrayOf(props, "i");
    if (items == nullptr) return nullptr;
    for (const Value& item : *items) {
        const std::string* y = item["y"].string();
        // The first entry with the key ends the search, even when its "t" is no string and the
        // result is null.
        if (y != nullptr && *y == key) return item["t"].string();
    }
    return nullptr;
}

std::shared_ptr<F2GridCellProperty> valueFromProperty(const Value& property, int depth) {
    auto out = F2GridCellProperty::create();
    // Nesting deeper than any grid uses is cut, so a hostile reply cannot exhaust the stack.
    if (const Value::Array* nested = arrayOf(property, "a"); nested && !nested->empty() && depth < 8) {
        std::vector<std::shared_ptr<F2GridCellProperty>> values;
        values.reserve(nested->size());
        // Each level adds 1 to depth; from depth 8 on a nested list is ignored, while the text and
        // number of that property are still read.
        for (const Value& entry : *nested) values.push_back(valueFromProperty(entry, depth + 1));
        out->arrayValue = std::move(values);
    }
    if (const std::string* t = property["t"].string()) out->stringValue = *t;
    // A number of 0 is treated as absent. F2ExtendedMarketViewData depends on this when it looks
    // for a "fixed" number.
    if (const Value& n = property["n"]; n.isNumber() && n.doubleValue() != 0) out->numberValue = n.doubleValue();
    return out;
}

bool pathIsTopGroup(const Value* path) {
    const Value::Array* elements = path ? path->arrayPtr() : nullptr;
    // A top-group path has exactly one element and that is not -1: [5] qualifies, [-1] and [5, 2]
    // do not.
    return elements != nullptr && elements->size() == 1 && (*elements)[0].intValue() != -1;
}

std::int32_t pathIndentDepth(const Value* path) {
    const Value::Array* elements = path ? path->arrayPtr() : nullptr;
    if (elements == nullptr || elements->size() < 2) return 0;
    // The indent is the number of ancestors, capped at 64: the path [5, 2, 1] gives 2.
    return static_cast<std::int32_t>(std::min<std::size_t>(elements->size() - 1, 64));
}

}  // namespace

F2MarketViewData::Maker F2MarketViewData::maker() {
    return [](std::shared_ptr<const Value> viewData, std::uint32_t rowLimit, std::uint32_t columnLimit, std::int32_t bars) {
        auto model = createWithViewData(std::move(viewData), rowLimit, columnLimit);
        model->setMaximumNewsHeatBars(bars);
        return model;
    };
}

std::shared_ptr<F2MarketViewData> F2MarketViewData::create(std::shared_ptr<const Value> response, std::uint32_t dataRowLimit,
                                                           std::uint32_t columnLimit) {
    std::shared_ptr<const Value> viewData;
    if (response) {
        // This shared pointer points at the inner value but shares ownership of the whole
        // response, so nothing is copied and the response lives as long as the model. Without a
        // "viewData" entry the model is empty.
        if (const Value* found = (*response)["viewDataResponse"].find("viewData")) viewData = std::shared_ptr<const Value>(response, found);
    }
    return createWithViewData(std::move(viewData), dataRowLimit, columnLimit);
}

std::shared_ptr<F2MarketViewData> F2MarketViewData::createWithViewData(std::shared_ptr<const Value> viewData,
                                                                       std::uint32_t dataRowLimit, std::uint32_t columnLimit) {
    return std::make_shared<F2MarketViewData>(std::move(viewData), dataRowLimit, columnLimit);
}

F2MarketViewData::F2MarketViewData(std::shared_ptr<const Value> viewData, std::uint32_t dataRowLimit, std::uint32_t columnLimit)
    : m_viewData(std::move(viewData)), m_dataRowLimit(dataRowLimit), m_columnLimit(columnLimit) {
    // The order matters: m_viewData and both limits have to be set before the build reads them.
    clearState();
    buildInternalRepresentation();
}

F2MarketViewData::~F2MarketViewData() = default;

// Empties all the lists together, so that after a failed build the grid reports no rows and no
// columns instead of a half-filled state.
void F2MarketViewData::clearState() {
    m_headerRowCellLists.clear();
    m_headerRowSpanLists.clear();
    m_dataRows.clear();
    m_dataRowPaths.clear();
    m_columnTypes.clear();
    m_columnWidths.clear();
    m_widestDataCellRowNumInColumns.clear();
}

void F2MarketViewData::buildInternalRepresentation() {
    if (!m_viewData) return;
    const Value::Array* sections = arrayOf(*m_viewData, "sections");
    if (sections == nullptr) return;
    // All sections are read before the spans are checked, since a title section may come ahead of
    // the data sections that give the number of columns.
    for (const Value& section : *sections) processSection(section);

    // The spans size the grid (their sum is its number of columns), so a garbled span far beyond
    // anything a screen can show reads as the grid's own width instead of sizing millions of
    // columns; under a column limit a span that reaches over the columns cut away stops at the
    // kept ones. A span of 0 stays 0: titles whose spans add up to 0 leave the grid its columns.
    const std::uint32_t widest = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(m_columnTypes.size()));
    // With 12 columns and no column limit, a span of 200 stays, while one of 5000 becomes 12. With
    // a limit that keeps 5 columns, a span of 8 becomes 5.
    const std::uint32_t hostile = m_columnLimit != 0 ? widest : std::max(widest, kLargestTitleSpan);
    for (auto& spans : m_headerRowSpanLists) {
        for (std::uint32_t& span : spans) {
            if (span > hostile) span = widest;
        }
    }

    // Empty when the server gave no usable hints or a limit is set; the widest cells then have to
    // be found by measuring each text, which costs much more.
    if (m_widestDataCellRowNumInColumns.empty()) {
        if (m_dataRowLimit == 0 && m_columnLimit == 0) {
            KXLOG_WARN(KXConsoleCategory::LOG, "F2MarketViewData width calculation optimisation is not being used");
        }
        // A failed measurement leaves the list empty, so the comparison below drops the whole grid
        // if it has columns.
        if (!generateWidestCellsInfo()) m_widestDataCellRowNumInColumns.clear();
    }
    // Catches hints given for only some columns and rows without a path. Both lists are read by
    // plain index later, so one missing entry would shift all those after it. A reply without data
    // rows loses its header rows as well.
    if (m_widestDataCellRowNumInColumns.size() != m_columnTypes.size() || m_dataRowPaths.size() != m_dataRows.size() ||
        m_dataRows.empty()) {
        clearState();
        return;
    }
    calculateColumnWidths();
    if (m_columnWidths.size() != m_columnTypes.size()) clearState();
}

// Reads one section in two passes, columns first and rows second, because the kind of section,
// decided by its columns, determines what its rows become.
void F2MarketViewData::processSection(const Value& section) {
    const Value::Array* columns = arrayOf(section, "columns");
    if (columns == nullptr) return;
    std::size_t columnsToProcess = columns->size();
    // A column limit of 0 means no limit, and so does a row limit of 0.
    if (m_columnLimit != 0 && m_columnLimit < columnsToProcess) columnsToProcess = m_columnLimit;
    // A hint names a row of the uncut section, and with a limit that row may be gone, so hints
    // count only when nothing is cut.
    const bool hints = m_dataRowLimit == 0 && m_columnLimit == 0;

    // One title column makes the whole section a header section: its other columns give no column
    // types, which come from data sections alone.
    bool isHeaderSection = false;
    // Looks at all columns, not only those within the limit, so a TITLE beyond the cut still makes
    // this a header section. The scan ends at the first column without a type.
    for (const Value& column : *columns) {
        const std::string* type = column["type"].string();
        if (type == nullptr) break;
        if (*type == "TITLE") {
            isHeaderSection = true;
            break;
        }
    }
    std::vector<std::uint32_t> spans;
    for (std::size_t c = 0; c < columnsToProcess; ++c) {
        const Value& column = (*columns)[c];
        const std::string* type = column["type"].string();
        // A column without a type ends the list; the ones after it are not read.
        if (type == nullptr) break;
        if (isHeaderSection) {
            // Other columns in a header section add neither a span nor a type.
            if (*type != "TITLE") continue;
            const Value* span = column.find("span");
            // Clamped to the grid's width once every section is read.
            spans.push_back(span ? clampedCount(*span, std::numeric_limits<std::uint32_t>::max()) : 1);
        } else {
            // The position in m_columnTypes is the column index used for cells, widths and hints,
            // so each column read has to add exactly one entry.
            m_columnTypes.push_back(toGridCellDataTypeFromString(*type));
            if (const Value* widest = column.find("widestCell"); hints && widest && widest->isNumber()) {
                m_widestDataCellRowNumInColumns.push_back(clampedCount(*widest, std::numeric_limits<std::int32_t>::max()));
            }
        }
    }
    // Added before the rows are read, as the first header row uses this entry.
    if (isHeaderSection) m_headerRowSpanLists.push_back(spans);

    const Value::Array* rows = arrayOf(section, "rows");
    if (rows == nullptr) return;
    if (isHeaderSection) {
        bool first = true;
        for (const Value& row : *rows) {
            const Value::Array* cells = arrayOf(row, "cells");
            // A header row without cells ends the reading of this section's header rows.
            if (cells == nullptr) break;
            std::vector<const Value*> kept;
            const std::size_t count = std::min(cells->size(), columnsToProcess);
            kept.reserve(count);
            // Stores the address inside the reply; m_viewData must therefore not be replaced while
            // the lists are in use.
            for (std::size_t i = 0; i < count; ++i) kept.push_back(&(*cells)[i]);
            m_headerRowCellLists.push_back(std::move(kept));
            // Every further header row repeats the spans of the section, because
            // dataColumnRangeForHeaderRow looks up spans and cells with the same row index.
            if (!first) m_headerRowSpanLists.push_back(m_headerRowSpanLists.back());
            first = false;
        }
        return;
    }
    std::size_t take = rows->size();
    // The limit applies to each section by itself: with a limit of 10, two sections of 8 rows give
    // 16 rows.
    if (m_dataRowLimit != 0 && m_dataRowLimit < take) take = m_dataRowLimit;
    m_dataRows.reserve(m_dataRows.size() + take);
    m_dataRowPaths.reserve(m_dataRowPaths.size() + take);
    for (std::size_t r = 0; r < take; ++r) {
        const Value& row = (*rows)[r];
        // A row without a path adds nothing here, which makes the two lists differ in length and
        // lets buildInternalRepresentation reject the grid.
        if (const Value* path = row.find("path")) m_dataRowPaths.push_back(path);
        m_dataRows.push_back(&row);
    }
}

// Finds, for each column, the row with the widest text. It fills a local list and stores it only
// at the end, so a failure leaves the member as it was.
bool F2MarketViewData::generateWidestCellsInfo() {
    const F2GridMode mode = F2GridUI::currentMode();
    const platform::ui::Font firstFont = F2GridUI::fontFirstColumnCellForMode(mode);
    const platform::ui::Font generalFont = F2GridUI::fontGeneralCellForMode(mode);
    constexpr std::string_view kBlanks = "        ";  // a cell without text measures as eight blanks
    std::vector<std::int64_t> widest;
    widest.reserve(m_columnTypes.size());
    for (std::size_t c = 0; c < m_columnTypes.size(); ++c) {
        const platform::ui::Font& font = c == 0 ? firstFont : generalFont;
        // Starts below any width, so that the first row wins even with a width of 0; on equal
        // widths the earlier row stays.
        double best = -1;
        std::int64_t bestRow = 0;
        for (std::size_t r = 0; r < m_dataRows.size(); ++r) {
            const Value::Array* cells = arrayOf(*m_dataRows[r], "cells");
            // Every row needs a cell for every column; one short row makes the whole measurement
            // fail.
            if (cells == nullptr || cells->size() <= c) return false;
            const std::string* text = (*cells)[c]["t"].string();
            // Only the text is measured here, to choose a row. The width that is used comes later
            // from cellDataForRow, which takes the cell's own font and "post_text" into account.
            const double width = F2GridUI::sizeWithFont(font, text ? *text : std::string(kBlanks)).width;
            if (width > best) {
                best = width;
                bestRow = static_cast<std::int64_t>(r);
            }
        }
        widest.push_back(bestRow);
    }
    m_widestDataCellRowNumInColumns = std::move(widest);
    return true;
}

// Builds and measures the widest cell of each column and takes its width. The caller must have
// checked that m_widestDataCellRowNumInColumns has one entry per column type.
void F2MarketViewData::calculateColumnWidths() {
    m_columnWidths.clear();
    m_columnWidths.reserve(m_columnTypes.size());
    for (std::size_t c = 0; c < m_columnTypes.size(); ++c) {
        const std::int64_t row = m_widestDataCellRowNumInColumns[c];
        // Limited before the conversion to int. A hint naming a row that does not exist makes
        // cellDataForRow return its placeholder, and the column gets the width of "ERROR!".
        const int rowIndex = row > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(row);
        m_columnWidths.push_back(cellDataForRow(rowIndex, static_cast<int>(c))->rawSize.width);
    }
}

int F2MarketViewData::headerRows() { return static_cast<int>(m_headerRowCellLists.size()); }

int F2MarketViewData::headerColumns() {
    // The last header row counts, as it is the one directly above the data.
    return m_headerRowCellLists.empty() ? 0 : static_cast<int>(m_headerRowCellLists.back().size());
}

int F2MarketViewData::dataRows() { return static_cast<int>(m_dataRows.size()); }

int F2MarketViewData::dataColumns() {
    if (!m_headerRowCellLists.empty() && !m_headerRowSpanLists.empty()) {
        std::uint64_t sum = 0;
        // The titles of the last header row set the number of columns: spans of 1, 2 and 1 give 4.
        // The sum is 64 bits wide so that many large spans cannot wrap it.
        for (std::uint32_t span : m_headerRowSpanLists.back()) sum += span;
        if (sum != 0) return static_cast<int>(std::min<std::uint64_t>(sum, std::numeric_limits<int>::max()));
    }
    // Used when there are no titles or their spans add up to 0.
    return static_cast<int>(m_columnWidths.size());
}

float F2MarketViewData::widthForColumn(unsigned column) {
    // dataColumns may count more columns than were measured when the spans add up to more; those
    // have a width of 0.
    return column < m_columnWidths.size() ? static_cast<float>(m_columnWidths[column]) : 0.0f;
}

std::shared_ptr<F2GridCellData> F2MarketViewData::dataForHeaderCellAtRow(int row, int column) { return headerDataForRow(row, column); }

std::shared_ptr<F2GridCellData> F2MarketViewData::dataForDataCellAtRow(int row, int column) { return cellDataForRow(row, column); }

unsigned F2MarketViewData::columnsForHeaderRow(unsigned headerRow) {
    return headerRow < m_headerRowCellLists.size() ? static_cast<unsigned>(m_headerRowCellLists[headerRow].size()) : 0;
}

F2GridColumnRange F2MarketViewData::dataColumnRangeForHeaderRow(unsigned headerRow, unsigned column) {
    F2GridColumnRange range;
    // An unknown header row or column gets the default range.
    if (headerRow >= m_headerRowSpanLists.size() || headerRow >= m_headerRowCellLists.size()) return range;
    const auto& spans = m_headerRowSpanLists[headerRow];
    if (column >= spans.size() || column >= m_headerRowCellLists[headerRow].size()) return range;
    std::size_t location = 0;
    // The start is the sum of the spans to the left, where a span of 0 counts as 1 so that each
    // title covers something. For spans 2, 0 and 3, column 2 starts at 3 and is 3 long.
    for (unsigned i = 0; i < column; ++i) location += std::max<std::uint32_t>(spans[i], 1);
    range.location = location;
    range.length = std::max<std::uint32_t>(spans[column], 1);
    return range;
}

std::vector<std::int64_t> F2MarketViewData::rowPath(int row) const {
    std::vector<std::int64_t> out;
    if (row < 0 || static_cast<std::size_t>(row) >= m_dataRowPaths.size()) return out;
    // A path that is not an array reads as empty, and an unknown row also gives an empty path.
    if (const Value::Array* elements = m_dataRowPaths[row]->arrayPtr()) {
        out.reserve(elements->size());
        for (const Value& e : *elements) out.push_back(e.intValue());
    }
    return out;
}

std::optional<std::vector<std::size_t>> F2MarketViewData::rowPathForDataRow(int row) {
    std::vector<std::size_t> out;
    // The result is always set; a row without a usable path gives an empty list, not nullopt.
    for (std::int64_t e : rowPath(row)) out.push_back(static_cast<std::size_t>(e));
    return out;
}

std::shared_ptr<platform::ui::Image> F2MarketViewData::imageForImageCellWithText(const std::string& text) {
    return imageForMarketDataGridCellWithText(text);
}

// Never returns null: an unknown row or column gives a text cell reading "ERROR!", so callers can
// use the result directly. This differs from headerDataForRow.
std::shared_ptr<F2GridCellData> F2MarketViewData::cellDataForRow(int row, int column, bool measure) const {
    // Made once and never destroyed: reply threads build cells too, also while the process exits.
    static const Value* const kPlaceholder = new Value(Value::dictionary({{"t", "ERROR!"}, {"n", 0}}));
    const Value* cell = kPlaceholder;
    const Value* path = nullptr;
    std::int32_t type = F2GridCellDataTypeText;
    const std::string* rowParseKey = nullptr;
    if (row >= 0 && static_cast<std::size_t>(row) < m_dataRows.size()) {
        const Value& jsonRow = *m_dataRows[row];
        // Set before the column is checked, so a placeholder in an existing row still gets that
        // row's indent and top-group flag.
        if (static_cast<std::size_t>(row) < m_dataRowPaths.size()) path = m_dataRowPaths[row];
        const Value::Array* cells = arrayOf(jsonRow, "cells");
        if (column >= 0 && cells && static_cast<std::size_t>(column) < cells->size() &&
            static_cast<std::size_t>(column) < m_columnTypes.size()) {
            cell = &(*cells)[column];
            type = m_columnTypes[column];
            // The row's own key is only looked up for a real cell; it belongs to the row, not to
            // the cell.
            rowParseKey = propText(jsonRow["props"], "parsekey");
        }
    }
    auto data = makeGridCellDataFromJsonModel(cell, path, type, measure);
    // Applied after the cell is built, so the key of the row wins over a "parsekey" among the
    // cell's properties.
    if (rowParseKey != nullptr) data->parseKey = *rowParseKey;
    return data;
}

std::shared_ptr<F2GridCellData> F2MarketViewData::headerDataForRow(int row, int column) const {
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= m_headerRowCellLists.size()) return nullptr;
    const auto& cells = m_headerRowCellLists[row];
    // Header rows can differ in length, so the column is checked against this row. Callers have to
    // expect null here.
    if (static_cast<std::size_t>(column) >= cells.size()) return nullptr;
    // Titles have no path, so they get no indent and are never in a top group.
    return makeGridCellDataFromJsonModel(cells[column], nullptr, F2GridCellDataTypeTitle);
}

// Fills a cell in two stages: first the values, properties and path fields, then, if measure is
// set, the font and size. The second stage depends on the type, top-group flag and properties from
// the first.
std::shared_ptr<F2GridCellData> F2MarketViewData::makeGridCellDataFromJsonModel(const Value* cell, const Value* path,
                                                                               std::int32_t type, bool measure) const {
    auto data = F2GridCellData::create();
    if (const std::string* t = (*cell)["t"].string()) data->stringValue = *t;
    // Unlike in properties, a 0 is kept here, since it is a real value to show and sort by.
    if (const Value& n = (*cell)["n"]; n.isNumber()) data->numberValue = n.doubleValue();
    data->type = type;
    if (const Value* p = cell->find("p"); p && !p->isNull()) {
        F2GridCellProperties properties;
        if (const Value::Array* items = arrayOf(*p, "i")) {
            for (const Value& item : *items) {
                const std::string* key = item["y"].string();
                // Properties without a name are skipped, the rest of the list is still read.
                if (key == nullptr) continue;
                const std::string* text = item["t"].string();
                // The keys "fg_color", "parsekey" and "span" fill fields of the cell and do not
                // appear in its properties. "color" does, but as a converted color instead of a
                // property object.
                if (*key == "fg_color") {
                    if (text) data->colorOverride = UIColorF2DataGrid::toColorFromDataGridColorString(*text);
                } else if (*key == "parsekey") {
                    if (text) data->parseKey = *text;
                } else if (*key == "color") {
                    if (text) properties.insert_or_assign("color", UIColorF2DataGrid::toColorFromDataGridColorString(*text));
                } else if (*key == "span") {
                    // A span never reaches past the grid's columns.
                    data->span = clampedCount(item["n"], static_cast<std::uint32_t>(std::max<std::size_t>(1, m_columnTypes.size())));
                } else {
                    // When a key appears twice, the later entry replaces the earlier one.
                    properties.insert_or_assign(*key, valueFromProperty(item, 0));
                }
            }
        }
        data->properties = std::move(properties);
    }
    data->indentDepth = pathIndentDepth(path);
    data->isInTopGroup = pathIsTopGroup(path);
    // Callers that only need values stop here, before the font lookup and text measuring; font and
    // rawSize have not been set.
    if (!measure) return data;
    const F2GridMode mode = F2GridUI::currentMode();
    data->font = F2GridUI::fontForGridCellDataType(type, data->isInTopGroup, type == F2GridCellDataTypeTextMultiline, mode);

    // A copy, because the text added below is for measuring only and must not end up in
    // stringValue.
    std::optional<std::string> text = data->stringValue;
    double extraWidth = 0;
    if (auto post = data->cellPropertyForKey("post_text"); post && post->stringValue && !post->stringValue->empty()) {
        text = text.value_or("") + *post->stringValue;
        // The gap ahead of the second text is not part of the measured string, so it is added to
        // the width afterwards.
        extraWidth = F2MarketDataGridCellWithPrePost::postTextLeftPadding();
    }
    data->rawSize = rawSizeForCellDataType(type, *data->font, text);
    data->rawSize.width += extraWidth;
    return data;
}

platform::ui::Size F2MarketViewData::rawSizeForCellDataType(std::int32_t type, const platform::ui::Font& font,
                                                            const std::optional<std::string>& text) {
    // This cell is drawn at a fixed size, whatever its text or font.
    if (type == F2GridCellDataTypeHiLoLine) return platform::ui::Size{kF2GridTunableHiLoLineWidth, kF2GridTunableDataRowHeght};
    if (type == F2GridCellDataTypeImage) {
        // The text names the picture. If none is found, the size is that of the text itself.
        if (auto image = imageForMarketDataGridCellWithText(text.value_or(""))) return image->size();
        return F2GridUI::sizeWithFont(font, text);
    }
    if (type == F2GridCellDataTypeTextMultiline) return F2GridUI::sizeMultilineWithFont(font, text);
    return F2GridUI::sizeWithFont(font, text);
}

// The same rule as pathIsTopGroup, for a path already converted to numbers; the two have to change
// together.
bool F2MarketViewData::isTopGroupRow(const std::vector<std::int64_t>& path) { return path.size() == 1 && path[0] != -1; }

// Matches the exact, case-sensitive name. Several names share a code, so "SPARKLINE" becomes a
// text cell and "CHANGE_BAR" a change cell, and an unknown name falls back to the default type.
std::int32_t F2MarketViewData::toGridCellDataTypeFromString(std::string_view name) {
    static constexpr std::pair<std::string_view, std::int32_t> kTypes[] = {
        {"TITLE", F2GridCellDataTypeTitle},          {"DEFAULT", F2GridCellDataTypeDefault},
        {"TEXT", F2GridCellDataTypeText},            {"SPARKLINE", F2GridCellDataTypeText},
        {"TEXT_MULTILINE", F2GridCellDataTypeTextMultiline}, {"HEADER", F2GridCellDataTypeHeader},
        {"TIME", F2GridCellDataTypeTime},            {"CHANGE", F2GridCellDataTypeChange},
        {"CHANGE_BAR", F2GridCellDataTypeChange},    {"CHANGE_INV", F2GridCellDataTypeChangeInverse},
        {"IMAGE", F2GridCellDataTypeImage},          {"HILO_LINE", F2GridCellDataTypeHiLoLine},
        {"TEXT_BAR", F2GridCellDataTypeTextBar}};
    for (const auto& [typeName, code] : kTypes) {
        if (typeName == name) return code;
    }
    return F2GridCellDataTypeDefault;
}

// Maps a cell text to the file name of its picture, or to nullopt if it has none. Texts must match
// in full and in case.
std::optional<std::string> F2MarketViewData::imageNameForMarketDataGridCellWithText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto numbered = [&](std::string_view prefix, std::string_view stem) -> std::optional<std::string> {
        // Exactly one character may follow the prefix, so "CMI_12" has no picture.
        if (text.size() != prefix.size() + 1 || !text.starts_with(prefix)) return std::nullopt;
        const char digit = text.back();
        // The two ends of the scale have names instead of digits: "NEWS_HEAT_3" gives
        // "global_News_heat_icon_3.png", "CMI_0" gives "CMI_icon_empty.png" and "CMI_5" gives
        // "CMI_icon_full.png".
        if (digit == '0') return std::string(stem) + "empty" + ".png";
        if (digit >= '1' && digit <= '4') return std::string(stem) + digit + ".png";
        if (digit == '5') return std::string(stem) + "full" + ".png";
        return std::nullopt;
    };
    if (auto name = numbered("NEWS_HEAT_", "global_News_heat_icon_")) return name;
    if (auto name = numbered("CMI_", "CMI_icon_")) return name;
    // The prefix has 7 characters, so the size of 8 leaves one letter or digit at index 7. The
    // size is tested first, which keeps that index in range.
    if (text.size() == 8 && text.starts_with("RATING_") && std::isalnum(static_cast<unsigned char>(text[7]))) {
        std::string lower(text);
        // The whole text becomes lower case, prefix included: "RATING_B" gives "anr_rating_b.png".
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return "anr_" + lower + ".png";
    }
    if (text == "anr_info") return "anr_info.png";
    if (text == "ANR_ACTION_NEW") return "ic_table_diamond.png";
    if (text == "ANR_ACTION_UP") return "ic_table_up_arrow.png";
    if (text == "ANR_ACTION_DOWN") return "ic_table_down_arrow.png";
    return std::nullopt;
}

std::shared_ptr<platform::ui::Image> F2MarketViewData::imageForMarketDataGridCellWithText(std::string_view text) {
    auto name = imageNameForMarketDataGridCellWithText(text);
    // A text without a picture name gives null without asking for an image; rawSizeForCellDataType
    // then measures the text.
    if (!name) return nullptr;
    return platform::ui::Image::named(*name);
}
