#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2TransactionRequest.h"

class F2TransactionPipeDelimitedArgs;
class F2TransactionResponse;
class F2ZivuCityAutocompleteEntry;
class F2ZivuListItem;
class F2ZivuLocation;
class F2ZivuRestaurant;
class F2ZivuRestaurantList;
class F2ZivuReview;
class F2ZivuSearch;

using F2ZivuResponse = std::shared_ptr<F2TransactionResponse>;

// Told of the restaurant service's replies, on the main thread; every method optional. A failed
// transaction still arrives, with empty objects.
class F2ZivuRequestDelegate {
public:
    enum class Method { Restaurant, DefaultLocation, Favourites, Restaurants, Reviews, MyReview, Locations, ListItems, AddReview };
    virtual ~F2ZivuRequestDelegate() = default;
    // Whether the delegate answers `method`; a reply for a method it does not answer is dropped
    // (and the restaurant request then asks no second transaction).
    virtual bool responds(Method) const { return true; }

    virtual void responseRestaurant(const F2ZivuResponse&, const std::shared_ptr<F2ZivuRestaurant>&) {}
    virtual void responseDefaultLocation(const F2ZivuResponse&, const std::shared_ptr<F2ZivuCityAutocompleteEntry>&) {}
    virtual void responseFavourites(const F2ZivuResponse&, const std::vector<std::shared_ptr<F2ZivuRestaurant>>&) {}
    virtual void responseRestaurants(const F2ZivuResponse&, const std::shared_ptr<F2ZivuRestaurantList>&) {}
    virtual void responseReviews(const F2ZivuResponse&, const std::vector<std::shared_ptr<F2ZivuReview>>&) {}
    virtual void responseMyReview(const F2ZivuResponse&, const std::shared_ptr<F2ZivuReview>&) {}
    virtual void responseLocations(const F2ZivuResponse&, const std::vector<std::shared_ptr<F2ZivuLocation>>&) {}
    // Sorts, states, countries, cuisines.
    virtual void responseSortItems(const F2ZivuResponse&, const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                   const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                   const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                   const std::vector<std::shared_ptr<F2ZivuListItem>>&) {}
    virtual void responseAddReviewConfirmation(const F2ZivuResponse&, const std::optional<std::string>&) {}
};

// The restaurant service on application 115: one '|'-delimited transaction per exchange. Each
// operation returns the sent request, which the reply's `request` is. Delegates are held weakly.
class F2ZivuRequest : public F2TransactionRequest {
public:
    static constexpr std::int32_t kApplicationId = 115;
    using Delegate = std::weak_ptr<F2ZivuRequestDelegate>;
    using Ptr = std::shared_ptr<F2TransactionRequest>;

    static Ptr getListItemsWithDelegate(Delegate delegate);
    static Ptr getDefaultLocationWithDelegate(Delegate delegate);
    static Ptr getFavouritesWithDelegate(Delegate delegate);
    static Ptr getSavedLocationsWithDelegate(Delegate delegate);
    static Ptr getRestaurants(const std::shared_ptr<F2ZivuSearch>& search, Delegate delegate);
    // Details (function 3), then the critics' review count (function 2) before the delegate hears.
    static Ptr getRestaurant(const std::string& restId, Delegate delegate);
    // Review type 0: the users' reviews; any other: the critics'.
    static Ptr getReviews(int reviewType, const std::string& restId, std::int32_t from, std::int32_t to, Delegate delegate);
    static Ptr getMyReviewForRestaurant(const std::string& restId, Delegate delegate);
    static Ptr addReview(const F2ZivuReview& review, const std::string& restId, Delegate delegate);

    // The arguments each operation sends (for tests and the gateway's fixtures).
    static std::shared_ptr<F2TransactionPipeDelimitedArgs> argsForFunction(int functionId);
    static std::shared_ptr<F2TransactionPipeDelimitedArgs> searchArgs(const F2ZivuSearch& search);
    static std::shared_ptr<F2TransactionPipeDelimitedArgs> reviewsArgs(int reviewType, const std::string& restId,
                                                                       std::int32_t from, std::int32_t to);
    static std::shared_ptr<F2TransactionPipeDelimitedArgs> addReviewArgs(const F2ZivuReview& review, const std::string& restId);
    // "%f" in the C locale.
    static std::string coordinateText(double degrees);
};
