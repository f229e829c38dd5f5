#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/app/ApplicationDelegate.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class TarvoTransport;

// The text that stops background fetches (applied while nobody is signed in).
inline constexpr const char* F2BackgroundFetchIntervalNever = "never";

// Answers the system's background wake-ups: nudges the transport (which reconnects or beats) and
// reports new data 28 s later, by when the queues and pushes have brought it in. Applies the
// fetch interval the server-synced preference asks for. Main thread only; one per process.
class F2BackgroundFetchHandler : public platform::Object {
public:
    static constexpr const char* kIntervalDefaultsKey = "F2BackgroundFetchInterval";
    static constexpr double kFetchSeconds = 28.0;

    static std::shared_ptr<F2BackgroundFetchHandler> create();
    ~F2BackgroundFetchHandler() override;

    void setTransport(const std::shared_ptr<TarvoTransport>& transport) { transport_ = transport; }
    std::shared_ptr<TarvoTransport> transport() const { return transport_.lock(); }

    // A wake-up: completes an earlier one at once with "new data", then waits 28 s for this one.
    void fetch(platform::FetchCompletion completion);
    void completeFetchNewData();
    void completeFetchNoData();
    void completeFetchFailed();
    bool isFetching() const { return static_cast<bool>(completionHandler_); }

    // "minimum" and "never" (any case) give the platform's intervals; a number above 0 gives that
    // many seconds; anything else, a missing value included, gives the minimum.
    static double timeIntervalWithF2BackgroundFetchInterval(const platform::Value& value);
    // The interval last applied (user defaults), or null.
    static platform::Value backgroundFetchInterval();
    // Stores the value as given and applies its interval.
    static void setBackgroundFetchInterval(const platform::Value& value);

    std::string className() const override { return "F2BackgroundFetchHandler"; }

private:
    F2BackgroundFetchHandler() = default;
    void complete(platform::FetchResult result);

    platform::FetchCompletion completionHandler_;
    std::weak_ptr<TarvoTransport> transport_;
};
