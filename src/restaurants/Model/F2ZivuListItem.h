#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2Pair.h"
#include "src/theme/core/ListItem/F2ListItem.h"

// One entry of the guide's choice lists (sorts, states, countries, cuisines, expense bands, meals,
// radii, ratings): `code` is sent to the service, `name` shown, `detail` a second text beside the
// name. Equal to another item of exactly this class with the same name and code.
class F2ZivuListItem : public F2ListItem {
public:
    using Items = std::vector<std::shared_ptr<F2ZivuListItem>>;

    static std::shared_ptr<F2ZivuListItem> itemWithCode(std::optional<std::string> code, std::optional<std::string> name,
                                                        std::optional<std::string> detail = std::nullopt);

    const std::optional<std::string>& detail() const { return m_detail; }
    void setDetail(std::optional<std::string> detail) { m_detail = std::move(detail); }

    // Code and name only.
    std::shared_ptr<F2ZivuListItem> copyItem() const;
    bool isEqualItem(const F2ZivuListItem& other) const;
    // "<code>: <name>".
    std::string description() const override;
    std::string archiveClassName() const override { return "F2ZivuListItem"; }

    // The fixed lists, each a new array.
    static Items expenseItems();
    static Items mealItems();
    static Items radiusItems();
    static Items reviewRatingItems();
    static Items reviewGoFactorRatingItems();
    // The defaults, each a new item.
    static std::shared_ptr<F2ZivuListItem> defaultRadius();
    static std::shared_ptr<F2ZivuListItem> defaultCuisine();
    static std::shared_ptr<F2ZivuListItem> defaultExpense();
    static std::shared_ptr<F2ZivuListItem> defaultMeal();
    static std::shared_ptr<F2ZivuListItem> defaultSortForSearch();
    static std::shared_ptr<F2ZivuListItem> defaultSortForLocation();
    static std::vector<std::string> namesArray(const Items& items);

    // Items from reply pairs: a code pair opens an item, a name pair names the open one.
    static Items itemsWithPairs(const F2Pair::Array& pairs, const std::string& nameKey, const std::string& codeKey);
    static Items sortWithPairs(const F2Pair::Array& pairs);
    static Items stateWithPairs(const F2Pair::Array& pairs);
    static Items countryWithPairs(const F2Pair::Array& pairs);
    static Items cuisineWithPairs(const F2Pair::Array& pairs);
    // "Most Viewed", then "Distance" (any case), then by name; true when this item sorts first.
    bool compareSortItem(const F2ZivuListItem& other) const;
    // "All" (any case) first, then by name.
    bool compareCuisineItem(const F2ZivuListItem& other) const;

    F2ZivuListItem() = default;

private:
    std::optional<std::string> m_detail;
};

// Equality of two possibly absent items: both present and equal.
bool F2ZivuListItemsEqual(const std::shared_ptr<F2ZivuListItem>& a, const std::shared_ptr<F2ZivuListItem>& b);

// The radius of an item's code read as miles, in metres; 402.336 (a quarter mile) for a code that
// reads as 0 or as no number.
double F2ZivuListItemRadiusMeters(const F2ZivuListItem* item);
