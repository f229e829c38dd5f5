/*
 * Feeds flat lists of key and value pairs, the form a reply arrives in, to the restaurant models
 * and checks the records they build. A start key opens each record, and the pairs after it fill
 * that record until the next start key. The tests then follow the built objects through sorting,
 * equality, paging, map regions, filters, archives and the story links in review texts. Bad,
 * missing or out-of-range values must fall back to a fixed result and not fail. One test reads
 * dates on several threads together, since the readers must not share changing state.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/restaurants/Model/F2ZivuCityAutocompleteEntry.h"
#include "src/restaurants/Model/F2ZivuGoFactor.h"
#include "src/restaurants/Model/F2ZivuListItem.h"
#include "src/restaurants/Model/F2ZivuLocation.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuRestaurantList.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/restaurants/Model/F2ZivuSearch.h"

namespace {

// Keeps the order and the repeats of the list, which a map would lose and which the record
// splitting depends on. Keys and values are copied into strings, so temporary texts may be passed,
// but a null pointer may not.
F2Pair::Array pairs(std::initializer_list<std::pair<const char*, const char*>> list) {
    F2Pair::Array out;
    for (const auto& [k, v] : list) out.push_back(F2Pair::pairWithKey(std::string(k), std::string(v)));
    return out;
}

TEST(ZivuModel, RecordsSplitAtTheStartKey) {
    // Pairs before the first start key are dropped; a repeated key inside a record wins late.
    const auto reply = pairs({{"Total", "45"}, {"Name", "lost"}, {"RestId", "1"}, {"Name", "A"}, {"Name", "A2"},
                              {"RestId", "2"}, {"Name", "B"}, {"PhoneCntry", "44"}, {"RestId", "3"}, {"PhoneCntry", "+1"}});
    // "Total" and the name "lost" come before the first RestId and go to no record. The next
    // RestId closes record 1, by which time "A2" has replaced "A".
    const auto restaurants = F2ZivuRestaurant::restaurantsFromPairs(reply);
    ASSERT_EQ(restaurants.size(), 3u);
    EXPECT_EQ(restaurants[0]->name, "A2");
    EXPECT_EQ(restaurants[1]->name, "B");
    // A plus sign is added to "44" but not doubled on "+1", and a record without the pair has no
    // value at all instead of a lone plus.
    EXPECT_EQ(restaurants[1]->phoneCntry(), "+44");
    EXPECT_EQ(restaurants[2]->phoneCntry(), "+1");
    EXPECT_EQ(restaurants[0]->phoneCntry(), std::nullopt);
    auto list = F2ZivuRestaurantList::initWithSearch(F2ZivuSearch::search(), reply);
    // The total is what the server claims to have, while end counts the restaurants loaded so far.
    // Paging relies on keeping the two apart.
    EXPECT_EQ(list->total(), 45u);
    EXPECT_EQ(list->end(), 3u);

    const auto reviews = F2ZivuReview::reviewsFromPairs(
        pairs({{"Total", "2"}, {"Uuid", "7"}, {"ReviewDate", "20261203"}, {"BusGoBack", "1"}, {"Uuid", "8"}, {"ReviewDate", "2026-12"}}));
    ASSERT_EQ(reviews.size(), 2u);
    EXPECT_EQ(reviews[0]->uuid, 7);
    EXPECT_TRUE(reviews[0]->reviewDate.has_value());
    // A date that isn't in the eight-digit form leaves only the date empty; the review itself is
    // kept.
    EXPECT_FALSE(reviews[1]->reviewDate.has_value());
    EXPECT_EQ(reviews[0]->goBackBusinessRating, 1);

    const auto places = F2ZivuLocation::locationsFromPairs(pairs({{"LocName", "Office"}, {"StateAbbr", "NY"}, {"Latitude", "40.5"}}));
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]->state, "NY");
    EXPECT_DOUBLE_EQ(places[0]->coordinate.latitude, 40.5);
    // Both names read one record, the later pair of a key winning.
    const auto record = pairs({{"LocName", "Home"}, {"City", "Rye"}, {"City", "Harrison"}, {"Longitude", "-73.7"}});
    for (const auto& place : {F2ZivuLocation::locationFromPairs(record), F2ZivuLocation::restaurantFromPairs(record)}) {
        EXPECT_EQ(place->name, "Home");
        EXPECT_EQ(place->city, "Harrison");
        EXPECT_DOUBLE_EQ(place->coordinate.longitude, -73.7);
    }
}

TEST(ZivuModel, ListItemsAndSortOrder) {
    // SortNum opens a record, so the leading "orphan" is dropped. The expected order carries the
    // numbers 2, 9, 5, 1 and so follows neither the sort numbers nor the order of the reply.
    const auto sorts = F2ZivuListItem::sortWithPairs(pairs({{"SortName", "orphan"}, {"SortNum", "1"}, {"SortName", "Name"},
                                                            {"SortNum", "9"}, {"SortName", "DISTANCE"}, {"SortNum", "5"},
                                                            {"SortName", "Go Factor"}, {"SortNum", "2"}, {"SortName", "most viewed"}}));
    ASSERT_EQ(sorts.size(), 4u);
    EXPECT_EQ(F2ZivuListItem::namesArray(sorts), (std::vector<std::string>{"most viewed", "DISTANCE", "Go Factor", "Name"}));
    // The reply brings the numbers 2, 0, 1 and the result has them as 0, 1, 2. That is also the
    // alphabetical order when case is ignored.
    const auto cuisines = F2ZivuListItem::cuisineWithPairs(
        pairs({{"CuisineNum", "2"}, {"CuisineName", "Italian"}, {"CuisineNum", "0"}, {"CuisineName", "all"}, {"CuisineNum", "1"},
               {"CuisineName", "American"}}));
    EXPECT_EQ(F2ZivuListItem::namesArray(cuisines), (std::vector<std::string>{"all", "American", "Italian"}));
    // States keep the reply's order.
    const auto states = F2ZivuListItem::stateWithPairs(pairs({{"StateAbb", "NY"}, {"StateName", "New York"}, {"StateAbb", "CA"}}));
    ASSERT_EQ(states.size(), 2u);
    // A start key with no name after it still makes an item, so callers have to allow for a
    // missing name.
    EXPECT_EQ(states[1]->name(), std::nullopt);

    // Equality: name and code, exactly this class; a copy drops the detail.
    auto cheap = F2ZivuListItem::expenseItems()[1];
    EXPECT_EQ(cheap->code(), "5");
    EXPECT_EQ(cheap->detail(), "0-$15");
    // The copy loses its detail and still counts as equal, so the detail takes no part in the
    // comparison.
    EXPECT_TRUE(cheap->copyItem()->isEqualItem(*cheap));
    EXPECT_EQ(cheap->copyItem()->detail(), std::nullopt);
    EXPECT_FALSE(F2ZivuListItem::itemWithCode("5", "other")->isEqualItem(*cheap));
    // Two items that lack both fields are equal here. Restaurants without an id and cities without
    // a name follow the opposite rule further down.
    EXPECT_TRUE(F2ZivuListItem::itemWithCode(std::nullopt, std::nullopt)->isEqualItem(*F2ZivuListItem::itemWithCode(std::nullopt, std::nullopt)));
    EXPECT_EQ(cheap->description(), "5: $");

    // Codes are miles: 5 × 1609.344 gives 8046.72 metres. Zero, empty and unreadable codes all
    // fall back to a quarter of a mile, 402.336 metres, so a search never gets a radius of
    // nothing.
    const struct {
        const char* code;
        double metres;
    } radii[] = {{"0.25", 402.336}, {"5", 8046.72}, {"0", 402.336}, {"", 402.336}, {"x", 402.336}, {"1", 1609.344}};
    for (const auto& r : radii) EXPECT_NEAR(F2ZivuListItemRadiusMeters(F2ZivuListItem::itemWithCode(r.code, "").get()), r.metres, 1e-9) << r.code;
}

TEST(ZivuModel, GoFactorsAndOverallGoFactor) {
    const struct {
        // From -1 to -0.33 the factor is 3, from 0.33 to 1 it is 1, and the values tested between
        // them give 2. Beyond ±1, or for a value that isn't a number, it is 0. An absent pair acts
        // like "0", and so does "0,5", where only the part before the comma counts.
        const char* text;  // nullptr: no "GoFactor" pair
        int factor;
    } cases[] = {{"-1", 3}, {"-0.33", 3}, {"-0.32", 2}, {"0", 2}, {nullptr, 2}, {"0.33", 1}, {"1", 1}, {"1.01", 0}, {"-99", 0},
                 {"-1.5", 0}, {"nan", 0}, {"0,5", 2}};
    for (const auto& c : cases) {
        // The null row takes the empty list because pairs() can't build a string from a null
        // pointer.
        auto restaurant = c.text ? F2ZivuRestaurant::restaurantFromPairs(pairs({{"GoFactor", c.text}}))
                                 : F2ZivuRestaurant::restaurantFromPairs({});
        EXPECT_EQ(restaurant->goFactor(), c.factor) << (c.text ? c.text : "absent");
    }
    // The result is the rounded mean of the ratings that were given, with zeros left out. Ratings
    // 1, 0, 3 give 4 / 2 = 2; 1, 1, 2 give 1.33, so 1; 3, 3, 2 give 2.67, so 3. With no rating, or
    // one outside the range such as 7, the answer is 0.
    const struct {
        int business, personal, date, overall;
    } reviews[] = {{1, 0, 3, 2}, {1, 1, 2, 1}, {3, 3, 2, 3}, {0, 0, 0, 0}, {3, 0, 0, 3}, {7, 0, 0, 0}};
    for (const auto& c : reviews) {
        F2ZivuReview review;
        review.goBackBusinessRating = c.business;
        review.goBackPersonalRating = c.personal;
        review.goBackForADateRating = c.date;
        EXPECT_EQ(review.overallGoFactor(), c.overall) << c.business << c.personal << c.date;
    }
    EXPECT_EQ(F2ZivuReviewGoFactorString(0), "Not Yet Rated");
    EXPECT_EQ(F2ZivuReviewGoFactorString(3), "Don't Go");
    // A value outside the known range has a text of its own, distinct from that of 0.
    EXPECT_EQ(F2ZivuReviewGoFactorString(9), "Not Rated");
    // Writing a value for a request and reading it back must give the same value, 0 included. A
    // change to one table therefore needs the same change in the other.
    for (int factor = 0; factor <= 3; ++factor)
        EXPECT_EQ(F2ZivuGoFactorFromRequestString(F2ZivuRequestStringFromGoFactor(factor)), factor);
    for (int rating = 0; rating <= 4; ++rating)
        EXPECT_EQ(F2ZivuReview::reviewRatingFromRequestString(F2ZivuReview::requestStringFromReviewRating(rating)), rating);
}

TEST(ZivuModel, EqualityPagingAndClamps) {
    auto a = F2ZivuRestaurant::restaurantWithId("1", "A");
    auto b = F2ZivuRestaurant::restaurantWithId("1", "B");
    // An equal id settles the matter, even though the names differ.
    EXPECT_TRUE(a->isEqual(*b));
    // Leaves the id out on purpose, so that equality has to fall back on name and address. A
    // different city is then enough to make two places unequal.
    auto plain = [](const char* name, const char* city) {
        return F2ZivuRestaurant::restaurantFromPairs(pairs({{"Name", name}, {"Address", "1 St"}, {"City", city}, {"Country", "US"}}));
    };
    EXPECT_TRUE(plain("X", "NY")->isEqual(*plain("X", "NY")));
    EXPECT_FALSE(plain("X", "NY")->isEqual(*plain("X", "LA")));
    // With neither an id nor an address, the same name isn't enough to call two restaurants equal.
    EXPECT_FALSE(F2ZivuRestaurant::restaurantWithId(std::nullopt, "X")->isEqual(*F2ZivuRestaurant::restaurantWithId(std::nullopt, "X")));

    // The total comes first, before any start key, and each RestId after it opens a record of its
    // own. That makes a first page of 20 out of 45.
    F2Pair::Array page = pairs({{"Total", "45"}});
    for (int i = 0; i < 20; ++i) {
        page.push_back(F2Pair::pairWithKey(std::string("RestId"), std::to_string(i)));
    }
    auto list = F2ZivuRestaurantList::initWithSearch(F2ZivuSearch::search(), page);
    EXPECT_EQ(list->end(), 20u);
    EXPECT_FALSE(list->isComplete());
    F2ZivuRestaurant::Array more;
    for (int i = 0; i < 25; ++i) more.push_back(F2ZivuRestaurant::restaurantWithId(std::to_string(100 + i), "x"));
    list->appendRestaurantList(more);
    // 20 loaded plus 25 appended reaches the total of 45 and completes the list. Valid indexes
    // then run from 0 to 44, and 45 gives null instead of reading past the end.
    EXPECT_EQ(list->end(), 45u);
    EXPECT_TRUE(list->isComplete());
    EXPECT_EQ(list->restaurantAtIndex(45), nullptr);

    // Server counts keep their value; only negatives are clamped (the integer reader saturates at 32 bits).
    const struct {
        const char* text;
        // The total is unsigned, so a negative count has to be clamped before it is stored; -5
        // would otherwise turn into 4294967291.
        std::uint32_t total;
        std::int32_t reviews;
    } counts[] = {{"-5", 0, 0},
                  {"100001", 100001, 100001},
                  {"999999999", 999999999, 999999999},
                  {"99999999999", 2147483647, 2147483647},
                  {"12", 12, 12},
                  {"abc", 0, 0}};
    for (const auto& c : counts) {
        // The same text is read as the list's total and as a restaurant's review count. RestId has
        // to stand before Reviews, or there would be no record to hold the count.
        auto l = F2ZivuRestaurantList::initWithSearch(F2ZivuSearch::search(), pairs({{"Total", c.text}, {"RestId", "1"}, {"Reviews", c.text}}));
        EXPECT_EQ(l->total(), c.total) << c.text;
        EXPECT_EQ(l->restaurantAtIndex(0)->reviews, c.reviews) << c.text;
    }

    auto region = F2ZivuRestaurantList::initWithSearch(F2ZivuSearch::search(),
                                                       pairs({{"RestId", "1"}, {"Latitude", "40"}, {"Longitude", "-74"},
                                                              {"RestId", "2"}, {"Latitude", "40.01"}, {"Longitude", "-73.99"}}))
                      ->boundingRegion();
    // The latitudes lie 0.01 apart and the span is 3 percent wider, 0.0103, which leaves some room
    // around the outermost places.
    EXPECT_NEAR(region.span.latitudeDelta, 0.0103, 1e-9);
    // The centre is the lower latitude plus half of the widened span: 40 + 0.0103 / 2 = 40.00515.
    EXPECT_NEAR(region.center.latitude, 40.00515, 1e-9);
    auto single = F2ZivuRestaurantList::initWithSearch(F2ZivuSearch::search(), pairs({{"RestId", "1"}, {"Latitude", "40"}}))->boundingRegion();
    // A single place has no extent, so the span takes its minimum of 0.0015 and the map isn't
    // asked to show a region of size zero.
    EXPECT_NEAR(single.span.latitudeDelta, 0.0015, 1e-12);
}

TEST(ZivuModel, SearchFiltersAndCityEntries) {
    auto one = F2ZivuSearch::search();
    // The changes below must stay in the copy, since the original serves as the yardstick for the
    // comparisons.
    auto two = one->copy();
    two->name = "other";
    two->sort = F2ZivuListItem::defaultSortForLocation();
    two->onlyVIP = true;
    // Name, sort and the VIP flag don't count as filters, whereas delivery does, as the next step
    // shows.
    EXPECT_TRUE(one->filtersAreEqualTo(*two));
    two->delivery = true;
    EXPECT_FALSE(one->filtersAreEqualTo(*two));
    auto three = one->copy();
    three->cuisine = nullptr;
    // A missing cuisine differs from the one a new search starts with, and comparing it must cope
    // with the null.
    EXPECT_FALSE(three->filtersAreEqualTo(*one));

    // Two parts are state and country, one part is the country alone, and three parts give
    // neither. Spaces aren't trimmed, so "NY, US" keeps the blank in front of its country.
    const struct {
        const char* description;
        std::optional<std::string> state, country;
    } cities[] = {{"NY,US", "NY", "US"}, {"GB", std::nullopt, "GB"}, {"a,b,c", std::nullopt, std::nullopt}, {"NY, US", "NY", " US"}};
    for (const auto& c : cities) {
        auto row = F2AutoCompleteRow::createFromValue(platform::Value::dictionary({{"sectionHeading", platform::Value("CITIES")}, {"keyword", platform::Value("x")}}));
        // Replaces the keyword "x" given at creation, and the entry's city is taken from this
        // later value.
        row->setKeyword("NEW YORK");
        row->setUserDescription(c.description);
        auto entry = F2ZivuCityAutocompleteEntry::make(*row);
        EXPECT_EQ(entry->city, "NEW YORK");
        EXPECT_EQ(entry->state, c.state) << c.description;
        EXPECT_EQ(entry->countryIso, c.country) << c.description;
        // Entries with a missing state or country have to survive the archive as well, still
        // missing and not turned into empty texts.
        auto back = F2ZivuCityAutocompleteEntry::fromArchive(entry->archive());
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->isEqual(*entry));
    }
    // Without a city an entry equals nothing, not even another with the same state and country.
    EXPECT_FALSE(F2ZivuCityAutocompleteEntry::create(std::nullopt, "NY", "US")->isEqual(*F2ZivuCityAutocompleteEntry::create(std::nullopt, "NY", "US")));
    EXPECT_EQ(F2ZivuCityAutocompleteEntry::fromArchive(platform::Value("x")), nullptr);
    EXPECT_EQ(F2ZivuCityAutocompleteEntry::create("New York", "NY", "US")->displayText(), "New York, NY, US");
}

TEST(ZivuModel, CriticsLinkTheirStory) {
    const char* text = "Great room. Full review: {NSN NEWSDEMO0101} and {not a link";
    // For this reviewer the story named in the review text takes the place of the StoryId pair.
    // The brace left open at the end must not be taken for a link.
    auto byLyre = F2ZivuReview::reviewFromPairs(pairs({{"Reviewer", "Kestrolan LYRE"}, {"ReviewText", text}, {"StoryId", "OLD"}}));
    EXPECT_EQ(byLyre->storyID, "NEWSDEMO0101");
    auto byOther = F2ZivuReview::reviewFromPairs(pairs({{"Reviewer", "J. Chen"}, {"ReviewText", text}, {"StoryId", "OLD"}}));
    // The same text from another reviewer is left alone, and the reply's own id stands.
    EXPECT_EQ(byOther->storyID, "OLD");
    auto withGo = F2ZivuReview::reviewFromPairs(pairs({{"Reviewer", "Kestrolan LYRE"}, {"ReviewText", "{nsn  AB  CD <GO>} {MSGE x}"}}));
    // The command word may be in lower case, runs of spaces shrink to one, and the closing <GO> is
    // cut off. The second pair of braces holds another command and isn't used.
    EXPECT_EQ(withGo->storyID, "AB CD");
}

TEST(ZivuModel, DatesReadOnSeveralThreadsAtOnce) {
    // Replies are read on several delivery threads at once. Each thread reads its own run of
    // days, so that a formatter shared between readers would hand one thread another's date.
    std::vector<std::string> texts;
    // Stopping at day 28 keeps each date valid in every month and gives 12 × 28 = 336 texts.
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 28; ++day) texts.push_back("2026" + std::string(month < 10 ? "0" : "") + std::to_string(month) +
                                                            (day < 10 ? "0" : "") + std::to_string(day));
    // Filled by the same reader on one thread before the others start. The threads are thus
    // compared with what the reader gives when run alone.
    std::vector<double> expected;
    for (const auto& text : texts) {
        const auto date = F2ZivuReview::reviewFromPairs(pairs({{"ReviewDate", text.c_str()}}))->reviewDate;
        ASSERT_TRUE(date) << text;
        expected.push_back(date->secondsSince1970);
    }
    constexpr int kThreads = 8;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread's number is captured by value because the loop goes on changing it. The rest
        // is captured by reference, which holds because the texts and expected values don't change
        // after this point and the threads are joined before those go out of scope.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // Thread 0 takes texts 0, 8, 16 and so on, thread 1 takes 1, 9, 17. That is 42
                // dates each, read 20 times, with neighbouring threads working on different days.
                for (std::size_t i = static_cast<std::size_t>(t); i < texts.size(); i += kThreads) {
                    const auto date = F2ZivuReview::reviewFromPairs(pairs({{"ReviewDate", texts[i].c_str()}}))->reviewDate;
                    // Mismatches are counted in an atomic and checked once after the join, so no
                    // assertion runs inside a thread. A date that is missing altogether counts
                    // too.
                    if (!date || date->secondsSince1970 != expected[i]) ++wrong;
                }
            }
        });
    }
    // A thread that is still joinable when destroyed ends the program, and the count is final only
    // once all have finished.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(ZivuModel, TheCriticsStoryIdLeavesTheClosingGoOut) {
    // The closing <GO> must go whether it touches the id or follows a space. The last row ends in
    // <GO> as well, so it is the command word that decides whether the text names a story.
    const struct {
        const char* text;
        std::optional<std::string> story;
    } cases[] = {{"Full review: {NSN ABC123<GO>}", "ABC123"},
                 {"Full review: {NSN ABC123 <GO>}", "ABC123"},
                 {"Full review: {nsn ABC123<GO>}", "ABC123"},
                 {"Full review: {NSN ABC123}", "ABC123"},
                 // Not a news command: the reply's own story stays.
                 {"Write to {MSGE critic@example.com<GO>}", "OLD"}};
    for (const auto& c : cases) {
        auto review = F2ZivuReview::reviewFromPairs(pairs({{"Reviewer", "Kestrolan LYRE"}, {"ReviewText", c.text}, {"StoryId", "OLD"}}));
        EXPECT_EQ(review->storyID, c.story) << c.text;
    }
}

}  // namespace
