#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "src/news/Model/NewsEntities/F2NewsPageHeader.h"

class F2AsyncTask;
class F2DataRequester;
class F2NewsPageGroupRequest;

namespace platform {
class Value;
}

// Fetches a page group through the news request cycle. Failures: no request ("Attempt to send nil
// request", -1, before the call returns); "PageGroupResponse" that is no object ("error parsing
// response", 0); a failed request whose text is a JSON object ("Failed to request page group",
// the code, that object as user info), else the text itself as the domain.
class F2NewsPageGroupRequester {
public:
    static constexpr const char* kErrorDomain = "Failed to request page group";
    using Success = std::function<void(const std::optional<std::string>& title, const std::vector<F2NewsPageHeader>& pageHeaders,
                                       bool fromCache, platform::Date requestDate)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2NewsPageGroupRequester> create(std::shared_ptr<F2DataRequester> dataRequester) {
        return std::make_shared<F2NewsPageGroupRequester>(std::move(dataRequester));
    }
    explicit F2NewsPageGroupRequester(std::shared_ptr<F2DataRequester> dataRequester) : dataRequester_(std::move(dataRequester)) {}

    std::shared_ptr<F2AsyncTask> requestPageForGroup(const std::string& group, bool force, bool autoDownload, Success success,
                                                     Failure fail);
    std::shared_ptr<F2AsyncTask> request(const std::shared_ptr<F2NewsPageGroupRequest>& request, bool force, Success success,
                                         Failure fail);
    // The pages with a text title and page id, in order; none when "pageHeaders" is no array.
    static std::optional<std::vector<F2NewsPageHeader>> pageHeadersFromPageGroupResponse(const platform::Value& pageGroup);

private:
    const std::shared_ptr<F2DataRequester> dataRequester_;
};
