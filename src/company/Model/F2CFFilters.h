#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

class F2ListItem;

// One form type a filings search keeps: the list item of a row of the fixed form table (display
// name and the code sent to the server).
class F2CFFormFilter {
public:
    static constexpr std::size_t kCount = 7;

    // The seven display names in table order.
    static std::vector<std::string> arrayOfAllFilters();
    // The seven list items in table order, built once and shared by the process.
    static const std::vector<std::shared_ptr<F2ListItem>>& arrayOfAllFiltersAsF2ListItems();
    // The filter of the row with exactly this display name (case-sensitive), else none.
    static std::optional<F2CFFormFilter> cfFormFilterForFilterName(const std::string& name);
    // The filter of the row at `index` when below 7, else none.
    static std::optional<F2CFFormFilter> cfFormFilterForFilterID(std::size_t index);

    explicit F2CFFormFilter(std::shared_ptr<F2ListItem> listItem) : listItem_(std::move(listItem)) {}
    const std::shared_ptr<F2ListItem>& listItem() const { return listItem_; }
    std::string code() const;
    std::string name() const;

private:
    std::shared_ptr<F2ListItem> listItem_;
};

// The period a filings search covers: a type of the fixed date table (0 "All Dates" ... 5
// "Today") and its list item, kept in step.
class F2CFDateFilter {
public:
    enum Type : std::int32_t { AllDates = 0, Past5Years = 1, PastYear = 2, PastMonth = 3, PastWeek = 4, Today = 5 };
    static constexpr std::int32_t kCount = 6;

    static std::vector<std::string> arrayOfAllFilters();
    static const std::vector<std::shared_ptr<F2ListItem>>& arrayOfAllFiltersAsF2ListItems();
    // The filter whose list item has the code of `item`, else none.
    static std::optional<F2CFDateFilter> cfDateFilterFromListItem(const std::shared_ptr<F2ListItem>& item);

    // Types outside 0…5 are taken as 0.
    explicit F2CFDateFilter(std::int32_t filterType = AllDates);
    std::int32_t filterType() const { return filterType_; }
    void setFilterType(std::int32_t filterType);
    const std::shared_ptr<F2ListItem>& listItem() const { return listItem_; }

    // One calendar step (years, months, weeks or days by type, Gregorian calendar in the device's
    // zone) back from `endDate`; none for "All Dates" or a code that is no type.
    std::optional<platform::Date> startDateFromEndDate(platform::Date endDate) const;

private:
    std::int32_t filterType_ = AllDates;
    std::shared_ptr<F2ListItem> listItem_;
};
