#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// The demo restaurant guide (application 115), '|'-delimited as docs/restaurants.md says:
// requests "<fid>|<key>|<len>|<value>|...", replies "0|<key>|<len>|<value>|..." or
// "<code>|<text>". Functions 1 search, 2 reviews (users' "reviewFlag" 2, critics' 1, the user's
// own with "myReviewsFlag"), 3 details, 4 list items, 5 default city, 8 vote or review, 9 saved
// places, 10 favourites. Demo cities: New York (45 restaurants, ids 1001-1045), London (12,
// 2001-2012), Paris (8, 3001-3008), each around its centre. Thread-safe.
class RestaurantServices : public std::enable_shared_from_this<RestaurantServices> {
public:
    static constexpr std::int32_t kApplicationId = 115;

    static std::shared_ptr<RestaurantServices> install(TestGateway& gateway);
    static std::shared_ptr<RestaurantServices> create();

    // How one function answers until scripted back to Answer.
    enum class Mode { Answer, Error, Empty, Json, Silent, HugeCounts, NegativeCounts };
    void setMode(int functionId, Mode mode, int errorCode = 99, std::string errorText = "Service unavailable");
    // Bodies received, in order of arrival.
    std::vector<std::string> requests() const;
    // The answer to one body (for the handler and the fuzz seeds); nothing for silence.
    std::optional<std::string> answer(const std::string& body, const std::string& user);

    // A request body read back: its function id and its fields in order; none when malformed.
    struct Body {
        int functionId = 0;
        std::vector<std::pair<std::string, std::string>> fields;
        std::optional<std::string> field(const std::string& key) const;
    };
    static std::optional<Body> parseBody(const std::string& body);
    // The autocomplete rows of the guide's contexts (application 118's pair reply, "0|" first):
    // "ZIVU_RESTAURANTS" (FK name, FD "street, city", FR "ZR" and the id) and "ZIVU_CITIES" (FK
    // city, FD "NY,US" or "GB"), for the names or cities with a word starting with each word of
    // the entry; none for another context.
    static std::optional<std::string> answerAutoComplete(const std::string& context, const std::string& entry);

    struct Passkey;
    explicit RestaurantServices(const Passkey&);

private:
    struct Review {
        std::int32_t uuid = 0;
        std::string reviewer, text, date, busGoBack, perGoBack, perDate, storyId;
    };
    std::string answerSearch(const Body& body, Mode mode) const;
    std::string answerReviews(const Body& body, const std::string& user, Mode mode) const;
    std::string answerDetails(const Body& body) const;
    std::string answerAddReview(const Body& body, const std::string& user);
    std::vector<Review> peerReviews(const std::string& restId) const;

    mutable std::mutex restaurantMutex_;  // guards every field below
    std::vector<std::string> requests_;
    struct Script {
        Mode mode = Mode::Answer;
        int errorCode = 0;
        std::string errorText;
    };
    std::map<int, Script> scripts_;
    // Reviews and votes written by users: restaurant id → reviews, newest last.
    std::map<std::string, std::vector<std::pair<std::string, Review>>> added_;
    std::int32_t nextUuid_ = 900000;
};

struct RestaurantServices::Passkey {
private:
    Passkey() = default;
    friend class RestaurantServices;
};

}  // namespace testgateway
