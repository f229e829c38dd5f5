#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/news/API/F2NewsHeadlinesRequestBase.h"

// "NewsFunctionRequest": a news command (mnemonic, securities, tail), paged by the last headline.
class F2NewsFunctionRequest : public F2NewsHeadlinesRequestBase {
public:
    struct Parameters {
        std::string mnemonic;  // required
        std::vector<std::string> tickers;
        std::optional<std::string> tail;
        std::optional<platform::Date> fromDate;
        std::optional<platform::Date> toDate;
        int includeBestStories = 3;  // 0 NO, 1 YES, 2 USE_USER_PREFERENCE
    };

    // None without a mnemonic (the caller must not send).
    static std::shared_ptr<F2NewsFunctionRequest> create(const Parameters& parameters, std::uint32_t numWanted);
    F2NewsFunctionRequest(const Parameters& parameters, std::uint32_t numWanted);

    void loadMoreFromLastSUID(const std::string& suid, std::optional<platform::Date> toa);
    std::string className() const override { return "F2NewsFunctionRequest"; }
};

// Sets the inner body's "lastHeadline" (shared by the two search requests).
void f2NewsLoadMore(F2ServiceRequest& request, const char* bodyName, const std::string& suid,
                    std::optional<platform::Date> toa);
