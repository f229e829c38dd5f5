/*
 * Decides which of two table rows goes first. The call operator takes each row's cell at the sort
 * column, settles missing cells and passes the pair to less, which compares the kinds, then
 * whether the values can be read, then the values themselves. Direction comes in only at that last
 * step, so unreadable values keep their place in both directions. Dates and times are parsed from
 * the display text anew for each comparison, against the day fixed in the constructor.
 */
#include "src/datagrid/datasources/RowComparator.h"

#include <cmath>
#include <cstring>

#include "platform/foundation/Date.h"
#include "platform/text/Calendar.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"

namespace {

// The numbers are the sort rank: less compares kinds with <, so renumbering them would reorder
// mixed columns.
enum class CellKind { Numeric = 0, Moment = 1, Text = 2 };

CellKind cellKind(Column::Type type) {
    switch (type) {
        case Column::REAL:
        case Column::INT:
        case Column::PRICE:
        case Column::CHANGE:
        case Column::NEGATIVE_CHANGE:
            return CellKind::Numeric;
        case Column::DATE:
        case Column::TIME:
            return CellKind::Moment;
        default:
            return CellKind::Text;
    }
}

// Two decimal digits at `at`, or -1.
int twoDigits(const std::string& text, std::size_t at) {
    if (at + 2 > text.size()) return -1;
    const char high = text[at];
    const char low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
    return (high - '0') * 10 + (low - '0');
}

// "dd<separator>dd<separator>dd" exactly.
bool threeFields(const std::string& text, char separator, int fields[3]) {
    if (text.size() != 8 || text[2] != separator || text[5] != separator) return false;
    for (int i = 0; i < 3; ++i) {
        fields[i] = twoDigits(text, static_cast<std::size_t>(i) * 3);
        if (fields[i] < 0) return false;
    }
    return true;
}

bool isNotANumber(double value) { return std::isnan(value); }

}  // namespace

// The day is read once, so one comparator gives a text the same moment throughout; reading the
// clock per comparison could make the order contradict itself when a sort runs past midnight.
RowComparator::RowComparator(GridSortOptions options) : options_(options) {
    const platform::Date today = platform::text::Calendar::startOfDay(platform::Date::now());
    dayStart_ = today.secondsSince1970;
    thisYear_ = platform::text::Calendar::components(today).year;
}

bool RowComparator::operator()(const std::shared_ptr<Row>& a, const std::shared_ptr<Row>& b) const {
    const auto cellOf = [this](const std::shared_ptr<Row>& row) -> const DataCell* {
        if (!row || options_.sortColumn < 0 || options_.sortColumn >= row->dataCellCount()) return nullptr;
        return row->dataCellAt(options_.sortColumn).get();
    };
    const DataCell* x = cellOf(a);
    const DataCell* y = cellOf(b);
    // When both cells are missing this is false either way round, which makes the two rows
    // equivalent, as a standard sort requires.
    if (!x || !y) return x && !y;  // rows without the cell go last
    const bool descending =
        options_.sortType == GridSortTypeRelativeDescending || options_.sortType == GridSortTypeAbsoluteDescending;
    return less(*x, *y, descending);
}

bool RowComparator::compareCells(const std::shared_ptr<DataCell>& x, const std::shared_ptr<DataCell>& y) const {
    if (!x || !y) return x && !y;
    return less(*x, *y, false);
}

