#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2DataRequester;
class F2NewsArticleListArticleInfo;
class F2ServiceRequest;
namespace platform {
class Value;
}

// Turns the stories object of a list, page or section reply ({"stories":[...]}) into headline
// entries, in reply order; the news graph binds it to the article-info factory.
using F2NewsHeadlinesFromStories =
    std::function<std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>(const platform::Value& storiesObject)>;

// The request cycle of the news list services: a data-requester controller with a 300-second
// stale time, a cancellable task, the reply handled on the delivering thread, outcomes on the main
// thread.
class F2NewsRequestCycle {
public:
    static constexpr double kStaleTimeSeconds = 300.0;

    // Runs `replied` (reply, date, fromCache) or `failed` (the data requester's text and code)
    // through the task on the delivering thread; they hand their outcome on with onMain.
    using Replied = std::function<void(const platform::Value& reply, platform::Date date, bool fromCache)>;
    using Failed = std::function<void(const std::string& message, int code)>;
    static std::shared_ptr<F2AsyncTask> run(const std::shared_ptr<F2DataRequester>& dataRequester,
                                            const std::shared_ptr<F2ServiceRequest>& request, bool force, Replied replied,
                                            Failed failed);

    // A task that has already failed: `fail` runs with the error before this returns; nothing is sent.
    static std::shared_ptr<F2AsyncTask> failAtOnce(const platform::Error& error,
                                                   const std::function<void(const platform::Error&)>& fail);

    // Runs `block` at once on the main thread, else queues it there.
    static void onMain(std::function<void()> block);

    // The headline entries of a stories object; none without a factory or a "stories" array.
    static std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines(const F2NewsHeadlinesFromStories& factory,
                                                                                const platform::Value& storiesObject);
};
