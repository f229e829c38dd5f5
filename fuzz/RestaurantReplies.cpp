// Fuzz target for the restaurant service's replies: the payload as the transaction layer hands it
// over, read as '|'-delimited pairs, then through every reader of the guide's value objects. A
// reply that does not read must fail with the reply layer's exception; counts read from it stay
// within their bounds.
#include <cstdint>
#include <cstdlib>

#include "src/dataservices/Request/F2TransactionReply.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/restaurants/Model/F2ZivuListItem.h"
#include "src/restaurants/Model/F2ZivuLocation.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuRestaurantList.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/restaurants/Model/F2ZivuSearch.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    F2TransactionReply reply(nullptr);
    try {
        reply.initWithPayload(reinterpret_cast<const char*>(data), size, TransactionServerRequest::TYPE_NAME);
    } catch (const KXException&) {
        return 0;
    }
    if (!reply.pairs()) return 0;
    const auto& pairs = *reply.pairs();
    auto list = F2ZivuRestaurantList::initWithSearch(F2ZivuSearch::search(), pairs);
    for (const auto& restaurant : list->array()) {
        // Counts keep their value; only a negative one is taken as none.
        if (restaurant->reviews < 0 || restaurant->lyreReviews < 0) std::abort();
        (void)restaurant->goFactor();
    }
    (void)list->boundingRegion();
    for (const auto& review : F2ZivuReview::reviewsFromPairs(pairs)) (void)review->overallGoFactor();
    (void)F2ZivuLocation::locationsFromPairs(pairs);
    (void)F2ZivuListItem::sortWithPairs(pairs);
    (void)F2ZivuListItem::cuisineWithPairs(pairs);
    return 0;
}
