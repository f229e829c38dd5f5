#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "src/restaurants/API/F2ZivuRequest.h"

class F2ZivuRestaurant;
class F2ZivuReview;

class F2ZivuReviewListDelegate {
public:
    virtual ~F2ZivuReviewListDelegate() = default;
    virtual void reviewListDidFinishLoad() {}
    virtual void reviewListDidFailToLoad() {}
};

// The reviews of one restaurant of one kind (0 the users', any other the critics'), loaded page by
// page with at most one page asked at a time. Main thread.
class F2ZivuReviewList : public F2ZivuRequestDelegate, public std::enable_shared_from_this<F2ZivuReviewList> {
public:
    static std::shared_ptr<F2ZivuReviewList> initReviewListForRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant, int reviewType);

    std::size_t count() const { return m_reviews.size(); }
    std::uint32_t total() const { return m_total; }
    std::uint32_t end() const { return m_end; }
    int reviewType() const { return m_reviewType; }
    // Reached or passed: a count read earlier may be smaller than what the service now holds.
    bool isComplete() const { return count() >= m_total; }
    bool isLoading() const { return m_request != nullptr; }
    std::shared_ptr<F2ZivuReview> reviewAtIndex(std::size_t index) const;
    // The loaded reviews in order, to walk through.
    const std::vector<std::shared_ptr<F2ZivuReview>>& reviews() const { return m_reviews; }
    const std::shared_ptr<F2ZivuRestaurant>& restaurant() const { return m_restaurant; }
    std::shared_ptr<F2ZivuReviewListDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ZivuReviewListDelegate> delegate) { m_delegate = std::move(delegate); }

    // Asks for the next page of at most `n` reviews.
    void requestNext(std::uint32_t n);

    bool responds(Method method) const override { return method == Method::Reviews; }
    void responseReviews(const F2ZivuResponse& response, const std::vector<std::shared_ptr<F2ZivuReview>>& reviews) override;

private:
    std::shared_ptr<F2ZivuRestaurant> m_restaurant;
    int m_reviewType = 0;
    std::vector<std::shared_ptr<F2ZivuReview>> m_reviews;
    std::uint32_t m_end = 0;
    std::uint32_t m_total = 0;
    std::shared_ptr<F2TransactionRequest> m_request;
    std::weak_ptr<F2ZivuReviewListDelegate> m_delegate;
};
