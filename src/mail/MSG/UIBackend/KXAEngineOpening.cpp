#include "src/mail/MSG/UIBackend/KXAEngineOpening.h"

#include <exception>
#include <memory>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"

void KXAEngineOpening::start(std::function<void()> open) {
    auto promise = std::make_shared<std::promise<void>>();
    {
        std::lock_guard lock(mutex_);
        done_ = promise->get_future().share();
        worker_ = {};
    }
    platform::dispatch::Queue::global()->async([this, promise, open = std::move(open)] {
        {
            std::lock_guard lock(mutex_);
            worker_ = std::this_thread::get_id();
        }
        try {
            open();
        } catch (const std::exception& error) {
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "The mail engine could not be opened: %s", error.what());
        }
        {
            std::lock_guard lock(mutex_);
            worker_ = {};
        }
        promise->set_value();
    });
}

void KXAEngineOpening::wait() const {
    std::shared_future<void> done;
    {
        std::lock_guard lock(mutex_);
        if (!done_.valid() || worker_ == std::this_thread::get_id()) return;
        done = done_;
    }
    done.wait();
}
