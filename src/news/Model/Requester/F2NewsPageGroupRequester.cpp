/*
 * Fetches a page group and delivers its optional title and its list of page headers on the main
 * thread. Both entry points end in request(), which runs the cycle and reads the headers through a
 * static helper that can also be used alone. A reply whose group isn't an object is a failure, but
 * gaps inside the group are tolerated.
 */
#include "src/news/Model/Requester/F2NewsPageGroupRequester.h"

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/news/API/F2NewsPageGroupRequest.h"
#include "src/news/Model/Requester/F2NewsHeadlinesRequester.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"

std::shared_ptr<F2AsyncTask> F2NewsPageGroupRequester::requestPageForGroup(const std::string& group, bool force,
                                                                           bool autoDownload, Success success, Failure fail) {
    return request(F2NewsPageGroupRequest::create(group, autoDownload), force, std::move(success), std::move(fail));
}

std::optional<std::vector<F2NewsPageHeader>> F2NewsPageGroupRequester::pageHeadersFromPageGroupResponse(
    const platform::Value& pageGroup) {
    const auto* pages = pageGroup["pageHeaders"].arrayPtr();
    if (!pages) return std::nullopt;
    std::vector<F2NewsPageHeader> headers;
    for (const auto& page : *pages) {
        const std::string* title = page["title"].string();
        const std::string* ticl = page["ticl"].string();
        // A page needs both texts to be listed: from one page with title and ticl and a second
        // with only a title, one header results. The trailing true is set for every header and
        // doesn't come from the reply.
        if (page.isDictionary() && title && ticl) headers.push_back({*title, *ticl, true});
    }
    return headers;
}

std::shared_ptr<F2AsyncTask> F2NewsPageGroupRequester::request(const std::shared_ptr<F2NewsPageGroupRequest>& request, bool force,
                                                               Success success, Failure fail) {
    if (!request) return F2NewsRequestCycle::failAtOnce(platform::Error(F2NewsHeadlinesRequester::kNilRequestDomain, -1), fail);
    return F2NewsRequestCycle::run(
        dataRequester_, request, force,
        [success, fail](const platform::Value& reply, platform::Date date, bool fromCache) {
            const platform::Value& group = reply["PageGroupResponse"];
            // Stricter than a test for the key: a group that is present but null or an array fails
            // too.
            if (!group.isDictionary()) {
                F2NewsRequestCycle::onMain([fail] {
                    if (fail) fail(platform::Error(F2NewsHeadlinesRequester::kParseErrorDomain, 0));
                });
                return;
            }
            // A title that is absent or not text stays none and doesn't fail the request.
            std::optional<std::string> title;
            if (const std::string* text = group["title"].string()) title = *text;
            // The helper's none, for a group without a header array, becomes an empty list here,
            // so callers of request() can't tell it from a group with no usable pages.
            auto headers = pageHeadersFromPageGroupResponse(group).value_or(std::vector<F2NewsPageHeader>{});
            F2NewsRequestCycle::onMain([success, title, headers = std::move(headers), fromCache, date] {
                if (success) success(title, headers, fromCache, date);
            });
        },
        [fail](const std::string& message, int code) {
            // Maps failures by the same rule as the headline requester but with this class's own
            // domain. The parsed value must be tested before it is dereferenced, as text that
            // isn't JSON leaves it empty.
            auto parsed = platform::JsonSerialization::tryParse(message);
            platform::Error error = parsed && parsed->isDictionary() ? platform::Error(kErrorDomain, code, std::move(*parsed))
                                                                     : platform::Error(message, code);
            F2NewsRequestCycle::onMain([fail, error] {
                if (fail) fail(error);
            });
        });
}
