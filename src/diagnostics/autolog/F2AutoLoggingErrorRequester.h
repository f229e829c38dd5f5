#pragma once

#include <functional>
#include <memory>
#include <string>

class F2AsyncTaskBlock;
class F2DataRequester;

// Sends rule error reports through the user's data requester: forced live, with the stored answer
// of an earlier report as the fallback (stale after five days). Handlers run on the main thread,
// through the returned task: once it is cancelled neither runs.
class F2AutoLoggingErrorRequester {
public:
    static constexpr double kStaleTimeInSeconds = 432000;
    using Success = std::function<void()>;
    using Failure = std::function<void(const std::string& message, int code)>;

    explicit F2AutoLoggingErrorRequester(std::shared_ptr<F2DataRequester> dataRequester);
    std::shared_ptr<F2AsyncTaskBlock> requestWithErrorText(const std::string& errorText, const std::string& ruleExtension,
                                                           Success success, Failure fail);

private:
    std::shared_ptr<F2DataRequester> dataRequester_;
};
