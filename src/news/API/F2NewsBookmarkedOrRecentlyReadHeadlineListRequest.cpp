/*
 * Builds the request for either personal list from a numeric type. The type is turned into text
 * once, in `create`, and that text goes into the body and is kept in typeText_ as the storage key.
 */
#include "src/news/API/F2NewsBookmarkedOrRecentlyReadHeadlineListRequest.h"

std::optional<std::string> F2NewsBookmarkedOrRecentlyReadHeadlineListRequest::bookmarkTypeText(
    F2NewsBookmarkedOrRecentlyReadType type) {
    if (type == 0) return "BOOKMARKED";
    if (type == 1) return "RECENTLY_READ";
    return std::nullopt;
}

std::shared_ptr<F2NewsBookmarkedOrRecentlyReadHeadlineListRequest> F2NewsBookmarkedOrRecentlyReadHeadlineListRequest::create(
    F2NewsBookmarkedOrRecentlyReadType type, std::int32_t numResultsWanted, std::uint32_t offset) {
    // A type such as -1 or 2 has no text, so no request is made. The constructor takes its text as
    // given, which makes this the place where the type is checked.
    auto text = bookmarkTypeText(type);
    if (!text) return nullptr;
    return std::make_shared<F2NewsBookmarkedOrRecentlyReadHeadlineListRequest>(*text, numResultsWanted, offset);
}

F2NewsBookmarkedOrRecentlyReadHeadlineListRequest::F2NewsBookmarkedOrRecentlyReadHeadlineListRequest(
    const std::string& typeText, std::int32_t numResultsWanted, std::uint32_t offset)
    : typeText_(typeText) {
    setRequestDictionary(platform::Value::dictionary({{"BookmarkRequest", platform::Value::dictionary({
                                                                              {"bookmarkType", typeText},
                                                                              {"numResultsWanted", numResultsWanted},
                                                                              {"offset", offset},
                                                                          })}}));
}
