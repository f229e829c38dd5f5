#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/news/API/F2NewsHeadlinesRequestBase.h"

// The personal lists: 0 bookmarked, 1 recently read.
using F2NewsBookmarkedOrRecentlyReadType = std::int32_t;

// "BookmarkRequest" of the bookmarked or recently-read list. Each list keeps one stored reply
// whatever the count and offset: the key is the type's text.
class F2NewsBookmarkedOrRecentlyReadHeadlineListRequest : public F2NewsHeadlinesRequestBase {
public:
    // None for a type other than 0 and 1 (the caller must not send).
    static std::shared_ptr<F2NewsBookmarkedOrRecentlyReadHeadlineListRequest> create(F2NewsBookmarkedOrRecentlyReadType type,
                                                                                     std::int32_t numResultsWanted,
                                                                                     std::uint32_t offset);
    F2NewsBookmarkedOrRecentlyReadHeadlineListRequest(const std::string& typeText, std::int32_t numResultsWanted,
                                                      std::uint32_t offset);

    // "BOOKMARKED", "RECENTLY_READ"; none for another type.
    static std::optional<std::string> bookmarkTypeText(F2NewsBookmarkedOrRecentlyReadType type);
    std::string requestKey() const override { return typeText_; }
    std::string className() const override { return "F2NewsBookmarkedOrRecentlyReadHeadlineListRequest"; }

private:
    const std::string typeText_;
};
