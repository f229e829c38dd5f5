/*
 * Builds the requests to a restaurant service and reports the answers to a delegate. A call
 * creates the arguments for a function number, attaches a completion that turns the response's
 * pairs into model objects, and sends them. Parsing runs wherever the completion runs, while the
 * delegate is called on the main thread. The delegate is held weakly, so a running request does
 * not keep it alive. A restaurant's details take two requests in a row; the other calls take one.
 */
#include "src/restaurants/API/F2ZivuRequest.h"

#include <charconv>

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2TransactionPipeDelimitedArgs.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/restaurants/Model/F2ZivuCityAutocompleteEntry.h"
#include "src/restaurants/Model/F2ZivuListItem.h"
#include "src/restaurants/Model/F2ZivuLocation.h"
#include "src/restaurants/Model/F2ZivuPairs.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuRestaurantList.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/restaurants/Model/F2ZivuSearch.h"

namespace {

using Method = F2ZivuRequestDelegate::Method;

// A null response or one without pairs reads as an empty array, so the parsers need no check of
// their own. Keep the response alive while using the returned reference, which may point into it.
const F2Pair::Array& pairsOf(const F2ZivuResponse& response) {
    static const F2Pair::Array* const none = new F2Pair::Array();  // never destroyed: read from delivery threads
    return response && response->pairs() ? *response->pairs() : *none;
}

// Calls `call` with the delegate on the main thread, loading it again there; nothing when it is
// gone or does not answer `method`.
template <class Call>
void deliverToDelegate(const F2ZivuRequest::Delegate& delegate, Method method, Call call) {
    // An absent or uninterested delegate is sorted out here, before anything is queued.
    const auto now = delegate.lock();
    if (!now || !now->responds(method)) return;
    const auto main = platform::dispatch::Queue::main();
    // On the main thread the delegate runs before this function returns; from another thread it
    // runs later. Callers must cope with both.
    if (main->isCurrent()) {
        call(*now);
        return;
    }
    // The block captures the weak pointer and not `now`, so waiting in the queue does not prolong
    // the delegate's life. That is why the delegate can be gone by the time the block runs and has
    // to be locked again.
    main->async([delegate, call = std::move(call)] {
        if (const auto later = delegate.lock()) call(*later);
    });
}

// A filter that was not chosen gives an empty optional, so searchArgs can pass its items along
// without testing them one by one.
std::optional<std::string> code(const std::shared_ptr<F2ZivuListItem>& item) {
    return item ? item->code() : std::nullopt;
}

// Sets caching by function number. Search (1), reviews (2), restaurant details (3) and adding a
// review (8) are neither stored nor answered from the cache; for 8 a cached answer would mean that
// the review was not sent. Saved locations (9) get a cache time of their own, and the remaining
// functions keep the defaults.
void setFlags(F2TransactionPipeDelimitedArgs& args, int functionId) {
    switch (functionId) {
        case 1:
        case 2:
        case 3:
        case 8:
            args.setIsCachable(false);
            args.setAllowCachedResponse(false);
            args.setCacheTime(0);
            break;
        case 9: args.setCacheTime(3600); break;
        default: break;
    }
}

F2ZivuRequest::Ptr send(const std::shared_ptr<F2TransactionPipeDelimitedArgs>& args) {
    return F2TransactionRequest::despatchWithTransaction<F2ZivuRequest>(args);
}

}  // namespace

