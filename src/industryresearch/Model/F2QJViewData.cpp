/*
 * Keeps a copy of one grid reply's "viewData" and answers questions about its rows and cells. The
 * constructor copies the JSON first and then makes a single pass that records where each row's
 * cells are and counts header rows, data rows and columns. Those records are pointers into the
 * kept copy, so the copy must not be changed or replaced afterwards. Cell lookups and property
 * reads give JsonCpp's shared null value for anything missing or of the wrong type, so they can be
 * chained without tests in between. The static readers need only a cell, and valuesOfCell must
 * agree with the three single reads.
 */
#include "src/industryresearch/Model/F2QJViewData.h"

#include <json/value.h>

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/foundation/Clock.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// The object test has to come first, because JsonCpp's find accepts only an object or null. The
// null value returned for a miss lives as long as the process, so the reference stays good.
const Json::Value& gridMember(const Json::Value& value, const char* name) {
    if (!value.isObject()) return Json::Value::nullSingleton();
    const Json::Value* found = value.find(name, name + std::strlen(name));
    return found ? *found : Json::Value::nullSingleton();
}

// The bounds are checked in 64 bits before the cast to the narrower unsigned index; otherwise -1
// would wrap to a huge index and 4294967296 would become 0.
const Json::Value& gridElement(const Json::Value& value, std::int64_t index) {
    if (!value.isArray() || index < 0 || index >= static_cast<std::int64_t>(value.size())) return Json::Value::nullSingleton();
    return value[static_cast<Json::ArrayIndex>(index)];
}

// A cell without a "type" property, or whose type is not a string, is not a heading and so makes
// its row a data row.
bool isHeadingCell(const Json::Value& cell) {
    const Json::Value& text = gridMember(F2QJViewData::getProperty("type", cell), "valueText");
    return text.isString() && std::strcmp(text.asCString(), "heading") == 0;
}

}  // namespace

std::shared_ptr<F2QJViewData> F2QJViewData::initWithJsonValue(const Json::Value& viewDataResponse) {
    return std::make_shared<F2QJViewData>(viewDataResponse);
}

// Without a "viewData" member the copy is the null value: no rows are found and the three counts
// stay 0.
F2QJViewData::F2QJViewData(const Json::Value& viewDataResponse)
    : json_(std::make_unique<Json::Value>(gridMember(viewDataResponse, "viewData"))) {
    calculateCachedValues();
}

F2QJViewData::~F2QJViewData() = default;

// Must run once only, from the constructor: it appends to rowCells_ and adds to the counters
// without clearing them.
void F2QJViewData::calculateCachedValues() {
    const platform::Date start = platform::Clock::now();
    const Json::Value& rows = gridMember(*json_, "rows");
    rows_ = rows.isArray() ? &rows : nullptr;
    if (rows_) {
        for (const Json::Value& row : *rows_) {
            const Json::Value& cells = gridMember(row, "cells");
            // A row without cells is recorded too, so that positions in rowCells_ stay equal to
            // row numbers in the reply.
            rowCells_.push_back(&cells);
            const bool hasCells = cells.isArray();
            // Each row overwrites the count, so the last row decides it: rows of 3, 5 and 4 cells
            // give 4.
            columns_ = hasCells ? static_cast<std::int32_t>(cells.size()) : 0;
            bool dataRow = false;
            if (hasCells)
                for (const Json::Value& cell : cells)
                    if (!isHeadingCell(cell)) {
                        dataRow = true;
                        break;
                    }
            // One cell that is not a heading is enough for a data row. Cells of types heading,
            // heading, security count as data; a row of headings alone, or with no cells, counts
            // as a header row.
            ++(dataRow ? dataRows_ : headerRows_);
        }
    }
    KXLOG_INFO(KXConsoleCategory::QJ_PERF, "Calc structure time: %f", start.timeIntervalSince(platform::Clock::now()));
}

// Row and column count from 0 over all reply rows, header rows included. A row recorded with the
// null value is handled by gridElement, which gives null for it.
const Json::Value& F2QJViewData::cellAtRow(std::int64_t row, std::int64_t column) const {
    if (!rows_) return Json::Value::nullSingleton();
    if (row < 0 || row >= static_cast<std::int64_t>(rowCells_.size())) return Json::Value::nullSingleton();
    return gridElement(*rowCells_[static_cast<std::size_t>(row)], column);
}

// Gives the whole entry, not its value; the caller picks "valueText" or "valueNumber" from it.
// Entries whose key is not a string are passed over.
const Json::Value& F2QJViewData::getProperty(const char* name, const Json::Value& cell) {
    const Json::Value& properties = gridMember(cell, "properties");
    if (!properties.isArray()) return Json::Value::nullSingleton();
    for (const Json::Value& entry : properties) {
        const Json::Value& key = gridMember(entry, "key");
        if (key.isString() && std::strcmp(key.asCString(), name) == 0) return entry;
    }
    return Json::Value::nullSingleton();
}

// A cell whose "text" is not a string gives an empty string, without even the indentation.
std::string F2QJViewData::stringValueForCell(const Json::Value& cell) {
    const Json::Value& text = gridMember(cell, "text");
    if (!text.isString()) return {};
    std::string value = text.asString();
    const Json::Value& indent = gridMember(getProperty("indent", cell), "valueNumber");
    if (indent.isNumeric()) {
        const double level = std::trunc(indent.asDouble());
        if (level >= 1) {
            // The level is limited while still a double, since converting a double too large for
            // size_t is undefined. A level of 2.7 gives 8 blanks, and 40 is cut to 16 and gives
            // 64.
            const auto blanks = static_cast<std::size_t>(std::min<double>(level, kMaxIndentLevel)) * 4;
            value.insert(0, blanks, ' ');
        }
    }
    return value;
}

