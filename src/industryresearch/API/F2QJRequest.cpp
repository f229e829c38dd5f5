#include "src/industryresearch/API/F2QJRequest.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <atomic>
#include <mutex>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJJsonReads.h"
#include "src/industryresearch/API/F2QJQuery.h"
#include "src/industryresearch/Utils/F2QJOfflineDataProvider.h"

// What the handlers of one send share: whether the outcome is settled (the first of reply,
// failure and time-out wins), the handle, and a forced request's hold on itself.
struct F2QJRequest::Outcome {
    std::atomic<bool> settled{false};
    std::mutex mutex;  // guards callback and selfHold
    std::shared_ptr<Tarvo::Sender::Callback> callback;
    std::shared_ptr<F2QJRequest> selfHold;

    bool settle() { return !settled.exchange(true); }
    void release() {
        std::shared_ptr<F2QJRequest> hold;
        {
            std::lock_guard lock(mutex);
            hold = std::move(selfHold);
        }
    }
};

F2QJRequest::F2QJRequest(std::shared_ptr<F2QJQuery> query, std::weak_ptr<F2QJDataServiceDelegate> delegate,
                         std::shared_ptr<Tarvo::Sender> sender)
    : query_(std::move(query)), delegate_(std::move(delegate)), sender_(std::move(sender)) {
    KXLOG_DEBUG(KXConsoleCategory::QJ, "Init request [self: %p] [query: %s]", static_cast<const void*>(this),
                query_ ? query_->description() : std::string("(null)"));
}

F2QJRequest::~F2QJRequest() {
    if (outcome_) {
        std::shared_ptr<Tarvo::Sender::Callback> callback;
        {
            std::lock_guard lock(outcome_->mutex);
            callback = outcome_->callback;
        }
        if (callback) callback->cancel();
    }
}

void F2QJRequest::start() {
    if (outcome_) return;  // a request is started once
    outcome_ = std::make_shared<Outcome>();
    const auto text = query_ ? query_->requestString() : std::nullopt;
    if (!text) {
        outcome_->settle();
        failedWithError(errorWithMessage(kInvalidQueryCode, "Invalid query"));
        return;
    }
    const bool forced = query_->force();
    if (!forced && dispatchOfflineDataIfAvailable()) {
        outcome_->settle();
        return;
    }
    send(*text, forced);
}

void F2QJRequest::send(const std::string& text, bool forced) {
    const std::weak_ptr<F2QJRequest> weak = weak_from_this();
    const std::shared_ptr<Outcome> outcome = outcome_;
    if (forced) {
        std::lock_guard lock(outcome->mutex);
        outcome->selfHold = shared_from_this();
    }
    auto onReply = [weak, outcome](const Json::Value& reply) {
        if (!outcome->settle()) return;
        auto self = weak.lock();
        KXLOG_DEBUG(KXConsoleCategory::QJ, "Callback Fresh Response [self: %p] [query: %s]",
                    static_cast<const void*>(self.get()), self ? self->query_->description() : std::string("(null)"));
        if (kxConsole_isEnabled(KXConsoleCategory::QJ, LogLevelType::INFO)) {
            Json::StreamWriterBuilder pretty;
            KXLOG_INFO(KXConsoleCategory::QJ, "mobqj response:%s", Json::writeString(pretty, reply));
        }
        if (self) self->responseData(reply, false);
        outcome->release();
    };
    auto onFailure = [weak, outcome, forced](Tarvo::Sender::Error error) {
        if (!outcome->settle()) return;
        if (auto self = weak.lock()) self->handleFailure(static_cast<int>(error), forced);
        outcome->release();
    };
    auto callback = sender_ ? sender_->createWithCallback(kApplicationId, text, onReply, onFailure) : nullptr;
    {
        std::lock_guard lock(outcome->mutex);
        outcome->callback = callback;
    }
    // The time-out: fails the request as a connection error unless its outcome came first.
    platform::dispatch::Queue::main()->after(kTimeoutSeconds, [weak, outcome, forced] {
        if (!outcome->settle()) return;
        std::shared_ptr<Tarvo::Sender::Callback> handle;
        {
            std::lock_guard lock(outcome->mutex);
            handle = outcome->callback;
        }
        if (handle) handle->cancel();
        KXLOG_WARN(KXConsoleCategory::QJ, "QJ request timed out after %f s", kTimeoutSeconds);
        if (auto self = weak.lock()) self->handleFailure(static_cast<int>(Tarvo::Sender::ConnectionError), forced);
        outcome->release();
    });
    if (callback)
        callback->send();
    else
        onFailure(Tarvo::Sender::ConnectionError);
}

