#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

#include "src/foundation/kxcpplib/threading/CManualResetEvent.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

// An unbounded queue for one consumer at a time: `push` never blocks beyond the queue mutex,
// `pop` blocks while the queue is empty. Only the holder of the pop mutex waits on the
// not-empty event, so a `Set` that wakes one waiter is enough. There is no time-out and no way
// to wake a blocked `pop` but a `push`.
//
// Lock order: pop mutex, then the event's mutex (released), then the queue mutex, then the event's
// mutex again; `push` takes the queue mutex, then the event's mutex. The pop mutex is never taken
// with the queue mutex held.
template <typename T>
class BlockingQueue {
public:
    BlockingQueue() = default;
    BlockingQueue(const BlockingQueue&) = delete;
    BlockingQueue& operator=(const BlockingQueue&) = delete;

    void push(const T& item) {
        std::lock_guard<CMutex> lock(queueMutex_);
        items_.push_back(item);
        notEmpty_.Set();
    }

    void push(T&& item) {
        std::lock_guard<CMutex> lock(queueMutex_);
        items_.push_back(std::move(item));
        notEmpty_.Set();
    }

    // The oldest item, waiting for as long as the queue is empty.
    T pop() {
        std::lock_guard<CMutex> lock(popMutex_);
        notEmpty_.Wait(0);
        return popFromQueue();
    }

    // The taking step of `pop`, for callers that saw the not-empty event set. An empty queue gives
    // a default item rather than reading past the end.
    T popFromQueue() {
        std::lock_guard<CMutex> lock(queueMutex_);
        if (items_.empty()) {
            notEmpty_.Reset();
            return T{};
        }
        T item = std::move(items_.front());
        items_.pop_front();
        if (items_.empty()) notEmpty_.Reset();
        return item;
    }

    std::size_t size() const {
        std::lock_guard<CMutex> lock(queueMutex_);
        return items_.size();
    }

    // Whether the not-empty event is set (it is exactly while items are queued).
    bool hasItems() const { return notEmpty_.IsSet(); }

private:
    mutable CMutex queueMutex_{true};  // guards items_
    CMutex popMutex_{true};            // admits one consumer at a time
    CManualResetEvent notEmpty_{false};
    std::deque<T> items_;
};
