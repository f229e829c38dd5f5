/*
 * Fills a new search with the list items' default choices and decides when two searches filter
 * alike. Both factories give the same default search; neither sets a location, so a nearby search
 * gets its position from the caller.
 */
#include "src/restaurants/Model/F2ZivuSearch.h"

#include "src/restaurants/Model/F2ZivuListItem.h"

F2ZivuSearch::F2ZivuSearch()
    : cuisine(F2ZivuListItem::defaultCuisine()),
      meal(F2ZivuListItem::defaultMeal()),
      sort(F2ZivuListItem::defaultSortForSearch()),
      radius(F2ZivuListItem::defaultRadius()),
      expense(F2ZivuListItem::defaultExpense()) {}

std::shared_ptr<F2ZivuSearch> F2ZivuSearch::search() { return std::make_shared<F2ZivuSearch>(); }
std::shared_ptr<F2ZivuSearch> F2ZivuSearch::searchNearby() { return std::make_shared<F2ZivuSearch>(); }

// Sort, page range, place, name and the review flags take no part: two searches that differ only
// in sort compare equal.
bool F2ZivuSearch::filtersAreEqualTo(const F2ZivuSearch& other) const {
    return F2ZivuListItemsEqual(cuisine, other.cuisine) && F2ZivuListItemsEqual(expense, other.expense) &&
           F2ZivuListItemsEqual(radius, other.radius) && F2ZivuListItemsEqual(meal, other.meal) &&
           privateDining == other.privateDining && delivery == other.delivery;
}
