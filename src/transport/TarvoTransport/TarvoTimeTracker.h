#pragma once

#include <memory>

// A stopwatch on the platform clock (virtual under tests). The connection times the reading,
// expanding and checking of each received frame with three of them. One thread at a time.
class TarvoTimeTracker {
public:
    static std::shared_ptr<TarvoTimeTracker> create();

    // Does nothing while running; otherwise runs from now.
    void start();
    // Stops now (also when not running).
    void stop();
    bool isRunning() const { return state_ == 1; }
    // Stop time minus start time, in seconds.
    double timeSecods() const { return stopTime_ - startTime_; }

private:
    unsigned state_ = 0;  // 0 stopped, 1 running
    double startTime_ = 0;  // seconds since the reference date
    double stopTime_ = 0;
};
