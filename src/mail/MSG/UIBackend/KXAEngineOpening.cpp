#include "src/mail/MSG/UIBackend/KXAEngineOpening.h"

#include <exception>
#include <memory>

#include "src/foundation/logging/KXConsole.h"

void KXAEngineOpening::begin() {
    std::lock_guard lock(mutex_);
    promise_ = std::make_shared<std::promise<void>>();
    done_ = promise_->get_future().share();
}

void KXAEngineOpening::run(const std::function<void()>& open) {
    {
        std::lock_guard lock(mutex_);
        runner_ = std::this_thread::get_id();
    }
    try {
        if (open) open();
    } catch (const std::exception& error) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "The mail engine could not be opened: %s", error.what());
    }
    std::shared_ptr<std::promise<void>> promise;
    {
        std::lock_guard lock(mutex_);
        runner_ = {};
        promise = std::move(promise_);
    }
    if (promise) promise->set_value();
}

void KXAEngineOpening::wait() const {
    std::shared_future<void> done;
    {
        std::lock_guard lock(mutex_);
        if (!promise_ || runner_ == std::this_thread::get_id()) return;
        done = done_;
    }
    done.wait();
}
