/*
 * Builds the guide's choice lists from fixed tables or from the pairs of a reply. itemsWithPairs
 * folds a flat run of pairs into items; sorts and cuisines are then ordered by sorted, while
 * states and countries keep the order of the reply. The public comparison methods and sorted share
 * compareWith, so both follow the same ranking. Codes stay text throughout, except where
 * F2ZivuListItemRadiusMeters reads one as a number.
 */
#include "src/restaurants/Model/F2ZivuListItem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "src/restaurants/Model/F2ZivuPairs.h"

namespace {

// An absent name becomes an empty text. The unsigned char parameter matters because std::tolower
// is undefined for negative values, which a plain char can hold for non-ASCII bytes.
std::string lower(const std::optional<std::string>& text) {
    std::string out = text.value_or("");
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Rank of a special name (0 first, 1 second), 2 for every other name.
int specialRank(const F2ZivuListItem& item, const char* first, const char* second) {
    const std::string name = lower(item.name());
    if (name == first) return 0;
    if (second && name == second) return 1;
    return 2;
}

// Not a strict order: two items of the same special rank each come before the other, as 0 <= 0
// holds both ways. With ranks 1 and 0, as for "Distance" against "Most Viewed", 1 <= 0 fails and
// the second goes first. Ordinary names compare by their bytes, so "Zen" precedes "apple", and an
// absent name counts as empty.
bool compareWith(const F2ZivuListItem& a, const F2ZivuListItem& b, const char* first, const char* second) {
    const int ra = specialRank(a, first, second);
    const int rb = specialRank(b, first, second);
    if (ra < 2) return ra <= rb;  // the receiver is tested first
    if (rb < 2) return false;
    return a.name().value_or("") < b.name().value_or("");
}

// Items must not be null, as the comparison dereferences them; itemsWithPairs yields none. Testing
// both directions makes ties false each way, which std::stable_sort requires, and tied items then
// keep their incoming order.
F2ZivuListItem::Items sorted(F2ZivuListItem::Items items, const char* first, const char* second) {
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        // A strict order: a before b when a compares first and b does not.
        return compareWith(*a, *b, first, second) && !compareWith(*b, *a, first, second);
    });
    return items;
}

}  // namespace

std::shared_ptr<F2ZivuListItem> F2ZivuListItem::itemWithCode(std::optional<std::string> code, std::optional<std::string> name,
                                                             std::optional<std::string> detail) {
    auto item = std::make_shared<F2ZivuListItem>();
    item->setCode(std::move(code));
    item->setName(std::move(name));
    item->m_detail = std::move(detail);
    return item;
}

std::shared_ptr<F2ZivuListItem> F2ZivuListItem::copyItem() const { return itemWithCode(code(), name()); }

// Only the other item's exact class is tested, not the receiver's. The detail text takes no part,
// so an expense band equals its copy from copyItem even though the copy has no detail.
bool F2ZivuListItem::isEqualItem(const F2ZivuListItem& other) const {
    return typeid(other) == typeid(F2ZivuListItem) && name() == other.name() && code() == other.code();
}

std::string F2ZivuListItem::description() const {
    return code().value_or("(null)") + ": " + name().value_or("(null)");
}

// The codes do not follow price: the cheapest band has code "5" and stands before "1". Position in
// the list gives the order, not the code.
F2ZivuListItem::Items F2ZivuListItem::expenseItems() {
    return {itemWithCode("0", "All"), itemWithCode("5", "$", "0-$15"), itemWithCode("1", "$$", "$15+"),
            itemWithCode("2", "$$$", "$30+"), itemWithCode("3", "$$$$", "$50+"), itemWithCode("4", "$$$$$", "$75+")};
}

F2ZivuListItem::Items F2ZivuListItem::mealItems() {
    return {itemWithCode("0", "Any"), itemWithCode("1", "Breakfast"), itemWithCode("2", "Lunch"), itemWithCode("3", "Dinner"),
            itemWithCode("4", "24x7")};
}

// The codes are miles written as text, the form F2ZivuListItemRadiusMeters reads.
F2ZivuListItem::Items F2ZivuListItem::radiusItems() {
    return {itemWithCode("0.1", "0.1 miles"), itemWithCode("0.25", "0.25 miles"), itemWithCode("0.5", "0.5 miles"),
            itemWithCode("1", "1 mile"),      itemWithCode("2", "2 miles"),       itemWithCode("5", "5 miles")};
}

F2ZivuListItem::Items F2ZivuListItem::reviewRatingItems() {
    return {itemWithCode("-1", "Poor"), itemWithCode("0", "Average"), itemWithCode("0.5", "Very Good"), itemWithCode("1", "Excellent")};
}