std::string F2ZivuRequest::coordinateText(double degrees) {
    char buffer[64];
    // Fixed notation with six decimals rules out exponents: 40.7 gives "40.700000". std::to_chars
    // ignores the locale, so the decimal separator is a point whatever the user's language. The
    // buffer is ample for degrees, as "-179.123456" takes 11 of its 64 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

// The common start of the requests here, so the cache flags are set before any field is appended,
// and the fixed fields of functions 5 and 10 come ahead of whatever a caller adds. Function 10,
// the favourites, asks for the range 1 to 50.
std::shared_ptr<F2TransactionPipeDelimitedArgs> F2ZivuRequest::argsForFunction(int functionId) {
    auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(kApplicationId, functionId);
    setFlags(*args, functionId);
    switch (functionId) {
        case 5: args->appendRawString("1", "StateFlag"); break;
        case 10:
            args->appendRawString("1", "Start");
            args->appendRawString("50", "End");
            break;
        default: break;
    }
    return args;
}

std::shared_ptr<F2TransactionPipeDelimitedArgs> F2ZivuRequest::searchArgs(const F2ZivuSearch& search) {
    auto args = argsForFunction(1);
    // Numbers and flags produced here are appended raw, while the texts and codes that come from
    // the search go through appendString.
    args->appendRawString(std::to_string(search.start), "Start");
    args->appendRawString(std::to_string(search.end), "End");
    args->appendString(search.name, "Name");
    args->appendString(search.city, "City");
    args->appendString(search.street, "Street");
    args->appendString(search.state, "State");
    args->appendString(search.zip, "Zip");
    args->appendString(search.country, "Country");
    args->appendString(code(search.cuisine), "Cuisine");
    args->appendString(code(search.expense), "expense");
    args->appendString(code(search.meal), "mealType");
    // The radius belongs to the coordinates: without a location it has no centre, so a chosen
    // radius is then left out.
    if (search.location) {
        args->appendRawString(coordinateText(search.location->longitude), "longitude");
        args->appendRawString(coordinateText(search.location->latitude), "latitude");
        args->appendRawString("1", "returnLocFlag");
        args->appendString(code(search.radius), "radius");
    }
    args->appendString(code(search.sort), "SortBy");
    // A flag that is off leaves its field out; no "N" or "0" is sent for it.
    if (search.onlyVIP) args->appendRawString("Y", "VipOnly");
    if (search.onlyOwnerReviews) args->appendRawString("Y", "MyOnly");
    if (search.onlyLyreReviews) args->appendRawString("Y", "LyreOnly");
    if (search.privateDining) args->appendRawString("1", "privFlag");
    if (search.delivery) args->appendRawString("1", "deliverFlag");
    return args;
}

std::shared_ptr<F2TransactionPipeDelimitedArgs> F2ZivuRequest::reviewsArgs(int reviewType, const std::string& restId,
                                                                           std::int32_t from, std::int32_t to) {
    auto args = argsForFunction(2);
    args->appendString(restId, "RestId");
    // Zero asks with "2" and any other type with "1". getRestaurant relies on type 1 for the count
    // it stores in lyreReviews.
    args->appendRawString(reviewType != 0 ? "1" : "2", "reviewFlag");
    args->appendRawString(std::to_string(from), "Start");
    args->appendRawString(std::to_string(to), "End");
    return args;
}

std::shared_ptr<F2TransactionPipeDelimitedArgs> F2ZivuRequest::addReviewArgs(const F2ZivuReview& review, const std::string& restId) {
    auto args = argsForFunction(8);
    args->appendString(restId, "RestId");
    args->appendRawString(review.reviewText, "Review");
    // The go-back answers and the service and food ratings have separate converters in
    // F2ZivuReview, so a new rating field must use the one for its kind.
    args->appendString(F2ZivuReview::requestStringFromReviewGoFactorRating(review.goBackBusinessRating), "BusGoBack");
    args->appendString(F2ZivuReview::requestStringFromReviewGoFactorRating(review.goBackPersonalRating), "PerGoBack");
    args->appendString(F2ZivuReview::requestStringFromReviewGoFactorRating(review.goBackForADateRating), "PerDate");
    args->appendString(F2ZivuReview::requestStringFromReviewRating(review.businessServiceRating), "BusService");
    args->appendString(F2ZivuReview::requestStringFromReviewRating(review.businessFoodRating), "BusFood");
    return args;
}

F2ZivuRequest::Ptr F2ZivuRequest::getListItemsWithDelegate(Delegate delegate) {
    auto args = argsForFunction(4);
    args->setComplete([delegate](F2ZivuResponse response) {
        // One response carries all four lists, and each parser picks its own out of the same
        // pairs. The inner lambda copies the results, so they outlive this completion when the
        // call is queued.
        const auto& pairs = pairsOf(response);
        auto sorts = F2ZivuListItem::sortWithPairs(pairs);
        auto states = F2ZivuListItem::stateWithPairs(pairs);
        auto countries = F2ZivuListItem::countryWithPairs(pairs);
        auto cuisines = F2ZivuListItem::cuisineWithPairs(pairs);
        deliverToDelegate(delegate, Method::ListItems, [=](F2ZivuRequestDelegate& d) { d.responseSortItems(response, sorts, states, countries, cuisines); });
    });
    return send(args);
}

F2ZivuRequest::Ptr F2ZivuRequest::getDefaultLocationWithDelegate(Delegate delegate) {
    auto args = argsForFunction(5);
    args->setComplete([delegate](F2ZivuResponse response) {
        const auto record = F2ZivuPairs::singleRecord(pairsOf(response));
        // An empty state or country becomes nullopt, so the entry does not hold a blank part as if
        // it were a value; the city is passed as received. Capturing the record by reference works
        // because the helper is used only inside this completion.
        auto nonEmpty = [&record](const char* key) {
            auto value = F2ZivuPairs::field(record, key);
            return value && value->empty() ? std::nullopt : value;
        };
        auto entry = F2ZivuCityAutocompleteEntry::create(F2ZivuPairs::field(record, "CityName"), nonEmpty("State"), nonEmpty("Country"));
        deliverToDelegate(delegate, Method::DefaultLocation, [=](F2ZivuRequestDelegate& d) { d.responseDefaultLocation(response, entry); });
    });
    return send(args);
}

F2ZivuRequest::Ptr F2ZivuRequest::getFavouritesWithDelegate(Delegate delegate) {
    auto args = argsForFunction(10);
    args->setComplete([delegate](F2ZivuResponse response) {
        deliverToDelegate(delegate, Method::Favourites, [=](F2ZivuRequestDelegate& d) { d.responseFavourites(response, {}); });
    });
    return send(args);
}

F2ZivuRequest::Ptr F2ZivuRequest::getSavedLocationsWithDelegate(Delegate delegate) {
    auto args = argsForFunction(9);
    args->setComplete([delegate](F2ZivuResponse response) {
        auto locations = F2ZivuLocation::locationsFromPairs(pairsOf(response));
        deliverToDelegate(delegate, Method::Locations, [=](F2ZivuRequestDelegate& d) { d.responseLocations(response, locations); });
    });
    return send(args);
}

F2ZivuRequest::Ptr F2ZivuRequest::getRestaurants(const std::shared_ptr<F2ZivuSearch>& search, Delegate delegate) {
    // A null search is sent as a default one, but the result list below is built with the pointer
    // as given, null included.
    auto args = searchArgs(search ? *search : F2ZivuSearch());
    args->setComplete([delegate, search](F2ZivuResponse response) {
        auto list = F2ZivuRestaurantList::initWithSearch(search, pairsOf(response));
        deliverToDelegate(delegate, Method::Restaurants, [=](F2ZivuRequestDelegate& d) { d.responseRestaurants(response, list); });
    });
    return send(args);
}

F2ZivuRequest::Ptr F2ZivuRequest::getRestaurant(const std::string& restId, Delegate delegate) {
    auto args = argsForFunction(3);
    args->appendString(restId, "RestId");
    args->setComplete([delegate, restId](F2ZivuResponse first) {
        const auto now = delegate.lock();
        // With nobody to receive the result, the second request is not sent.
        if (!now || !now->responds(Method::Restaurant)) return;
        auto restaurant = F2ZivuRestaurant::restaurantFromPairs(pairsOf(first));
        // Asks for the range 1 to 1 because just the record's "Total" is needed, not the reviews
        // themselves.
        auto count = reviewsArgs(1, restId, 1, 1);
        count->setComplete([delegate, first, restaurant](F2ZivuResponse second) {
            const auto record = F2ZivuPairs::singleRecord(pairsOf(second));
            // A failed count is taken as 0 and does not fail the whole call: the details still
            // reach the delegate, together with the first response.
            const long long total = second && second->isGood() ? F2ZivuPairs::integer(F2ZivuPairs::field(record, "Total")) : 0;
            // Set before delivery, so the delegate receives the restaurant with its count already
            // filled in.
            restaurant->lyreReviews = F2ZivuRestaurant::countFromText(total);
            deliverToDelegate(delegate, Method::Restaurant, [=](F2ZivuRequestDelegate& d) { d.responseRestaurant(first, restaurant); });
        });
        send(count);
    });
    // The caller gets the details request; the count request is started later by the completion
    // and is not handed out.
    return send(args);
}

F2ZivuRequest::Ptr F2ZivuRequest::getReviews(int reviewType, const std::string& restId, std::int32_t from, std::int32_t to,
                                             Delegate delegate) {
    auto args = reviewsArgs(reviewType, restId, from, to);
    args->setComplete([delegate](F2ZivuResponse response) {
        auto reviews = F2ZivuReview::reviewsFromPairs(pairsOf(response));
        deliverToDelegate(delegate, Method::Reviews, [=](F2ZivuRequestDelegate& d) { d.responseReviews(response, reviews); });
    });
    return send(args);
}

F2ZivuRequest::Ptr F2ZivuRequest::getMyReviewForRestaurant(const std::string& restId, Delegate delegate) {
    auto args = argsForFunction(2);
    args->appendString(restId, "RestId");
    args->appendRawString("1", "myReviewsFlag");
    args->appendRawString("1", "Start");
    args->appendRawString("1", "End");
    args->setComplete([delegate](F2ZivuResponse response) {
        auto reviews = F2ZivuReview::reviewsFromPairs(pairsOf(response));
        // The range of 1 to 1 asks for a single review, yet the parser returns a list, so the
        // first is taken. An empty list gives null, and the response passed alongside lets the
        // delegate see how the request went.
        std::shared_ptr<F2ZivuReview> mine = reviews.empty() ? nullptr : reviews.front();
        deliverToDelegate(delegate, Method::MyReview, [=](F2ZivuRequestDelegate& d) { d.responseMyReview(response, mine); });
    });
    return send(args);
}

F2ZivuRequest::Ptr F2ZivuRequest::addReview(const F2ZivuReview& review, const std::string& restId, Delegate delegate) {
    auto args = addReviewArgs(review, restId);
    args->setComplete([delegate](F2ZivuResponse response) {
        // When the answer has no such field, the delegate is still called, with an empty optional
        // and the response.
        const auto confirmation = F2ZivuPairs::field(F2ZivuPairs::singleRecord(pairsOf(response)), "Confirmation");
        deliverToDelegate(delegate, Method::AddReview, [=](F2ZivuRequestDelegate& d) { d.responseAddReviewConfirmation(response, confirmation); });
    });
    return send(args);
}
