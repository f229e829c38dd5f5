/*
 * Turns two fixed tables of names and codes into the filters of a filings search. Each table is
 * expanded once into a shared list of items, and a filter found by name, index or type takes a
 * copy of its row's item. A date filter's type is its row index, while its start date is worked
 * out from the code of its item.
 */
#include "src/company/Model/F2CFFilters.h"

#include <array>

#include "platform/text/Calendar.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

struct Row {
    const char* name;
    const char* code;
};

// The row index is the filter ID. Adding a row without raising kCount fails to compile; raising
// kCount alone leaves a last row of null pointers.
constexpr std::array<Row, F2CFFormFilter::kCount> kFormRows{{
    {"10K/Q", "10K_Q"},
    {"8K", "8K"},
    {"Annual Report", "ANNUAL_REPORT"},
    {"Prospectus", "PROSPECTUS"},
    {"Company Presentations", "COMPANY_PRESENTATIONS"},
    {"Term Sheet", "TERM_SHEET"},
    {"Proxy Statement/Voting", "PROXY_STATEMENT"},
}};

// Each code must be the digit of its row index, which is also the Type value: startDateFromEndDate
// reads the code while filterType_ holds the index.
constexpr std::array<Row, F2CFDateFilter::kCount> kDateRows{{
    {"All Dates", "0"},
    {"Past 5 Years", "1"},
    {"Past Year", "2"},
    {"Past Month", "3"},
    {"Past Week", "4"},
    {"Today", "5"},
}};

template <std::size_t N>
std::vector<std::shared_ptr<F2ListItem>> itemsOf(const std::array<Row, N>& rows) {
    std::vector<std::shared_ptr<F2ListItem>> items;
    for (const auto& row : rows) items.push_back(F2ListItem::itemWithName(row.name, row.code));
    return items;
}

template <std::size_t N>
std::vector<std::string> namesOf(const std::array<Row, N>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.emplace_back(row.name);
    return names;
}

}  // namespace

std::vector<std::string> F2CFFormFilter::arrayOfAllFilters() { return namesOf(kFormRows); }

const std::vector<std::shared_ptr<F2ListItem>>& F2CFFormFilter::arrayOfAllFiltersAsF2ListItems() {
    // Made on first use and kept for the process (never destroyed, so no worker meets it gone).
    static const auto* items = new std::vector<std::shared_ptr<F2ListItem>>(itemsOf(kFormRows));
    return *items;
}

std::optional<F2CFFormFilter> F2CFFormFilter::cfFormFilterForFilterName(const std::string& name) {
    for (std::size_t i = 0; i < kFormRows.size(); ++i)
        if (name == kFormRows[i].name) return cfFormFilterForFilterID(i);
    return std::nullopt;
}

std::optional<F2CFFormFilter> F2CFFormFilter::cfFormFilterForFilterID(std::size_t index) {
    if (index >= kCount) return std::nullopt;
    // The filter gets a copy, not the item that the shared list hands to every caller.
    return F2CFFormFilter(arrayOfAllFiltersAsF2ListItems()[index]->copy());
}

// A null item, or an item without a code, gives empty text.
std::string F2CFFormFilter::code() const { return listItem_ ? listItem_->code().value_or("") : ""; }
std::string F2CFFormFilter::name() const { return listItem_ ? listItem_->name().value_or("") : ""; }

std::vector<std::string> F2CFDateFilter::arrayOfAllFilters() { return namesOf(kDateRows); }

const std::vector<std::shared_ptr<F2ListItem>>& F2CFDateFilter::arrayOfAllFiltersAsF2ListItems() {
    static const auto* items = new std::vector<std::shared_ptr<F2ListItem>>(itemsOf(kDateRows));
    return *items;
}

std::optional<F2CFDateFilter> F2CFDateFilter::cfDateFilterFromListItem(const std::shared_ptr<F2ListItem>& item) {
    if (!item) return std::nullopt;
    const auto& items = arrayOfAllFiltersAsF2ListItems();
    // The index of the first equal item becomes the type, so an item equal to the "Past Month" row
    // gives 3.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (*items[i] == *item) return F2CFDateFilter(static_cast<std::int32_t>(i));
    return std::nullopt;
}

F2CFDateFilter::F2CFDateFilter(std::int32_t filterType) {
    // The range check comes before the value is used as an index, so the cast below never sees a
    // negative number: -1 and 6 both become 0.
    filterType_ = filterType >= 0 && filterType < kCount ? filterType : AllDates;
    listItem_ = arrayOfAllFiltersAsF2ListItems()[static_cast<std::size_t>(filterType_)]->copy();
}

void F2CFDateFilter::setFilterType(std::int32_t filterType) {
    // An unchanged type keeps the present item; otherwise the whole object is replaced, which
    // renews type and item together.
    if (filterType == filterType_) return;
    *this = F2CFDateFilter(filterType);
}

std::optional<platform::Date> F2CFDateFilter::startDateFromEndDate(platform::Date endDate) const {
    using Unit = platform::text::Calendar::Unit;
    const std::string code = listItem_ ? listItem_->code().value_or("") : "";
    // Only a one-character code is read as a digit: "3" gives PastMonth, while empty or longer
    // text gives -1 and no start date.
    switch (code.size() == 1 ? code[0] - '0' : -1) {
        case Past5Years: return platform::text::Calendar::adding(endDate, Unit::Year, -5);
        case PastYear: return platform::text::Calendar::adding(endDate, Unit::Year, -1);
        case PastMonth: return platform::text::Calendar::adding(endDate, Unit::Month, -1);
        case PastWeek: return platform::text::Calendar::adding(endDate, Unit::WeekOfYear, -1);
        // Today steps back a whole day from endDate, not to that day's midnight.
        case Today: return platform::text::Calendar::adding(endDate, Unit::Day, -1);
        default: return std::nullopt;
    }
}