std::optional<double> F2QJViewData::numberValueForCell(const Json::Value& cell) {
    // Only a JSON number counts; a string such as "12" gives no value.
    const Json::Value& number = gridMember(cell, "number");
    if (!number.isNumeric()) return std::nullopt;
    return number.asDouble();
}

namespace {

// Comparison is exact and case-sensitive. A missing type, one that is not a string, and an unknown
// word all fall back to the general type.
F2QJViewData::CellType cellTypeOfText(const Json::Value& text) {
    if (!text.isString()) return F2QJViewData::kCellTypeGeneral;
    const char* type = text.asCString();
    if (std::strcmp(type, "chg_up") == 0 || std::strcmp(type, "chg_down") == 0) return F2QJViewData::kCellTypeChange;
    if (std::strcmp(type, "heading") == 0) return F2QJViewData::kCellTypeHeading;
    if (std::strcmp(type, "security") == 0 || std::strcmp(type, "summary") == 0) return F2QJViewData::kCellTypeFirstColumn;
    return F2QJViewData::kCellTypeGeneral;
}

// Whether the member name [name, end) is exactly `wanted` (names may hold any bytes).
bool isName(const char* name, const char* end, std::string_view wanted) {
    // The lengths are compared before the bytes, so memcmp never reads past the shorter name, and
    // "key" does not match "keys".
    return name && static_cast<std::size_t>(end - name) == wanted.size() && std::memcmp(name, wanted.data(), wanted.size()) == 0;
}

// The members of a property entry a cell's values need, found in one walk of the entry.
struct PropertyEntry {
    const Json::Value* key = nullptr;
    const Json::Value* valueText = nullptr;
    const Json::Value* valueNumber = nullptr;
};

// The pointers refer into `entry` and are good only while it lives unchanged. A member that is
// absent, or an entry that is no object, leaves them null.
PropertyEntry propertyEntry(const Json::Value& entry) {
    PropertyEntry found;
    if (!entry.isObject()) return found;
    for (auto member = entry.begin(); member != entry.end(); ++member) {
        const char* end = nullptr;
        const char* name = member.memberName(&end);
        if (isName(name, end, "key"))
            found.key = &*member;
        else if (isName(name, end, "valueText"))
            found.valueText = &*member;
        else if (isName(name, end, "valueNumber"))
            found.valueNumber = &*member;
    }
    return found;
}

// Follows the same rule as stringValueForCell, and the two must change together: level 3 gives 12
// blanks, 0.9 and negative levels give none.
std::size_t indentBlanks(const Json::Value& level) {
    if (!level.isNumeric()) return 0;
    const double truncated = std::trunc(level.asDouble());
    // Written as a negated test so that a NaN, for which every comparison is false, also ends here
    // and never reaches the cast.
    if (!(truncated >= 1)) return 0;
    return static_cast<std::size_t>(std::min<double>(truncated, F2QJViewData::kMaxIndentLevel)) * 4;
}

}  // namespace

F2QJViewData::CellType F2QJViewData::typeValueForCell(const Json::Value& cell) {
    return cellTypeOfText(gridMember(getProperty("type", cell), "valueText"));
}

// Gives what stringValueForCell, numberValueForCell and typeValueForCell give for the same cell,
// so a change to any of them belongs here too.
F2QJViewData::CellValues F2QJViewData::valuesOfCell(const Json::Value& cell) {
    CellValues values;
    if (!cell.isObject()) return values;
    // A grid face asks this of every cell on every scroll step, so each object is walked once
    // rather than searched member by member: the searches' key comparisons were most of its time.
    const Json::Value* properties = nullptr;
    const Json::Value* text = nullptr;
    const Json::Value* number = nullptr;
    for (auto member = cell.begin(); member != cell.end(); ++member) {
        const char* end = nullptr;
        const char* name = member.memberName(&end);
        if (isName(name, end, "properties"))
            properties = &*member;
        else if (isName(name, end, "text"))
            text = &*member;
        else if (isName(name, end, "number"))
            number = &*member;
    }
    const Json::Value* type = nullptr;
    const Json::Value* indent = nullptr;
    if (properties && properties->isArray())
        for (const Json::Value& entry : *properties) {
            // The first entry of each name wins, so nothing later can alter the result once both
            // are found.
            if (type && indent) break;
            const PropertyEntry property = propertyEntry(entry);
            if (!property.key || !property.key->isString()) continue;
            const char* name = property.key->asCString();
            // A "type" entry without "valueText" is still marked as found, by pointing at the null
            // value. A later "type" entry is then ignored, just as getProperty stops at the first
            // match; "indent" works the same way.
            if (!type && std::strcmp(name, "type") == 0)
                type = property.valueText ? property.valueText : &Json::Value::nullSingleton();
            else if (!indent && std::strcmp(name, "indent") == 0)
                indent = property.valueNumber ? property.valueNumber : &Json::Value::nullSingleton();
        }
    values.type = type ? cellTypeOfText(*type) : kCellTypeGeneral;
    if (text && text->isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        // Reads the bytes in place without a temporary string. With one indentation level, "Sales"
        // reserves 4 + 5 = 9 bytes and is then built without growing again.
        text->getString(&begin, &end);
        const std::size_t blanks = indent ? indentBlanks(*indent) : 0;
        values.text.reserve(blanks + static_cast<std::size_t>(end - begin));
        values.text.append(blanks, ' ');
        values.text.append(begin, end);
    }
    if (number && number->isNumeric()) values.number = number->asDouble();
    return values;
}
