#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace threading_test {

// Polls `condition` until it holds or `limit` passes; the result is the condition's last answer.
inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return condition();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace threading_test
