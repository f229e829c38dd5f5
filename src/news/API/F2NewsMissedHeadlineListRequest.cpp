/*
 * Builds the body for a page of missed stories; the caller picks both page size and offset, so
 * with a size of 20 the second page starts at offset 20.
 */
#include "src/news/API/F2NewsMissedHeadlineListRequest.h"

F2NewsMissedHeadlineListRequest::F2NewsMissedHeadlineListRequest(std::uint32_t numResultsWanted, std::uint32_t offset) {
    setRequestDictionary(platform::Value::dictionary({{"MissedRequest", platform::Value::dictionary({
                                                                            {"numResultsWanted", numResultsWanted},
                                                                            {"offset", offset},
                                                                        })}}));
}