void F2QJRequest::handleFailure(int code, bool forced) {
    if (forced && dispatchOfflineDataIfAvailable()) return;
    failedWithError(platform::Error(kErrorDomain, code));
}

void F2QJRequest::failedWithError(const platform::Error& error) {
    const std::shared_ptr<F2QJQuery> query = query_;
    call([query, error](F2QJDataServiceDelegate& delegate) { delegate.qjQueryFailed(query, error); });
}

void F2QJRequest::call(std::function<void(F2QJDataServiceDelegate&)> invocation) {
    std::shared_ptr<F2QJDataServiceDelegate> delegate = delegate_.lock();
    if (!delegate) return;
    platform::dispatch::Queue::main()->async(
        [delegate = std::move(delegate), invocation = std::move(invocation)] { invocation(*delegate); });
}

std::optional<Json::Value> F2QJRequest::offlineData() const {
    const auto& provider = query_->offlineDataProvider();
    if (!provider) return std::nullopt;
    const auto key = query_->offlineDataKey();
    if (!key) return std::nullopt;
    const auto text = provider->fetchStringValueForKey(*key);
    if (!text) return std::nullopt;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = false;
    Json::Value root;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text->data(), text->data() + text->size(), &root, &errors)) return std::nullopt;
    return root;
}

bool F2QJRequest::dispatchOfflineDataIfAvailable() {
    const auto root = offlineData();
    KXLOG_DEBUG(KXConsoleCategory::QJ, "Callback Offline Response [self: %p] [query: %s] [found data: %d]",
                static_cast<const void*>(this), query_->description(), root ? 1 : 0);
    if (!root) return false;
    KXLOG_INFO(KXConsoleCategory::QJ, "Returning offline data for key: %s\n", query_->requestString().value_or(""));
    responseData(*root, true);
    return true;
}

void F2QJRequest::storeOfflineResponse(const Json::Value& root) {
    const platform::Date start = platform::Clock::now();
    doStoreOfflineResponse(root);
    KXLOG_INFO(KXConsoleCategory::QJ_PERF, "Store offline response time: %f", start.timeIntervalSince(platform::Clock::now()));
}

void F2QJRequest::doStoreOfflineResponse(const Json::Value& root) {
    const auto& provider = query_->offlineDataProvider();
    if (!(query_->cacheTime() > 0) || !provider) return;
    const auto key = query_->offlineDataKey();
    if (!key) return;
    KXLOG_INFO(KXConsoleCategory::QJ, "Storing offline data for key: %s\n", *key);
    provider->storeStringValue(platform::JsonSerialization::writeJsonCpp(root), *key, query_->cacheTime());
}

std::optional<platform::Error> F2QJRequest::responseErrorFromJson(const Json::Value& root) {
    namespace R = F2QJJsonReads;
    if (R::has(root, "error")) {
        const Json::Value& error = R::member(root, "error");
        return errorWithMessage(-1, error.isString() ? error.asString() : platform::JsonSerialization::writeJsonCpp(error));
    }
    if (R::has(root, "errorResponse")) {
        const Json::Value& response = R::member(root, "errorResponse");
        return errorWithMessage(R::integer(response, "errorCode"), R::text(response, "displayableErrorMessage"));
    }
    return std::nullopt;
}

std::optional<std::string> F2QJRequest::stringWithJSON(const Json::Value& value) {
    if (!value.isString()) return std::nullopt;
    return value.asString();
}

platform::Error F2QJRequest::errorWithMessage(std::int64_t code, const std::string& message) {
    return platform::Error(kErrorDomain, code, platform::Value::dictionary({{kErrorDomain, message}}));
}
