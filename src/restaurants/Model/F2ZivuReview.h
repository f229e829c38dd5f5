#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/dataservices/Request/F2Pair.h"
#include "src/restaurants/Model/F2ZivuPairs.h"

// One review of a restaurant, by a user or by the critics' service ("Kestrolan LYRE").
class F2ZivuReview {
public:
    using Array = std::vector<std::shared_ptr<F2ZivuReview>>;
    static constexpr const char* kLyreReviewer = "Kestrolan LYRE";

    static std::shared_ptr<F2ZivuReview> reviewFromDictionary(const F2ZivuRecord& record);
    static std::shared_ptr<F2ZivuReview> reviewFromPairs(const F2Pair::Array& pairs);
    // Records split at "Uuid".
    static Array reviewsFromPairs(const F2Pair::Array& pairs);

    // Ratings: 1 "Excellent" "1", 2 "Very Good" "0.5", 3 "Average" "0", 4 "Poor" "-1", other "-99".
    static int reviewRatingFromRequestString(const std::optional<std::string>& text);
    static std::string requestStringFromReviewRating(int rating);
    static int reviewGoFactoRatingFromRequestString(const std::optional<std::string>& text);
    static std::string requestStringFromReviewGoFactorRating(int goFactor);
    // "yyyyMMdd" in the device's zone; safe on any thread (each reading has its own formatter).
    static std::optional<platform::Date> dateFromText(const std::string& text);

    std::int32_t uuid = 0;
    std::int32_t index = 0;
    std::optional<std::string> reviewer, storyID, reviewText;
    std::optional<platform::Date> reviewDate;
    int goBackBusinessRating = 0;
    int goBackPersonalRating = 0;
    int goBackForADateRating = 0;
    int businessFoodRating = 0;
    int businessServiceRating = 0;

    // The go factor that sums up the three go-back fields.
    int overallGoFactor() const;
    std::string description() const;
    // A critics' review links its full story as a braced "NSN <id>": the id becomes the story.
    void checkForNewsLinks();
};
