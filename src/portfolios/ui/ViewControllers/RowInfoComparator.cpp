/*
 * Decides which of two row entries goes first, using the cell each row has at the sort column. The
 * type of the first entry's cell picks numeric or text comparison for both, and the sort type then
 * picks the direction.
 */
#include "src/portfolios/ui/ViewControllers/RowInfoComparator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/markets/Monitors/HeadingCellInfo.h"

namespace {

// Gives "abc" before "abd" by the first differing byte, and "abc" before "abcd" by length.
int compareDisplayTexts(const std::string& a, const std::string& b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    const int bytes = shorter == 0 ? 0 : std::memcmp(a.data(), b.data(), shorter);
    if (bytes != 0) return bytes;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

bool RowInfoComparator::operator()(const RowInfo& a, const RowInfo& b) const {
    if (a.kind != 0) return true;
    if (b.kind != 0) return false;
    // Each row is checked against its own cell count, since dataCellAt needs a valid index in
    // both.
    if (!a.row || !b.row || options_.sortColumn < 0 || options_.sortColumn >= a.row->dataCellCount() ||
        options_.sortColumn >= b.row->dataCellCount())
        return false;
    const auto& x = a.row->dataCellAt(options_.sortColumn);
    const auto& y = b.row->dataCellAt(options_.sortColumn);
    switch (x->type()) {
    case Column::REAL:
    case Column::INT:
    case Column::PRICE:
    case Column::DATE:
    case Column::TIME:
    case Column::CHANGE: {
        const double p = x->numericValue(), q = y->numericValue();
        switch (options_.sortType) {
        case 0: return p < q;
        case 1: return p > q;
        // With -5 and 3, absolute values put 3 first, whereas type 0 puts -5 first.
        case 2: return std::fabs(p) < std::fabs(q);
        case 3: return std::fabs(p) > std::fabs(q);
        default: return false;
        }
    }
    default: {
        const int order = compareDisplayTexts(x->displayString(), y->displayString());
        // Text has no absolute value, so types 2 and 3 sort like 0 and 1.
        switch (options_.sortType) {
        case 0:
        case 2: return order < 0;
        case 1:
        case 3: return order > 0;
        default: return false;
        }
    }
    }
}
