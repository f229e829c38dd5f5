/*
 * Exercises the restaurant guide's request layer from the exact text of the pipe-delimited bodies
 * up to the paged review list and the default-city provider built on it. The body tests need no
 * service; the others log in through a fixture that installs a scripted restaurant service on the
 * test gateway. A test sends through F2ZivuRequest, polls with waitFor until a recording delegate
 * shows the reply, and then asserts. What went out is read back from the service's list of bodies,
 * told apart by the function number each starts with. To show that something was not sent, a test
 * first gets a later request answered and then counts.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <optional>

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2TransactionPipeDelimitedArgs.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/restaurants/API/F2ZivuRequest.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/restaurants/Model/F2ZivuCityAutocompleteEntry.h"
#include "src/restaurants/Model/F2ZivuDefaultLocationProvider.h"
#include "src/restaurants/Model/F2ZivuListItem.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuRestaurantList.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/restaurants/Model/F2ZivuReviewList.h"
#include "src/restaurants/Model/F2ZivuSearch.h"
#include "testing/gateway/restaurants/RestaurantServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testgateway::RestaurantServices;

// A body is the function number followed by name|length|value triples, so "City|8|NEW YORK"
// announces eight characters. The length lets a value hold the separator itself: "Good fish |
// fine" goes out unescaped with length 16. The expected texts are compared whole, which also pins
// the order of the fields.
TEST(ZivuRequestBodies, FieldsInOrder) {
    auto nearby = F2ZivuSearch::searchNearby();
    // A search with a location sends longitude and latitude where the other one sends its city.
    // The coordinates are text with six decimals, so -73.9855 becomes "-73.985500" with length 10.
    nearby->location = platform::location::Location{40.758, -73.9855};
    nearby->sort = F2ZivuListItem::defaultSortForLocation();
    // The expected nearby body shows VipOnly and deliverFlag but no field for outdoorDining, so
    // setting that one pins that it leaves the body unchanged.
    nearby->onlyVIP = nearby->delivery = nearby->outdoorDining = true;
    auto byCity = F2ZivuSearch::search();
    // Name and city are given in lower case and expected in capitals; the review text further down
    // keeps its case.
    byCity->city = "new york";
    byCity->name = "golden";
    byCity->start = 21;
    byCity->end = 40;
    // Ratings are small choice numbers that the body translates: 1 goes out as 1, 2 as 0 and 3 as
    // -1. The two ratings left unset here go out as -99.
    F2ZivuReview vote;
    vote.goBackBusinessRating = 1;
    vote.goBackPersonalRating = 2;
    vote.goBackForADateRating = 3;
    // Copied from the vote so that the two function 8 rows differ just by the text and the two
    // extra ratings. For those the scale is another one: food 1 goes out as 1, service 2 as 0.5.
    F2ZivuReview written = vote;
    written.reviewText = "Good fish | fine";
    written.businessFoodRating = 1;
    written.businessServiceRating = 2;
    const struct {
        std::shared_ptr<F2TransactionPipeDelimitedArgs> args;
        const char* body;
        bool cachable;
    } cases[] = {
        {F2ZivuRequest::argsForFunction(5), "5|StateFlag|1|1", true},
        {F2ZivuRequest::argsForFunction(10), "10|Start|1|1|End|2|50", true},
        {F2ZivuRequest::argsForFunction(4), "4|", true},
        {F2ZivuRequest::searchArgs(*byCity),
         "1|Start|2|21|End|2|40|Name|6|GOLDEN|City|8|NEW YORK|Cuisine|1|0|expense|1|0|mealType|1|0|SortBy|1|2", false},
        {F2ZivuRequest::searchArgs(*nearby),
         "1|Start|1|1|End|2|20|Cuisine|1|0|expense|1|0|mealType|1|0|longitude|10|-73.985500|latitude|9|40.758000|returnLocFlag|1|1|"
         "radius|4|0.25|SortBy|1|9|VipOnly|1|Y|deliverFlag|1|1",
         false},
        {F2ZivuRequest::reviewsArgs(0, "r1", 1, 20), "2|RestId|2|R1|reviewFlag|1|2|Start|1|1|End|2|20", false},
        {F2ZivuRequest::reviewsArgs(7, "r1", 21, 40), "2|RestId|2|R1|reviewFlag|1|1|Start|2|21|End|2|40", false},
        {F2ZivuRequest::addReviewArgs(vote, "1001"),
         "8|RestId|4|1001|BusGoBack|1|1|PerGoBack|1|0|PerDate|2|-1|BusService|3|-99|BusFood|3|-99", false},
        {F2ZivuRequest::addReviewArgs(written, "1001"),
         "8|RestId|4|1001|Review|16|Good fish | fine|BusGoBack|1|1|PerGoBack|1|0|PerDate|2|-1|BusService|3|0.5|BusFood|1|1", false},
    };
    // The two reviewsArgs rows show how the first argument is read: 0 becomes reviewFlag 2, while
    // 7 becomes reviewFlag 1.
    for (const auto& c : cases) {
        EXPECT_EQ(c.args->body(), c.body);
        EXPECT_EQ(c.args->isCachable(), c.cachable) << c.body;
        // One expected value serves both flags: arguments that may be cached must also accept a
        // cached reply, and the searches, review pages and votes of the table do neither.
        EXPECT_EQ(c.args->allowCachedResponse(), c.cachable) << c.body;
        EXPECT_EQ(c.args->appId(), 115);
    }
    EXPECT_EQ(F2ZivuRequest::argsForFunction(9)->cacheTime(), 3600);
    EXPECT_EQ(F2ZivuRequest::argsForFunction(3)->cacheTime(), 0);
    // Six decimals are written even where the value has fewer, and the sign and the leading zero
    // stay.
    EXPECT_EQ(F2ZivuRequest::coordinateText(-0.1278), "-0.127800");
}

// Keeps the latest reply of each kind for the test to look at. The fields start null, empty or
// false, and a test waits for one of them to change, so a field must be put back by hand before
// the same kind of reply can be awaited a second time.
class Recorder : public F2ZivuRequestDelegate {
public:
    bool answersRestaurant = true;
    // How often the delegate was asked whether it takes details (on the delivery thread).
    mutable std::atomic<int> askedForDetails{0};
    // Const in the interface but counting here, hence the mutable counter. Details can be refused
    // through answersRestaurant; the other methods are accepted.
    bool responds(Method method) const override {
        if (method == Method::Restaurant) ++askedForDetails;
        return method != Method::Restaurant || answersRestaurant;
    }
    void responseRestaurant(const F2ZivuResponse& r, const std::shared_ptr<F2ZivuRestaurant>& restaurant) override {
        check(r);
        this->restaurant = restaurant;
    }
    void responseDefaultLocation(const F2ZivuResponse& r, const std::shared_ptr<F2ZivuCityAutocompleteEntry>& entry) override {
        check(r);
        city = entry;
    }
    void responseFavourites(const F2ZivuResponse& r, const std::vector<std::shared_ptr<F2ZivuRestaurant>>& list) override {
        check(r);
        // Just the size is kept; the optional around it tells an empty list that arrived from no
        // reply yet.
        favourites = list.size();
    }
    void responseRestaurants(const F2ZivuResponse& r, const std::shared_ptr<F2ZivuRestaurantList>& list) override {
        check(r);
        restaurants = list;
    }
    void responseReviews(const F2ZivuResponse& r, const std::vector<std::shared_ptr<F2ZivuReview>>& list) override {
        check(r);
        reviews = list;
    }
    void responseMyReview(const F2ZivuResponse& r, const std::shared_ptr<F2ZivuReview>& review) override {
        check(r);
        myReview = review;
        // A null review is a valid answer, for a user who has not written one, so arrival needs
        // its own flag.
        gotMyReview = true;
    }
    // The two lists in the middle are left unnamed because no test reads them.
    void responseSortItems(const F2ZivuResponse& r, const std::vector<std::shared_ptr<F2ZivuListItem>>& sorts,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>&, const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& cuisines) override {
        check(r);
        sortNames = F2ZivuListItem::namesArray(sorts);
        cuisineCount = cuisines.size();
    }
    void responseAddReviewConfirmation(const F2ZivuResponse& r, const std::optional<std::string>& text) override {
        check(r);
        confirmation = text;
    }
    // Each reply method passes through here first, so the main-queue rule is checked for every
    // kind of reply, and calls counts them all together.
    void check(const F2ZivuResponse& r) {
        EXPECT_TRUE(platform::dispatch::Queue::main()->isCurrent());
        last = r;
        ++calls;
        // Counted through a shared pointer, so a test that kept a copy can still read the number
        // after the recorder has been destroyed.
        ++*heard;
    }

    // Overwritten by whichever reply came last, so it is meaningful just where a single request is
    // outstanding.
    F2ZivuResponse last;
    int calls = 0;
    // The calls counted where they outlive the recorder.
    std::shared_ptr<std::atomic<int>> heard = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<F2ZivuRestaurant> restaurant;
    std::shared_ptr<F2ZivuCityAutocompleteEntry> city;
    std::optional<std::size_t> favourites;
    std::shared_ptr<F2ZivuRestaurantList> restaurants;
    std::optional<std::vector<std::shared_ptr<F2ZivuReview>>> reviews;
    std::shared_ptr<F2ZivuReview> myReview;
    bool gotMyReview = false;
    std::vector<std::string> sortNames;
    std::size_t cuisineCount = 0;
    // Set from the reply's own optional text: a confirmation without text would look like no
    // confirmation at all.
    std::optional<std::string> confirmation;
};

// Logs in against the scripted restaurant service, so that a test body can start sending at once.
// The service object is kept because tests both steer its answers by function number and read back
// what it received.
class ZivuRequestGateway : public dataservices_test::TransactionLayerScenario {
protected:
    // The inherited set-up comes first because install() works on the inherited gateway_, and the
    // service is in place before the login.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        services_ = RestaurantServices::install(*gateway_);
        ASSERT_TRUE(login());
    }
    // Counts the bodies that start with the function number and a bar. The bar matters: "1|" does
    // not match a body of function 10. Searching backwards from position 0 can match at the start
    // alone, which makes rfind a prefix test.
    std::size_t requestsOf(int function) const {
        std::size_t n = 0;
        for (const auto& body : services_->requests()) n += body.rfind(std::to_string(function) + "|", 0) == 0;
        return n;
    }
    std::shared_ptr<RestaurantServices> services_;
};

TEST_F(ZivuRequestGateway, EveryFunctionReachesTheDelegateOnTheMainThread) {
    auto d = std::make_shared<Recorder>();
    auto search = F2ZivuSearch::search();
    search->city = "New York";
    // The request object handed back is compared with the one in the reply, which ties the reply
    // to the call that caused it.
    auto sent = F2ZivuRequest::getRestaurants(search, d);
    ASSERT_TRUE(waitFor([&] { return d->restaurants != nullptr; }));
    EXPECT_EQ(d->last->request(), sent);
    EXPECT_EQ(d->restaurants->total(), 45u);
    // One page of the 45 found: a search that sets no range of its own asks for rows 1 to 20.
    EXPECT_EQ(d->restaurants->count(), 20u);
    // The list holds the very search object that was sent, not an equal one.
    EXPECT_EQ(d->restaurants->search(), search);

    F2ZivuRequest::getDefaultLocationWithDelegate(d);
    F2ZivuRequest::getListItemsWithDelegate(d);
    F2ZivuRequest::getFavouritesWithDelegate(d);
    F2ZivuRequest::getMyReviewForRestaurant("1001", d);
    // The four replies may come in any order, so they are awaited together. For the list items a
    // cuisine count above zero is the sign of arrival.
    ASSERT_TRUE(waitFor([&] { return d->city && d->cuisineCount && d->favourites && d->gotMyReview; }));
    EXPECT_EQ(d->city->displayText(), "New York, NY, US");
    EXPECT_EQ(d->sortNames, (std::vector<std::string>{"Most Viewed", "Distance", "Go Factor", "Name"}));
    EXPECT_EQ(*d->favourites, 0u);  // the favourites' reply is not read
    EXPECT_EQ(d->myReview, nullptr);

    // A vote counts for the user: it is their review afterwards.
    F2ZivuReview vote;
    vote.goBackBusinessRating = 1;
    F2ZivuRequest::addReview(vote, "1001", d);
    ASSERT_TRUE(waitFor([&] { return d->confirmation.has_value(); }));
    // Still true from the first question. Without putting it back, the wait below would end at
    // once and the old null review would be read.
    d->gotMyReview = false;
    F2ZivuRequest::getMyReviewForRestaurant("1001", d);
    ASSERT_TRUE(waitFor([&] { return d->gotMyReview; }));
    ASSERT_TRUE(d->myReview);
    EXPECT_EQ(d->myReview->goBackBusinessRating, 1);

    // Critics' reviews link the news demo's stories.
    F2ZivuRequest::getReviews(1, "1001", 1, 20, d);
    ASSERT_TRUE(waitFor([&] { return d->reviews.has_value(); }));
    ASSERT_EQ(d->reviews->size(), 1u);
    EXPECT_EQ((*d->reviews)[0]->reviewer, "Kestrolan LYRE");
    // An absent story id becomes an empty text, which does not start with the prefix, so the check
    // fails for it too.
    EXPECT_EQ((*d->reviews)[0]->storyID.value_or("").rfind("NEWSDEMO", 0), 0u);
}

// Fetching details takes two requests, function 3 for the record and then function 2 for the
// critics' count, and the delegate hears once, after both. The second is sent just for a delegate
// that says it takes details.
TEST_F(ZivuRequestGateway, RestaurantDetailsAskTheCriticsCountOnlyForADelegateThatAnswers) {
    auto d = std::make_shared<Recorder>();
    auto sent = F2ZivuRequest::getRestaurant("1001", d);
    ASSERT_TRUE(waitFor([&] { return d->restaurant != nullptr; }));
    EXPECT_EQ(d->calls, 1);
    // The reply handed over belongs to the request that getRestaurant returned, although a second
    // request was made in between.
    EXPECT_EQ(d->last->request(), sent);
    EXPECT_EQ(d->restaurant->name, "Blue Table");
    EXPECT_EQ(d->restaurant->lyreReviews, 1);
    EXPECT_EQ(d->restaurant->reviews, 25);
    EXPECT_EQ(requestsOf(2), 1u);

    auto silent = std::make_shared<Recorder>();
    silent->answersRestaurant = false;
    F2ZivuRequest::getRestaurant("1002", silent);
    // The details reply asks the delegate whether it takes details, and only then would send the
    // critics' count. A later request, once answered, has come after anything sent then.
    ASSERT_TRUE(waitFor([&] { return silent->askedForDetails.load() > 0; }));
    auto after = std::make_shared<Recorder>();
    F2ZivuRequest::getDefaultLocationWithDelegate(after);
    ASSERT_TRUE(waitFor([&] { return after->city != nullptr; }));
    // Both restaurants asked for their record, while function 2 still stands at the single count
    // asked for the first delegate.
    EXPECT_EQ(requestsOf(3), 2u);
    EXPECT_EQ(requestsOf(2), 1u);
    EXPECT_EQ(silent->askedForDetails.load(), 1);
    EXPECT_EQ(silent->calls, 0);
}

// Sets the service to fail in three ways, one function at a time, and shows that the delegate
// still gets an object it can use without a null check, with the error in the response beside it.
TEST_F(ZivuRequestGateway, FailuresDeliverEmptyObjectsAndGoneDelegatesHearNothing) {
    services_->setMode(1, RestaurantServices::Mode::Error, 42, "Search failed");
    auto d = std::make_shared<Recorder>();
    F2ZivuRequest::getRestaurants(F2ZivuSearch::search(), d);
    ASSERT_TRUE(waitFor([&] { return d->restaurants != nullptr; }));
    EXPECT_EQ(d->last->errorCode(), 42);
    EXPECT_EQ(d->last->errorMessage(), "Search failed");
    // The failed search delivers a list that exists but is empty; the wait above depends on it not
    // being null.
    EXPECT_EQ(d->restaurants->count(), 0u);
    EXPECT_EQ(d->restaurants->total(), 0u);

    services_->setMode(5, RestaurantServices::Mode::Empty);
    F2ZivuRequest::getDefaultLocationWithDelegate(d);
    ASSERT_TRUE(waitFor([&] { return d->city != nullptr; }));
    // An empty answer is turned into the layer's own error, code -1 with a fixed message, as the
    // service supplied none.
    EXPECT_EQ(d->last->errorCode(), -1);
    EXPECT_EQ(d->last->errorMessage(), "No response from server");
    EXPECT_EQ(d->city->city, std::nullopt);

    // Function 2 normally answers in its own format; a JSON answer ends as an empty review list
    // rather than as silence.
    services_->setMode(2, RestaurantServices::Mode::Json);
    F2ZivuRequest::getReviews(0, "1001", 1, 20, d);
    ASSERT_TRUE(waitFor([&] { return d->reviews.has_value(); }));
    EXPECT_TRUE(d->reviews->empty());

    // Released before the reply: not called, nothing fails. A request that held its delegate
    // would keep it alive until the reply had been delivered to it.
    auto gone = std::make_shared<Recorder>();
    // The counter has to be copied out before the recorder goes, because it is read after the
    // recorder's end.
    const auto goneHeard = gone->heard;
    const std::weak_ptr<Recorder> watch = gone;
    const auto listItemsAsked = requestsOf(4);
    F2ZivuRequest::getListItemsWithDelegate(gone);
    // Drops the one strong reference held here while the request is still on its way. If the
    // request held another, the weak pointer would not expire until the delivery.
    gone.reset();
    auto after = std::make_shared<Recorder>();
    services_->setMode(5, RestaurantServices::Mode::Answer);
    F2ZivuRequest::getDefaultLocationWithDelegate(after);
    // Three things have to be true before zero calls means anything: a later request was answered,
    // the list request did reach the service, and the recorder is destroyed.
    ASSERT_TRUE(waitFor([&] { return after->city != nullptr && requestsOf(4) == listItemsAsked + 1 && watch.expired(); }));
    EXPECT_EQ(goneHeard->load(), 0);
}

class ReviewListRecorder : public F2ZivuReviewListDelegate {
public:
    int finished = 0, failed = 0;
    void reviewListDidFinishLoad() override { ++finished; }
    void reviewListDidFailToLoad() override { ++failed; }
};

// Follows one list through its pages, then three special cases: a list with nothing to fetch, a
// good reply without rows, and a reply that belongs to another request. The recorder is shared by
// all the lists, so its counters run on from one case to the next.
TEST_F(ZivuRequestGateway, ReviewPages) {
    auto restaurant = F2ZivuRestaurant::restaurantWithId("1001", "Golden Table");
    // Set by hand because no record is fetched here. The list takes its idea of the end from this
    // number.
    restaurant->reviews = 25;
    auto list = F2ZivuReviewList::initReviewListForRestaurant(restaurant, 0);
    auto d = std::make_shared<ReviewListRecorder>();
    list->setDelegate(d);
    list->requestNext(20);
    // Sent while the first page is loading, it must be dropped; the count of two bodies below
    // would otherwise be three.
    list->requestNext(20);  // one page at a time
    ASSERT_TRUE(waitFor([&] { return d->finished == 1; }));
    EXPECT_EQ(list->count(), 20u);
    list->requestNext(20);
    ASSERT_TRUE(waitFor([&] { return d->finished == 2; }));
    EXPECT_EQ(list->count(), 25u);
    EXPECT_TRUE(list->isComplete());
    auto bodies = services_->requests();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], "2|RestId|4|1001|reviewFlag|1|2|Start|1|1|End|2|20");
    // The second page asks up to row 40 although the restaurant has 25 reviews: the range is not
    // cut to the known count.
    EXPECT_EQ(bodies[1], "2|RestId|4|1001|reviewFlag|1|2|Start|2|21|End|2|40");
    list->requestNext(20);  // complete: nothing asked
    EXPECT_EQ(services_->requests().size(), 2u);

    // No critics' reviews: complete at once, nothing asked, nobody told.
    auto none = F2ZivuReviewList::initReviewListForRestaurant(restaurant, 1);
    none->setDelegate(d);
    none->requestNext(20);
    EXPECT_TRUE(none->isComplete());
    EXPECT_EQ(services_->requests().size(), 2u);
    // Still the two pages of the first list, so the critics' list that completed by itself
    // reported nothing.
    EXPECT_EQ(d->finished, 2);
    EXPECT_EQ(d->failed, 0);

    // An empty good page is a failure and leaves the list as it was.
    auto other = F2ZivuRestaurant::restaurantWithId("1007", "x");
    other->reviews = 30;  // the service has none
    auto short_ = F2ZivuReviewList::initReviewListForRestaurant(other, 0);
    short_->setDelegate(d);
    short_->requestNext(20);
    ASSERT_TRUE(waitFor([&] { return d->failed == 1; }));
    EXPECT_EQ(short_->count(), 0u);
    EXPECT_EQ(short_->end(), 0u);

    // While a page is on its way, the reply of another request changes nothing and tells nobody.
    services_->setMode(2, RestaurantServices::Mode::Silent);
    short_->requestNext(20);
    ASSERT_TRUE(short_->isLoading());
    F2TransactionResponse::Fields stray;
    // A real request with no delegate behind it, used just to give the stray response a request
    // that is not the one the list is waiting for.
    stray.request = F2ZivuRequest::getReviews(0, "1001", 1, 1, std::weak_ptr<F2ZivuRequestDelegate>());
    // One review is passed along, so a list that accepted the stray reply would show a count of 1.
    short_->responseReviews(F2TransactionResponse::create(stray), {std::make_shared<F2ZivuReview>()});
    EXPECT_EQ(short_->count(), 0u);
    EXPECT_TRUE(short_->isLoading());
    EXPECT_EQ(d->finished, 2);
    EXPECT_EQ(d->failed, 1);
}

// A count read before more reviews came: the list ends once it has passed the count, instead of
// asking past the service's end for ever.
TEST_F(ZivuRequestGateway, AReviewListEndsWhenItPassesAStaleCount) {
    auto restaurant = F2ZivuRestaurant::restaurantWithId("1001", "Golden Table");
    restaurant->reviews = 22;  // the service holds 25
    auto list = F2ZivuReviewList::initReviewListForRestaurant(restaurant, 0);
    auto d = std::make_shared<ReviewListRecorder>();
    list->setDelegate(d);
    list->requestNext(20);
    ASSERT_TRUE(waitFor([&] { return d->finished == 1; }));
    // Twenty rows are held and 22 were promised, so another page is due. It brings five, and 25 is
    // past 22 without ever equalling it, which is why the end cannot be a test for equality.
    EXPECT_FALSE(list->isComplete());
    list->requestNext(20);
    ASSERT_TRUE(waitFor([&] { return d->finished == 2; }));
    EXPECT_EQ(list->count(), 25u);
    EXPECT_TRUE(list->isComplete());
    // A complete list does not start loading, and the number of review requests stays at the two
    // pages.
    list->requestNext(20);
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(requestsOf(2), 2u);
}


// Counts the deliveries as well as keeping the city, because a second delivery of the same city
// would otherwise go unnoticed.
class DefaultCityRecorder : public F2ZivuDefaultLocationProviderDelegate {
public:
    int heard = 0;
    std::shared_ptr<F2ZivuCityAutocompleteEntry> city;
    void defaultLocationProvider(F2ZivuDefaultLocationProvider&, const std::shared_ptr<F2ZivuCityAutocompleteEntry>& entry) override {
        ++heard;
        city = entry;
    }
};

// The default city is asked at most once at a time and not again once held; the city chosen last
// is read back by a provider made after a restart, from the same user's store.
TEST_F(ZivuRequestGateway, TheDefaultCityIsAskedOnceAndTheChosenCityOutlivesTheProvider) {
    auto keyStore = Tarvo::Key::Store::create(5050);
    // The key store is unlocked before a value store is created on it, and it stays in use for
    // both stores below.
    ASSERT_TRUE(keyStore->unlock());
    auto store = F2KeyValueStore::create(keyStore);
    auto d = std::make_shared<DefaultCityRecorder>();
    auto provider = F2ZivuDefaultLocationProvider::initWithDelegate(d, store);
    EXPECT_FALSE(provider->lastChosenLocation());
    provider->requestIfNeeded();
    provider->requestIfNeeded();  // on its way: nothing more
    ASSERT_TRUE(waitFor([&] { return d->heard == 1; }));
    ASSERT_TRUE(provider->defaultLocation());
    // The provider holds the city itself as well as passing it to the delegate.
    EXPECT_EQ(provider->defaultLocation()->city, std::optional<std::string>("New York"));
    provider->requestIfNeeded();  // held: nothing more
    // A later request answered: an extra one, from the service or its cache, would have been too.
    auto marker = std::make_shared<Recorder>();
    F2ZivuRequest::getListItemsWithDelegate(marker);
    ASSERT_TRUE(waitFor([&] { return marker->calls > 0; }));
    EXPECT_EQ(requestsOf(5), 1u);
    EXPECT_EQ(d->heard, 1);

    provider->setChosenLocation(*F2ZivuCityAutocompleteEntry::create("London", std::nullopt, "GB"));
    // Two choices in a row: the later one must replace the earlier one in the store.
    provider->setChosenLocation(*F2ZivuCityAutocompleteEntry::create("Paris", std::nullopt, "FR"));
    // Provider and store are both released and the store is created again on the same key store,
    // so Paris can come back just from what was written, not from an object still in memory.
    provider.reset();
    store.reset();
    store = F2KeyValueStore::create(keyStore);
    const auto again = F2ZivuDefaultLocationProvider::initWithDelegate(d, store);
    const auto chosen = again->lastChosenLocation();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->city, std::optional<std::string>("Paris"));
    EXPECT_EQ(chosen->countryIso, std::optional<std::string>("FR"));
    // Unlike the chosen city, the default one is not kept in the store: a new provider starts
    // without it.
    EXPECT_FALSE(again->defaultLocation());
    store.reset();
    // The stored choice would outlive this test, so it is wiped once the store has been released.
    F2KeyValueStore::wipeData();
}

}  // namespace
