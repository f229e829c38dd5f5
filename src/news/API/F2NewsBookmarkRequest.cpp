/*
 * Builds the bookmark body with a fixed type and a fixed count of ten; only the offset varies, so
 * successive pages use offsets 0, 10, 20 and so on.
 */
#include "src/news/API/F2NewsBookmarkRequest.h"

F2NewsBookmarkRequest::F2NewsBookmarkRequest(std::uint32_t offset) {
    setRequestDictionary(platform::Value::dictionary({{"BookmarkRequest", platform::Value::dictionary({
                                                                              {"bookmarkType", "BOOKMARKED"},
                                                                              {"numResultsWanted", 10},
                                                                              {"offset", offset},
                                                                          })}}));
}
