#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class ViewData;
class ViewLibDataProviderUICallback;
class ViewLibRequest;
class ViewLibResponse;

// Requests server-defined views on the gateway's transaction layer and hands them to its client
// (ViewLibDataProviderUICallback) on the main thread. One request at a time: a start while
// `loading` is ignored.
//
// Two operations, each under its two names:
//   - startViewRequest / startViewAndDataRequest: the view's parameters first (the client may set
//     their arguments), then the view with its data. With a maximum age above 0 a stored reply of
//     the view for those arguments is delivered first; only one younger than the age ends the
//     request. Age 0 skips the stored reply.
//   - startViewRequestWithParameters / startViewAndDataRequestWithParameters: the view with its
//     data for the parameters given. A stored reply (not from the future) is delivered first,
//     complete when younger than the age (then nothing is sent), else incomplete and the live
//     request follows.
// startDataRequest is the second operation for a view already received (its key, a copy of its
// parameters and its version).
//
// Failure types from the server's code: -5 → 0 ("Market Data Locked"; the transaction manager has
// asked its market-data lock adapter for the lock), 1 → 4, 6 → 2, 101 → 5, 102 → 3, any other → 1
// with the server's text. Code 2 is not reported: the view is asked for again at once by key,
// application id and device model with age 0 (at most kMaxSilentRetries times in a row, then it is
// reported as type 1, so that a server that keeps answering 2 cannot keep the client busy).
//
// Main thread only: every operation is called and every reply handled there.
class ViewLibDataProvider : public std::enable_shared_from_this<ViewLibDataProvider> {
public:
    // The key under which `loading` is observable.
    static constexpr const char* kLoadingKey = "loading";
    static constexpr int kMaxSilentRetries = 3;

    // init: an idle provider with its own transaction callback delivering on the main thread.
    static std::shared_ptr<ViewLibDataProvider> create();
    // Cancels its waiting transactions; replies still on their way are dropped.
    ~ViewLibDataProvider();
    ViewLibDataProvider(const ViewLibDataProvider&) = delete;
    ViewLibDataProvider& operator=(const ViewLibDataProvider&) = delete;

    void setUiCallback(std::weak_ptr<ViewLibDataProviderUICallback> callback);

    // True while a view request runs.
    bool loading() const { return loading_.load(); }
    // Calls `observer` with the new value each time the value under `key` changes, until the
    // returned handle is destroyed. Only kLoadingKey is observable (another key: KXInvalidArgumentException).
    [[nodiscard]] std::shared_ptr<void> addObserver(const std::string& key, std::function<void(bool)> observer);

    void startViewRequest(const std::string& viewKey, std::int32_t appId, const std::string& deviceModel,
                          int maxCacheAge);
    void startViewAndDataRequest(const std::string& viewKey, std::int32_t appId, const std::string& deviceModel,
                                 int maxCacheAge) {
        startViewRequest(viewKey, appId, deviceModel, maxCacheAge);
    }
    // The parameters are copied: later changes to the list do not reach this request.
    void startViewRequestWithParameters(const std::string& viewKey, const ParameterList& parameters,
                                        std::int32_t parameterVersion, std::int32_t appId,
                                        const std::string& deviceModel, int maxCacheAge);
    void startViewAndDataRequestWithParameters(const std::string& viewKey, const ParameterList& parameters,
                                               std::int32_t parameterVersion, std::int32_t appId,
                                               const std::string& deviceModel, int maxCacheAge) {
        startViewRequestWithParameters(viewKey, parameters, parameterVersion, appId, deviceModel, maxCacheAge);
    }
    // Ignored for an empty view.
    void startDataRequest(const std::shared_ptr<ViewData>& viewData, std::int32_t appId,
                          const std::string& deviceModel, int maxCacheAge);

    struct Passkey;
    explicit ViewLibDataProvider(const Passkey&);

private:
    void beginViewRequest(const std::string& viewKey, std::int32_t appId, const std::string& deviceModel,
                          int maxCacheAge);
    void remember(const std::string& viewKey, std::int32_t appId, const std::string& deviceModel);
    // True when the stored reply was young enough to end the request.
    bool deliverStored(const std::shared_ptr<ViewLibRequest>& request, int maxCacheAge);
    std::shared_ptr<ViewLibResponse> storedReply(const std::shared_ptr<ViewLibRequest>& request) const;
    void send(std::shared_ptr<ViewLibRequest> request);
    void onTransResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void requestViewAfterParameters(const std::shared_ptr<ViewData>& parameters);
    void fail(int errorCode, const std::string& message);
    // False (and the request failed) when the client's provideArgumentsForParameters threw.
    bool provideArguments(ParameterList& parameters);
    void deliver(const std::shared_ptr<ViewData>& viewData, double timestamp, bool complete);
    void setLoading(bool loading);
    std::shared_ptr<ViewLibDataProviderUICallback> client() const { return uiCallback_.lock(); }

    std::shared_ptr<CocoaTransactionCallback> transactionCallback_;
    std::weak_ptr<ViewLibDataProviderUICallback> uiCallback_;
    std::atomic<bool> loading_{false};
    std::vector<std::weak_ptr<std::function<void(bool)>>> loadingObservers_;

    // The request on its way (a reply to any other is a late one and dropped), and what a silent
    // retry asks for again.
    std::shared_ptr<ViewLibRequest> current_;
    std::string viewKey_;
    std::int32_t appId_ = 0;
    std::string deviceModel_;
    int silentRetries_ = 0;
};
