/*
 * Follows timed work on the main run loop until none is pending or a time limit runs out. The
 * constructor attaches the watch, and settle then alternates between pumping due work, asking the
 * watch for its next fire date and letting time pass.
 */
#include "platform/ui/input/Settling.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopWatch.h"

namespace platform::ui::input {

namespace {

// The smallest step of the virtual clock while settling, so that a timer that stays due without
// firing cannot hold the clock still.
constexpr double kSettlingSmallestStep = 0.001;

double settlingNow() { return platform::Clock::now().secondsSince1970; }

}  // namespace

Settling::Settling() : watch_(std::make_unique<platform::RunLoopWatch>(platform::RunLoop::main(), kHorizon)) {}

Settling::~Settling() = default;

std::string Settling::settle(Gestures::Pace pace, double limit) {
    auto& loop = platform::RunLoop::main();
    const double start = settlingNow();
    for (;;) {
        // Pumping comes before the watch is asked, so timers scheduled by work due now count
        // before the loop decides it has settled.
        Gestures::pump();
        const auto next = watch_->nextFireDate();
        if (!next) return {};
        const double now = settlingNow();
        const double passed = now - start;
        if (passed >= limit) {
            const std::size_t count = watch_->pending();
            char text[200];
            std::snprintf(text, sizeof text,
                          "still running after %g s: %zu timer%s it set going (animations, transitions, delayed "
                          "work; the next due in %.2f s)",
                          limit, count, count == 1 ? "" : "s", std::max(0.0, next->secondsSince1970 - now));
            return text;
        }
        if (pace == Gestures::Pace::Virtual) {
            // With the next timer 0.3 s off and 0.1 s of the limit left, the clock moves 0.1 s; an
            // overdue timer gives a negative wait, raised to 0.001 s.
            loop.advance(std::max(kSettlingSmallestStep, std::min(next->secondsSince1970 - now, limit - passed)));
        } else {
            loop.runUntil([this] { return watch_->pending() == 0; }, limit - passed);
        }
    }
}

}  // namespace platform::ui::input
