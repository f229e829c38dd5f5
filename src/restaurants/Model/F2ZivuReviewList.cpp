/*
 * Loads one restaurant's reviews page by page and tells a delegate how each page went. requestNext
 * asks for the range after m_end and keeps the request in m_request, which blocks further requests
 * until responseReviews receives its reply. The delegate is held weakly, so its owner has to keep
 * it alive.
 */
#include "src/restaurants/Model/F2ZivuReviewList.h"

#include <algorithm>

#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"

std::shared_ptr<F2ZivuReviewList> F2ZivuReviewList::initReviewListForRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant,
                                                                                int reviewType) {
    auto list = std::make_shared<F2ZivuReviewList>();
    list->m_reviewType = reviewType;
    if (restaurant) {
        // The counts are the service's: never used to size anything here.
        const std::int32_t total = reviewType != 0 ? restaurant->lyreReviews : restaurant->reviews;
        // A negative count becomes 0 before the unsigned cast, which would otherwise make it huge.
        // Without a restaurant the total stays 0 and the list is complete from the start.
        list->m_total = static_cast<std::uint32_t>(std::max(total, 0));
    }
    list->m_restaurant = std::move(restaurant);
    return list;
}

std::shared_ptr<F2ZivuReview> F2ZivuReviewList::reviewAtIndex(std::size_t index) const {
    return index < m_reviews.size() ? m_reviews[index] : nullptr;
}

void F2ZivuReviewList::requestNext(std::uint32_t n) {
    if (isComplete() || m_request || !m_restaurant) return;
    const std::uint32_t amount = std::min(n, m_total);
    // Positions count from 1 and include both ends: with 25 reviews and n 10, the first call asks
    // for 1 to 10 and the next for 11 to 20. weak_from_this needs an owning shared_ptr, which the
    // factory provides.
    m_request = F2ZivuRequest::getReviews(m_reviewType, m_restaurant->restId.value_or(""), static_cast<std::int32_t>(m_end + 1),
                                          static_cast<std::int32_t>(m_end + amount), weak_from_this());
}

void F2ZivuReviewList::responseReviews(const F2ZivuResponse& response, const std::vector<std::shared_ptr<F2ZivuReview>>& reviews) {
    // A reply that does not belong to the pending request is dropped without a word to the
    // delegate.
    if (!response || !m_request || response->request() != m_request) return;
    // Cleared before the delegate is called, so that it can ask for the next page from within its
    // callback.
    m_request.reset();
    const auto delegate = m_delegate.lock();
    // A good reply with no reviews is reported as a failure, and m_end stays put so the same range
    // can be asked again.
    if (response->isGood() && !reviews.empty()) {
        for (const auto& review : reviews) {
            if (review) m_reviews.push_back(review);
        }
        // Null entries are counted here though they are not stored, so the next range starts after
        // all the positions already answered.
        m_end += static_cast<std::uint32_t>(reviews.size());
        if (delegate) delegate->reviewListDidFinishLoad();
    } else if (delegate) {
        delegate->reviewListDidFailToLoad();
    }
}
