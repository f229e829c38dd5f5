#pragma once

// Hears of the chat session's health.
class F2ZQStatusObserver {
public:
    virtual ~F2ZQStatusObserver() = default;
    // The chat session may have missed updates.
    virtual void zqWasMarkedStale() {}
};
