#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageSearch.h"
#include "src/mail/lists/F2TarvoMsgSearchResult.h"

// The latest time the search deals in, and "the present" a fetch starts from: the end of the year
// 9999 (UTC). Times are 64-bit, so mail past January 2038 lies below it like any other, and the ±1
// steps of paging cannot overflow.
constexpr std::int64_t kF2MessageSearchLatestTime = 253402300799;

// Times in replies are read as 64-bit and kept within 0…kF2MessageSearchLatestTime.
std::int64_t F2MessageSearchClampedTime(std::int64_t seconds);

// The server search request on the mail service (201): {"search": {parameters}}.
class F2MessageSearchRequest {
public:
    static constexpr std::int32_t kApplicationId = 201;
    static F2MessageSearchRequest searchRequestWithFilter(const F2MessageFilter& filter);
    static F2TarvoMsgBySearch bySearchFromFilter(const F2MessageFilter& filter);

    F2TarvoMsgBySearch& search() { return search_; }
    const F2TarvoMsgBySearch& search() const { return search_; }
    // "datesFrom" just below the oldest result received (+1, so messages of that same second come
    // again), or one second further when the search would not move on.
    void continueWithOldestResultTimestamp(std::int64_t oldest);
    // Compact JSON.
    std::string text() const;

private:
    F2TarvoMsgBySearch search_;
};

// One "searchResult" object, with its messages made for an owner: event i lives in "folder"[i].
// Events without a text "id", or whose folder entry is no text, are left out; "events" and
// "folder" of unequal lengths (or either missing) give no messages at all.
class F2MessageSearchResult : public F2TarvoMsgSearchResult {
public:
    static constexpr std::int64_t kOneYear = 31536000;
    static F2MessageSearchResult fromJSONObject(const Json::Value& result, std::int32_t owner);

    // None when the events could not be paired with their folders.
    const std::optional<std::vector<F2MessageHeader::Ptr>>& messages() const { return messages_; }
    std::size_t messageCount() const { return messages_ ? messages_->size() : 0; }
    // The older end lies less than a year back: the search may go on.
    bool hasMore() const { return hasMore_; }
    // Events dropped as unreadable (no id, folder entry not text).
    std::size_t skippedEvents() const { return skipped_; }

private:
    std::optional<std::vector<F2MessageHeader::Ptr>> messages_;
    bool hasMore_ = false;
    std::size_t skipped_ = 0;
};

class F2MessageSearchResponse {
public:
    explicit F2MessageSearchResponse(F2MessageSearchResult result) : result_(std::move(result)) {}
    // None for bytes that are no JSON object or hold no "searchResult" object (logged by size with
    // the parser's account or the top-level keys, never the reply's text).
    static std::shared_ptr<const F2MessageSearchResponse> searchResponseWithData(std::string_view data, std::int32_t owner);
    static std::shared_ptr<const F2MessageSearchResponse> searchResponseWithJSON(const Json::Value& reply, std::int32_t owner,
                                                                                 std::size_t size = 0);
    const F2MessageSearchResult& result() const { return result_; }

private:
    F2MessageSearchResult result_;
};