bool RowComparator::less(const DataCell& x, const DataCell& y, bool descending) const {
    const CellKind kx = cellKind(x.type());
    const CellKind ky = cellKind(y.type());
    if (kx != ky) return kx < ky;
    // Descending swaps the operands instead of negating the result: equal values still give false
    // both ways, whereas a negated < would give true both ways and break the strict ordering.
    const DataCell& first = descending ? y : x;
    const DataCell& second = descending ? x : y;
    switch (kx) {
        case CellKind::Numeric: {
            const bool nanX = isNotANumber(x.numericValue());
            const bool nanY = isNotANumber(y.numericValue());
            // Settled on x and y before the swapped pair is used, so NaN stays last when
            // descending too.
            if (nanX || nanY) return !nanX && nanY;
            const bool absolute = options_.sortType == GridSortTypeAbsoluteAscending ||
                                  options_.sortType == GridSortTypeAbsoluteDescending;
            return compareNumeric(first, second, absolute);
        }
        case CellKind::Moment: {
            const auto momentX = parseMoment(x.displayString());
            const auto momentY = parseMoment(y.displayString());
            if (!momentX || !momentY) {
                if (momentX || momentY) return momentX.has_value();
                return compareString(first, second);
            }
            // Ascending puts the later moment first: 10:00:00 goes before 09:00:00, and a time of
            // today before yesterday's date. Descending turns this round.
            return descending ? *momentX < *momentY : *momentX > *momentY;
        }
        case CellKind::Text:
            return compareString(first, second);
    }
    return false;
}

bool RowComparator::compareNumeric(const DataCell& x, const DataCell& y, bool absolute) {
    double a = x.numericValue();
    double b = y.numericValue();
    if (isNotANumber(a) || isNotANumber(b)) return !isNotANumber(a) && isNotANumber(b);
    // With magnitudes, -5 and 3 compare as 5 and 3, so 3 goes first, and -3 and 3 are equivalent.
    if (absolute) {
        a = std::fabs(a);
        b = std::fabs(b);
    }
    return a < b;
}

bool RowComparator::compareString(const DataCell& x, const DataCell& y) {
    const std::string& a = x.displayString();
    const std::string& b = y.displayString();
    const std::size_t shorter = a.size() < b.size() ? a.size() : b.size();
    const int order = shorter == 0 ? 0 : std::memcmp(a.data(), b.data(), shorter);  // memcmp compares unsigned bytes
    if (order != 0) return order < 0;
    // Reached when the shared bytes agree: "AB" goes before "ABC", and equal texts give false.
    return a.size() < b.size();
}

bool RowComparator::compareTimeString(const DataCell& x, const DataCell& y) const {
    const auto momentX = parseMoment(x.displayString());
    const auto momentY = parseMoment(y.displayString());
    if (!momentX || !momentY) return momentX && !momentY;
    return *momentX > *momentY;
}

std::optional<double> RowComparator::parseMoment(const std::string& text) const {
    int fields[3];
    if (threeFields(text, ':', fields)) {
        if (fields[0] < 24 && fields[1] < 60 && fields[2] < 60) {
            // 09:30:15 gives dayStart_ + 32400 + 1800 + 15. Times thus lie on the same scale as
            // dates and can be compared with them.
            return dayStart_ + fields[0] * 3600.0 + fields[1] * 60.0 + fields[2];
        }
        return std::nullopt;
    }
    if (threeFields(text, '/', fields)) {
        const int month = fields[0];
        const int day = fields[1];
        if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
        // Two-digit years fall within the 80 years before and the 20 after today.
        int year = thisYear_ / 100 * 100 + fields[2];
        // If this year is 2024, "44" gives 2044 and stays, while "45" gives 2045, is past the
        // limit and becomes 1945. If it is 2085, "05" gives 2005, which is 80 years back, and
        // becomes 2105.
        if (year > thisYear_ + 20) year -= 100;
        else if (year <= thisYear_ - 80) year += 100;
        platform::text::DateComponents date;
        date.year = year;
        date.month = month;
        date.day = day;
        const platform::Date moment = platform::text::Calendar::date(date);
        const auto back = platform::text::Calendar::components(moment);
        // The range check above lets day 31 through for each month, so the date is read back to
        // catch days the month lacks.
        if (back.month != month || back.day != day) return std::nullopt;  // 02/30 and the like
        return moment.secondsSince1970;
    }
    return std::nullopt;
}
