#include "src/startup/BackgroundFetch/F2BackgroundFetchHandler.h"

#include <limits>
#include <strings.h>

#include "platform/app/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

std::string intervalText(const platform::Value& value) {
    if (value.isString()) return value.stringValue();
    if (value.isNull()) return {};
    return value.description();
}

}  // namespace

std::shared_ptr<F2BackgroundFetchHandler> F2BackgroundFetchHandler::create() {
    return std::shared_ptr<F2BackgroundFetchHandler>(new F2BackgroundFetchHandler());
}

F2BackgroundFetchHandler::~F2BackgroundFetchHandler() {
    platform::RunLoop::main().cancelPerforms(this);
}

void F2BackgroundFetchHandler::fetch(platform::FetchCompletion completion) {
    if (auto t = transport()) t->applicationDidBecomeActive();
    completeFetchNewData();
    completionHandler_ = std::move(completion);
    auto& loop = platform::RunLoop::main();
    loop.cancelPerforms(this);
    std::weak_ptr<F2BackgroundFetchHandler> weakSelf =
        std::static_pointer_cast<F2BackgroundFetchHandler>(shared_from_this());
    loop.performAfter(
        kFetchSeconds,
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->completeFetchNewData();
        },
        this);
}

void F2BackgroundFetchHandler::complete(platform::FetchResult result) {
    auto handler = std::move(completionHandler_);
    completionHandler_ = nullptr;
    if (handler) handler(result);
}

void F2BackgroundFetchHandler::completeFetchNewData() { complete(platform::FetchResult::NewData); }
void F2BackgroundFetchHandler::completeFetchNoData() { complete(platform::FetchResult::NoData); }
void F2BackgroundFetchHandler::completeFetchFailed() { complete(platform::FetchResult::Failed); }

double F2BackgroundFetchHandler::timeIntervalWithF2BackgroundFetchInterval(const platform::Value& value) {
    const std::string text = intervalText(value);
    if (strcasecmp(text.c_str(), "minimum") == 0) return platform::Application::kBackgroundFetchIntervalMinimum;
    if (strcasecmp(text.c_str(), "never") == 0) return platform::Application::kBackgroundFetchIntervalNever;
    double seconds = 0;
    if (value.isNumber()) {
        seconds = value.doubleValue();
    } else {
        try {
            seconds = std::stod(text);
        } catch (const std::exception&) {
            seconds = 0;
        }
    }
    if (!(seconds > 0)) return platform::Application::kBackgroundFetchIntervalMinimum;
    return seconds;
}

platform::Value F2BackgroundFetchHandler::backgroundFetchInterval() {
    return platform::UserDefaults::standard().object(kIntervalDefaultsKey);
}

void F2BackgroundFetchHandler::setBackgroundFetchInterval(const platform::Value& value) {
    KXLOG_INFO(KXConsoleCategory::LOG, "setBackgroundFetchInterval: %s", intervalText(value));
    const double interval = timeIntervalWithF2BackgroundFetchInterval(value);
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kIntervalDefaultsKey, value);
    defaults.synchronize();
    platform::Application::shared().setMinimumBackgroundFetchInterval(interval);
}
