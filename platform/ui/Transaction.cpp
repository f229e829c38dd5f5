/*
 * Keeps a stack of open transactions whose top frame supplies the current animation settings.
 * Every frame has a completion group, and work begun meanwhile holds a Waiter on the groups of all
 * open frames. A completion is queued on the main run loop once its frame is committed and its
 * last waiter is gone, whichever comes last. The stack is one static object without a lock, so all
 * calls belong on one thread.
 */
#include "platform/ui/Transaction.h"

#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform::ui {

// The completion of one transaction: runs once committed with nothing left waiting.
struct TransactionGroupState {
    std::function<void()> completion;
    // Number of live waiters. With two of them at commit, the first to end leaves 1 and the second
    // leaves 0, which releases the completion.
    int pending = 0;
    bool committed = false;
    // Lets the group finish only once.
    bool done = false;
};

namespace {

struct TransactionFrame {
    bool implicit = false;
    bool disableActions = false;
    double animationDuration = 0.25;
    TimingFunction animationTimingFunction;
    std::shared_ptr<TransactionGroupState> group = std::make_shared<TransactionGroupState>();
};

// Outermost frame first, current one last.
std::vector<TransactionFrame>& transactionStack() {
    static std::vector<TransactionFrame> stack;
    return stack;
}

void transactionCompleteIfDone(const std::shared_ptr<TransactionGroupState>& group) {
    if (!group->committed || group->pending > 0 || group->done) return;
    group->done = true;
    if (!group->completion) return;
    // Never inside the call that finished it: the completion may start new work.
    RunLoop::main().perform([completion = std::move(group->completion)] { completion(); });
    group->completion = nullptr;
}

// A setter used outside any begin() opens an implicit frame here and queues the flush that will
// commit it. The reference is good only until the stack next changes, as a push may move the
// frames.
TransactionFrame& transactionCurrent() {
    auto& stack = transactionStack();
    if (stack.empty()) {
        TransactionFrame frame;
        frame.implicit = true;
        stack.push_back(std::move(frame));
        RunLoop::main().perform([] { Transaction::flush(); });
    }
    return stack.back();
}

}  // namespace

// Counts by lifetime: construction adds one to every group and destruction takes it off, so
// holders of the shared pointer need only let go of it.
class Transaction::Waiter {
public:
    explicit Waiter(std::vector<std::shared_ptr<TransactionGroupState>> groups) : groups_(std::move(groups)) {
        for (auto& group : groups_) ++group->pending;
    }
    ~Waiter() {
        // Innermost first, so that nested completions run before those of the transactions
        // around them.
        for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
            --(*it)->pending;
            transactionCompleteIfDone(*it);
        }
    }
    // A copy would take its count off without ever having added it.
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

private:
    std::vector<std::shared_ptr<TransactionGroupState>> groups_;
};

// The new frame inherits the settings around it but gets a group of its own, so a completion set
// inside belongs to the inner transaction alone.
void Transaction::begin() {
    auto& stack = transactionStack();
    TransactionFrame frame;
    if (!stack.empty()) {
        frame.disableActions = stack.back().disableActions;
        frame.animationDuration = stack.back().animationDuration;
        frame.animationTimingFunction = stack.back().animationTimingFunction;
    }
    stack.push_back(std::move(frame));
}

void Transaction::commit() {
    auto& stack = transactionStack();
    // A commit without a matching begin() does nothing.
    if (stack.empty()) return;
    // Taken before the pop, which destroys the frame.
    auto group = stack.back().group;
    stack.pop_back();
    group->committed = true;
    transactionCompleteIfDone(group);
}

void Transaction::flush() {
    auto& stack = transactionStack();
    // Commits only a lone implicit frame. With a begin() still open above it the size is 2 and
    // nothing happens.
    if (stack.size() == 1 && stack.front().implicit) commit();
}

// The getters never open an implicit frame; with no frame open they return the defaults.
bool Transaction::disableActions() {
    auto& stack = transactionStack();
    return !stack.empty() && stack.back().disableActions;
}

void Transaction::setDisableActions(bool disable) { transactionCurrent().disableActions = disable; }

double Transaction::animationDuration() {
    auto& stack = transactionStack();
    return stack.empty() ? 0.25 : stack.back().animationDuration;
}

void Transaction::setAnimationDuration(double seconds) { transactionCurrent().animationDuration = seconds; }

TimingFunction Transaction::animationTimingFunction() {
    auto& stack = transactionStack();
    return stack.empty() ? TimingFunction() : stack.back().animationTimingFunction;
}

void Transaction::setAnimationTimingFunction(TimingFunction function) { transactionCurrent().animationTimingFunction = function; }

// Replaces any block set earlier on the same transaction.
void Transaction::setCompletionBlock(std::function<void()> block) {
    transactionCurrent().group->completion = std::move(block);
}

int Transaction::depth() { return static_cast<int>(transactionStack().size()); }

// Groups are gathered outermost first, the order that ~Waiter relies on when it walks backwards.
// Null when no transaction is open.
std::shared_ptr<Transaction::Waiter> Transaction::waiterForOpenTransactions() {
    auto& stack = transactionStack();
    if (stack.empty()) return nullptr;
    std::vector<std::shared_ptr<TransactionGroupState>> groups;
    groups.reserve(stack.size());
    for (const auto& frame : stack) groups.push_back(frame.group);
    return std::make_shared<Waiter>(std::move(groups));
}

// Drops the frames without committing them, so their completions never run, even after their
// waiters end.
void Transaction::resetForTesting() { transactionStack().clear(); }

}  // namespace platform::ui
