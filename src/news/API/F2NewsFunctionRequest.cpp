/*
 * Turns a news command into a request body, leaving out each optional part that has no value.
 * Paging changes the same request in place: f2NewsLoadMore writes the last headline into the
 * existing body, and the next send continues from there.
 */
#include "src/news/API/F2NewsFunctionRequest.h"

#include <algorithm>
#include <cctype>

#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/news/API/F2NewsSqrlRequest.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"

namespace {

// The lambda takes an unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string functionUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void f2NewsLoadMore(F2ServiceRequest& request, const char* bodyName, const std::string& suid,
                    std::optional<platform::Date> toa) {
    // Both halves of the cursor are needed; if either is missing the body stays as it was.
    if (suid.empty() || !toa) return;
    platform::Value body = request.requestDictionary();
    // bodyName must be the key the constructor stored the body under. A second call replaces the
    // earlier cursor, so only the newest one is sent.
    body[bodyName]["lastHeadline"] = platform::Value::dictionary({
        {"suid", suid},
        {"toa", NSDateKXAdditions::rfc3339DateString(*toa)},
    });
    request.setRequestDictionary(std::move(body));
}

std::shared_ptr<F2NewsFunctionRequest> F2NewsFunctionRequest::create(const Parameters& parameters, std::uint32_t numWanted) {
    if (parameters.mnemonic.empty()) return nullptr;
    return std::make_shared<F2NewsFunctionRequest>(parameters, numWanted);
}

F2NewsFunctionRequest::F2NewsFunctionRequest(const Parameters& parameters, std::uint32_t numWanted) {
    auto function = platform::Value::dictionary({{"mnemonic", functionUpper(parameters.mnemonic)}});
    platform::Value securities = platform::Value::array();
    for (const auto& ticker : parameters.tickers) {
        // Tickers that don't parse are dropped without an error: of three with one unreadable, two
        // are sent.
        if (auto key = F2Parsekey::parsekeyWithString(functionUpper(ticker))) securities.append(key->asString());
    }
    // When no ticker is left, the field is omitted instead of being sent as an empty array.
    if (const auto* array = securities.arrayPtr(); array && !array->empty()) function["security"] = securities;
    if (parameters.tail) function["tail"] = functionUpper(*parameters.tail);
    auto body = platform::Value::dictionary({{"function", function}, {"numSearchResultsWanted", numWanted}});
    if (parameters.fromDate) body["oldDT"] = NSDateKXAdditions::rfc3339DateString(*parameters.fromDate);
    if (parameters.toDate) body["newDT"] = NSDateKXAdditions::rfc3339DateString(*parameters.toDate);
    if (auto text = F2NewsSqrlRequest::includeBestStoriesText(parameters.includeBestStories)) body["includeBestStories"] = *text;
    setRequestDictionary(platform::Value::dictionary({{"NewsFunctionRequest", body}}));
}

void F2NewsFunctionRequest::loadMoreFromLastSUID(const std::string& suid, std::optional<platform::Date> toa) {
    f2NewsLoadMore(*this, "NewsFunctionRequest", suid, toa);
}
