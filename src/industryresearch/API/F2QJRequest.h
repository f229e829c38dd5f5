#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace Json {
class Value;
}
namespace Tarvo {
class Sender;
}
class F2QJDataServiceDelegate;
class F2QJQuery;

// One started industry-research query: serves an unexpired cached reply without sending, or sends
// the query's body on application id 312 and reads the reply (on the reply thread) into model
// objects, keeping good replies in the query's cache. Every outcome reaches the delegate on the
// main thread, after `start` has returned, exactly once.
//
// Whoever starts a request keeps it for as long as it wants the answer: a request dropped before
// its reply drops the reply. A forced request holds itself until its outcome is delivered. A reply
// that has not come after kTimeoutSeconds of the platform clock fails as a connection error, and
// a later one is dropped.
class F2QJRequest : public std::enable_shared_from_this<F2QJRequest> {
public:
    static constexpr std::int32_t kApplicationId = 312;
    static constexpr double kTimeoutSeconds = 60;
    static constexpr const char* kErrorDomain = "F2 QJ Error";
    // The code of a query that has no body to send.
    static constexpr int kInvalidQueryCode = -1;

    virtual ~F2QJRequest();
    F2QJRequest(const F2QJRequest&) = delete;
    F2QJRequest& operator=(const F2QJRequest&) = delete;

    void start();
    const std::shared_ptr<F2QJQuery>& query() const { return query_; }

    // The failure a reply root states ("error" text first, then "errorResponse"), or none.
    static std::optional<platform::Error> responseErrorFromJson(const Json::Value& root);
    // The value's text when it is a JSON string, else none.
    static std::optional<std::string> stringWithJSON(const Json::Value& value);
    // An error of the domain with {domain: message} as its user information.
    static platform::Error errorWithMessage(std::int64_t code, const std::string& message);

protected:
    F2QJRequest(std::shared_ptr<F2QJQuery> query, std::weak_ptr<F2QJDataServiceDelegate> delegate,
                std::shared_ptr<Tarvo::Sender> sender);

    // Reads a reply (a fresh one on the reply thread, a cached one on the thread of `start`),
    // tells the delegate and, for a fresh good reply, stores it.
    virtual void responseData(const Json::Value& root, bool isOfflineData) = 0;

    void failedWithError(const platform::Error& error);
    // Runs `invocation` with the delegate on the main queue, holding the delegate until then.
    void call(std::function<void(F2QJDataServiceDelegate&)> invocation);
    void storeOfflineResponse(const Json::Value& root);

private:
    struct Outcome;
    bool dispatchOfflineDataIfAvailable();
    std::optional<Json::Value> offlineData() const;
    void doStoreOfflineResponse(const Json::Value& root);
    void send(const std::string& text, bool forced);
    void handleFailure(int code, bool forced);

    const std::shared_ptr<F2QJQuery> query_;
    const std::weak_ptr<F2QJDataServiceDelegate> delegate_;
    const std::shared_ptr<Tarvo::Sender> sender_;
    std::shared_ptr<Outcome> outcome_;
};
