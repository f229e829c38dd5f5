#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TimingFunction.h"

namespace platform::ui {

// Groups layer changes. `begin`/`commit` nest; settings apply to the innermost open transaction.
// Changes take effect at once (the model is the screen); what a transaction adds is (a nested
// transaction starts with the settings of the one around it):
//  - disableActions: whether implicit animations are off. The headless layer runs no implicit
//    animations at all, so this is recorded for whoever asks (views animate only inside
//    View::animate blocks, layers only through addAnimation).
//  - animationDuration, animationTimingFunction: recorded likewise.
//  - the completion block: runs once the transaction is committed and every animation added
//    while it was open (nested transactions included) has stopped, finished or not; with no such
//    animation, on the next turn of the main run loop after the commit.
// A setting made with no transaction open opens an implicit one, committed on the next turn of
// the main run loop. Main thread only.
class Transaction {
public:
    Transaction() = delete;

    static void begin();
    // Commits the innermost transaction; does nothing when none is open.
    static void commit();
    // Commits the implicit transaction, if one is open.
    static void flush();

    static bool disableActions();
    static void setDisableActions(bool disable);
    static double animationDuration();  // 0.25 unless set
    static void setAnimationDuration(double seconds);
    static TimingFunction animationTimingFunction();  // the default curve unless set
    static void setAnimationTimingFunction(TimingFunction function);
    static void setCompletionBlock(std::function<void()> block);

    // How many transactions are open (implicit one included).
    static int depth();

    // What a layer takes when an animation is added: while held, the open transactions wait for
    // it; releasing it (the animation stopped) lets them complete.
    class Waiter;
    static std::shared_ptr<Waiter> waiterForOpenTransactions();

    static void resetForTesting();
};

}  // namespace platform::ui