// The same codes that F2ZivuRequestStringFromGoFactor gives for these three verdicts.
F2ZivuListItem::Items F2ZivuListItem::reviewGoFactorRatingItems() {
    return {itemWithCode("-1", "Don't Go"), itemWithCode("0", "Maybe"), itemWithCode("1", "Go")};
}

// The radius, expense and meal defaults repeat the code and name of an entry in their fixed lists,
// so isEqualItem finds them there. Changing one side alone would break that match.
std::shared_ptr<F2ZivuListItem> F2ZivuListItem::defaultRadius() { return itemWithCode("0.25", "0.25 miles"); }
std::shared_ptr<F2ZivuListItem> F2ZivuListItem::defaultCuisine() { return itemWithCode("0", "All"); }
std::shared_ptr<F2ZivuListItem> F2ZivuListItem::defaultExpense() { return itemWithCode("0", "All"); }
std::shared_ptr<F2ZivuListItem> F2ZivuListItem::defaultMeal() { return itemWithCode("0", "Any"); }
std::shared_ptr<F2ZivuListItem> F2ZivuListItem::defaultSortForSearch() { return itemWithCode("2", "Most Viewed"); }
std::shared_ptr<F2ZivuListItem> F2ZivuListItem::defaultSortForLocation() { return itemWithCode("9", "Distance"); }

std::vector<std::string> F2ZivuListItem::namesArray(const Items& items) {
    std::vector<std::string> names;
    // A null item still adds an empty name, so positions in the result match those in the list.
    for (const auto& item : items) names.push_back(item ? item->name().value_or("") : "");
    return names;
}

F2ZivuListItem::Items F2ZivuListItem::itemsWithPairs(const F2Pair::Array& pairs, const std::string& nameKey,
                                                     const std::string& codeKey) {
    Items items;
    // The item being filled. It joins the result only when the next code pair arrives or the pairs
    // run out.
    std::shared_ptr<F2ZivuListItem> open;
    for (const auto& pair : pairs) {
        if (!pair) continue;
        const std::string key = F2ZivuPairs::text(pair->key());
        // With the sort keys, SortNum 2, SortName "Most Viewed", SortNum 9, SortName "Distance"
        // gives two items. A name ahead of the first code is dropped, a code without a name gives
        // an item whose name is absent, and a repeated name replaces the earlier one.
        if (key == codeKey) {
            if (open) items.push_back(open);
            open = itemWithCode(F2ZivuPairs::text(pair->value()), std::nullopt);
        } else if (key == nameKey && open) {
            open->setName(F2ZivuPairs::text(pair->value()));
        }
    }
    // No code pair follows the last item, so it is added here; without this step each non-empty
    // list would lose its final entry.
    if (open) items.push_back(open);
    return items;
}

F2ZivuListItem::Items F2ZivuListItem::sortWithPairs(const F2Pair::Array& pairs) {
    // The special names must be given in lower case, because specialRank lowers only the item's
    // name before comparing.
    return sorted(itemsWithPairs(pairs, "SortName", "SortNum"), "most viewed", "distance");
}
F2ZivuListItem::Items F2ZivuListItem::stateWithPairs(const F2Pair::Array& pairs) {
    return itemsWithPairs(pairs, "StateName", "StateAbb");
}
F2ZivuListItem::Items F2ZivuListItem::countryWithPairs(const F2Pair::Array& pairs) {
    return itemsWithPairs(pairs, "CountryName", "CountryAbb");
}
F2ZivuListItem::Items F2ZivuListItem::cuisineWithPairs(const F2Pair::Array& pairs) {
    // Without a second special name, the ranks are just 0 for "all" and 2 for the rest.
    return sorted(itemsWithPairs(pairs, "CuisineName", "CuisineNum"), "all", nullptr);
}

// Inherits the ties of compareWith: two items both named "Distance" each report that they sort
// first.
bool F2ZivuListItem::compareSortItem(const F2ZivuListItem& other) const { return compareWith(*this, other, "most viewed", "distance"); }
bool F2ZivuListItem::compareCuisineItem(const F2ZivuListItem& other) const { return compareWith(*this, other, "all", nullptr); }

// Two absent items do not count as equal.
bool F2ZivuListItemsEqual(const std::shared_ptr<F2ZivuListItem>& a, const std::shared_ptr<F2ZivuListItem>& b) {
    return a && b && a->isEqualItem(*b);
}

// A code of "0.5" gives 0.5 * 1609.344 = 804.672 metres. A null item reads as 0 and so takes the
// quarter-mile fallback, the same distance as defaultRadius.
double F2ZivuListItemRadiusMeters(const F2ZivuListItem* item) {
    const double miles = item ? F2ZivuPairs::real(item->code()) : 0;
    if (miles == 0 || !std::isfinite(miles)) return 0.25 * 1609.344;
    return miles * 1609.344;
}
