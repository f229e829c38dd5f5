/*
 * Checks how a transcript sorts, merges, trims and searches its messages, and then two helpers,
 * the observer collection and the recursive lock. Transcript tests insert messages with chosen
 * times and compare the texts in iteration order; listeners record events as lines, which shows
 * the order of notifications. The fixture's virtual clock makes "now" exact, so history times can
 * be compared to the second. The observer tests depend on who holds a registration, since an
 * observer lives no longer than its owners. The lock test uses real threads and reads its results
 * after joining them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "src/chat/core/observable/ObserverCollection.h"
#include "src/chat/core/observable/RecursiveLock.h"
#include "tests/chat/ChatTestSupport.h"

// The transcript's order rule, history pages and look-ups; the weak observer collection.

namespace {

using chat_test::ChatFixture;
using chat_test::kStart;

// Keeps all events in one list, so a test can see that a clearing update reports "cleared" before
// "updated".
class TranscriptRecorder : public IChatTranscriptListener {
public:
    std::vector<std::string> events;
    void onChatTranscriptCleared() override { events.push_back("cleared"); }
    void onChatHistoryUpdated() override { events.push_back("updated"); }
    void onChatHistoryUpdateFailed(int code, const std::string& message, bool userInitiated) override {
        events.push_back("failed " + std::to_string(code) + " " + message + (userInitiated ? " user" : ""));
    }
};

class ChatTranscriptTest : public ChatFixture {
protected:
    // Lists texts in the transcript's own iteration order, so comparing the result checks sorting
    // and content at once.
    std::vector<std::string> texts(const ChatTranscript& transcript) {
        std::vector<std::string> out;
        for (const auto& m : transcript.messages()) out.push_back(m->text());
        return out;
    }
    // Constructed together with the fixture, before SetUp sets the clock. A test that checks
    // lastHistoryTime has to make its own transcript.
    ChatTranscript transcript;
};

TEST_F(ChatTranscriptTest, OrderKeepsDistinctMessagesOfOneMomentAndCollapsesExactRepeats) {
    auto ann = user(2, "Ann");
    auto bob = user(3, "Bob");
    // Given out of order on purpose. Time comes first (100 before 200), then milliseconds (4
    // before 5), then Ann's "a" and "b" before Bob's "a".
    transcript.insertMessages({pushed(ann, "late", 200), pushed(ann, "b", 100, 5), pushed(bob, "a", 100, 5),
                               pushed(ann, "a", 100, 5), pushed(ann, "first", 100, 4)});
    // Same moment: by type, then sender, then text; nothing of one moment is lost.
    EXPECT_EQ(texts(transcript), (std::vector<std::string>{"first", "a", "b", "a", "late"}));
    // The same message from a push and from a history page is held once.
    EXPECT_FALSE(transcript.insertMessage(pushed(ann, "a", 100, 5)));
    EXPECT_EQ(transcript.messages().size(), 5u);
}

TEST_F(ChatTranscriptTest, TwoTextsSentWithinOneSecondBothStay) {
    auto first = messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "hi");
    // The clock starts on a whole second, so a quarter second later time() is equal and
    // milliseconds() is 250 higher. That difference alone keeps two equal texts from one sender
    // apart.
    platform::Clock::advance(0.25);
    auto second = messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "hi");
    EXPECT_EQ(first->time(), second->time());
    EXPECT_EQ(second->milliseconds(), first->milliseconds() + 250);
    EXPECT_TRUE(transcript.insertMessage(first));
    EXPECT_TRUE(transcript.insertMessage(second));
    // Both have the same time, so the milliseconds decide which is last.
    EXPECT_EQ(transcript.findLastSentMessage(), second);
}

TEST_F(ChatTranscriptTest, HistoryPagesClearLowerStoreTheTokenAndTell) {
    ChatTranscript transcript;  // made on the virtual clock
    auto recorder = std::make_shared<TranscriptRecorder>();
    // The registration must stay in a variable: the recorder is told of events only while it
    // lives.
    auto registration = transcript.registerRetainedListener(recorder);
    auto ann = user(2, "Ann");
    // With no page loaded yet, the history time is the moment of construction.
    EXPECT_EQ(transcript.lastHistoryTime(), static_cast<long>(kStart));

    // Without the clear flag the page is merged in, the earlier time replaces the stored one and
    // the token is kept for the next request.
    transcript.updateHistory({pushed(ann, "old", 500)}, static_cast<long>(kStart) - 1000, false, "T1");
    EXPECT_EQ(transcript.historyToken(), "T1");
    EXPECT_EQ(transcript.lastHistoryTime(), static_cast<long>(kStart) - 1000);
    transcript.updateHistory({}, static_cast<long>(kStart), false, "T2");  // a later time does not raise it
    EXPECT_EQ(transcript.lastHistoryTime(), static_cast<long>(kStart) - 1000);

    // Moves "now" away from the construction time, so the check below can tell a reset to the
    // present from the old value.
    platform::Clock::advance(10);
    // The clear flag drops "old" and sets the time to now, kStart + 10. The page's kStart + 50 is
    // later and so does not replace it.
    transcript.updateHistory({pushed(ann, "new", 600)}, static_cast<long>(kStart) + 50, true, "T3");
    EXPECT_EQ(transcript.lastHistoryTime(), static_cast<long>(kStart) + 10);  // now, the smaller
    EXPECT_EQ(texts(transcript), (std::vector<std::string>{"new"}));
    transcript.historyUpdateFailed(-3, "bad page", true);
    // Three updates give four lines, as the clearing one reports twice; the failure adds the
    // fifth.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"updated", "updated", "cleared", "updated", "failed -3 bad page user"}));

    // Resets the token and the history time as well as the messages. The clock has not moved
    // since, so the time is again kStart + 10.
    transcript.clear();
    EXPECT_TRUE(transcript.messages().empty());
    EXPECT_EQ(transcript.historyToken(), "");
    EXPECT_EQ(transcript.lastHistoryTime(), static_cast<long>(kStart) + 10);
}

// The page covers times 90 to 200. A message it should contain but does not is dropped, while one
// it could not contain stays.
TEST_F(ChatTranscriptTest, LatestPageKeepsWhatThePageCannotHold) {
    auto ann = user(2, "Ann");
    auto inPage = pushed(ann, "in page", 100);
    // At 300 it lies past the range end of 200, so its absence from the page proves nothing.
    auto pushedAfterCut = pushed(ann, "after cut", 300);
    auto pending = messageFactory->createChatMessage(IChatMessageFactory::MessageType::Text, localUser, "Me", "mine");
    auto failed = messageFactory->createChatMessage(IChatMessageFactory::MessageType::Text, localUser, "Me", "failed");
    failed->setState(ChatMessageState::SendFailedTransport);
    // Already sent, at 150: inside the range yet missing from the page, so it goes, although it is
    // the local user's own.
    auto confirmedOld = pushed(localUser, "confirmed", 150);
    transcript.insertMessages({inPage, pushedAfterCut, pending, failed, confirmedOld});

    transcript.updateHistory({pushed(ann, "in page", 100)}, 90, true, "T", 200L);
    // "failed" and "mine" were made at the same clock moment by one sender, so their text decides
    // the order.
    EXPECT_EQ(texts(transcript), (std::vector<std::string>{"in page", "after cut", "failed", "mine"}));
    // Without a range end only the unconfirmed texts are kept.
    transcript.updateHistory({}, 90, true, "T");
    // "after cut" goes this time, since no range end marks it as later than the page.
    EXPECT_EQ(texts(transcript), (std::vector<std::string>{"failed", "mine"}));
}

TEST_F(ChatTranscriptTest, RetimingRefilesTheMessage) {
    auto ann = user(2, "Ann");
    auto a = pushed(ann, "a", 100);
    auto b = pushed(ann, "b", 200);
    // Created at the clock's present, far later than 200, so it is filed last until it is given a
    // new time.
    auto mine = messageFactory->createChatMessage(IChatMessageFactory::MessageType::Text, localUser, "Me", "c");
    transcript.insertMessages({a, b, mine});
    // The time is part of the sort key, so the transcript has to refile the message itself.
    // Changing it in place would leave the entry where a look-up no longer searches.
    transcript.retimeMessage(mine, 150, 0u);
    EXPECT_EQ(texts(transcript), (std::vector<std::string>{"a", "c", "b"}));
    // Still found where it now belongs.
    EXPECT_EQ(transcript.messages().count(mine), 1u);
    // Erasing uses the same look-up, so it succeeds only if the message was refiled correctly.
    EXPECT_TRUE(transcript.eraseMessage(mine));
    EXPECT_EQ(texts(transcript), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ChatTranscriptTest, FindOperations) {
    auto ann = user(2, "Ann");
    // An empty transcript gives null, so callers must check before using a result.
    EXPECT_EQ(transcript.findLastSentMessage(), nullptr);
    EXPECT_EQ(transcript.findLastUserToSendMessage(), nullptr);
    auto mine = pushed(localUser, "m", 300);
    auto theirs = pushed(ann, "t", 200);
    // "m" at 300 is the last message and "t" at 200 the one before it; the searches go by time,
    // not by the order of insertion.
    transcript.insertMessages({mine, theirs});
    EXPECT_EQ(transcript.findLastSentMessage(), mine);
    EXPECT_EQ(transcript.findLastUserToSendMessage(), localUser);
    EXPECT_EQ(transcript.findLastMessageNotFromUser(*localUser), theirs);
    EXPECT_EQ(transcript.findLastOtherUserToSendMessage(*localUser), ann);
    EXPECT_EQ(transcript.findLastMessageFromUser(*ann), theirs);
    EXPECT_EQ(transcript.findLastMessageNotFromUser(*ann), mine);
    EXPECT_TRUE(transcript.containsNoMessagesInState(ChatMessageState::Pending));
    // The transcript holds this same object, so the change shows at once. State is not part of the
    // order, so no refiling is needed.
    mine->setState(ChatMessageState::Pending);
    EXPECT_FALSE(transcript.containsNoMessagesInState(ChatMessageState::Pending));

    ChatTranscript onlyMine;
    onlyMine.insertMessage(pushed(localUser, "m", 1));
    // With messages from one user alone the search ends in null and does not fall back to that
    // user's own.
    EXPECT_EQ(onlyMine.findLastMessageNotFromUser(*localUser), nullptr);
}

// --- ObserverCollection ---

class Note : public IChatTranscriptListener {
public:
    // The log is borrowed and must outlive the note.
    explicit Note(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    // Optional action run inside the notification, after the name is logged; it lets a test call
    // back into the collection in the middle of a pass.
    std::function<void()> during;
    void onChatTranscriptCleared() override {}
    void onChatHistoryUpdated() override {
        log_->push_back(name_);
        if (during) during();
    }
    void onChatHistoryUpdateFailed(int, const std::string&, bool) override {}

private:
    std::vector<std::string>* log_;
    std::string name_;
};

using Observers = KestrolanLP::observable::ObserverCollection<IChatTranscriptListener>;

void notifyUpdated(Observers& observers) {
    observers.notifyObservers([](const std::shared_ptr<IChatTranscriptListener>& o) { o->onChatHistoryUpdated(); });
}

TEST(ObserverCollectionTest, DeadObserversArePrunedAndRetainedOnesLive) {
    std::vector<std::string> log;
    auto observers = Observers::create();
    auto a = std::make_shared<Note>(&log, "a");
    // Watches the object without keeping it alive, to show who else holds it.
    std::weak_ptr<Note> watchA = a;
    auto regA = observers->registerRetainedObserver(a);
    // Nothing but the registration owns "b", so it would be gone at once if regB were not kept.
    auto regB = observers->registerRetainedObserver(std::make_shared<Note>(&log, "b"));
    a.reset();
    EXPECT_FALSE(watchA.expired());  // the registration keeps it
    notifyUpdated(*observers);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    regA.reset();  // destroyed, not deregistered: the entry goes at the next pass
    EXPECT_TRUE(watchA.expired());
    // The dead entry still counts here: size reports entries, not living observers, until a pass
    // prunes them.
    EXPECT_EQ(observers->size(), 2u);
    notifyUpdated(*observers);
    EXPECT_EQ(observers->size(), 1u);
    // Explicit deregistration removes the entry at once, with no pass needed.
    regB->deregister();
    EXPECT_EQ(observers->size(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(ObserverCollectionTest, ReentrantNotificationAndRegistrationDuringAPass) {
    std::vector<std::string> log;
    auto observers = Observers::create();
    auto outer = std::make_shared<Note>(&log, "outer");
    // Declared outside the callback so that the newcomer's registration outlives it; otherwise
    // "late" would be gone before the nested pass reached it.
    std::vector<std::shared_ptr<KestrolanLP::observable::ObserverRegistration<IChatTranscriptListener>>> kept;
    int depth = 0;
    outer->during = [&] {
        // Lets the first call through and stops the nested one, which would otherwise notify
        // without end.
        if (depth++ > 0) return;
        kept.push_back(observers->registerRetainedObserver(std::make_shared<Note>(&log, "late")));
        notifyUpdated(*observers);  // the same collection, from inside a call
    };
    kept.push_back(observers->registerRetainedObserver(outer));
    notifyUpdated(*observers);
    // The nested pass sees the newcomer; the outer pass, which copied the set first, does not.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "outer", "late"}));
}

TEST(RecursiveLockTest, ReentersOnItsThreadAndExcludesOthers) {
    KestrolanLP::observable::RecursiveLock lock;
    // A plain long, protected by the lock alone. Without exclusion the two threads could lose
    // increments and miss 2 x 20000 = 40000.
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            std::lock_guard outer(lock);
            std::lock_guard inner(lock);  // re-entry on the holding thread
            ++counter;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);

    // Held twice here, another thread cannot take it until both are released.
    lock.lock();
    lock.lock();
    // Starts true, so a false afterwards proves that the other thread tried the lock and was
    // refused.
    bool taken = true;
    // Needs another thread, as this one would simply re-enter. Joining before the read makes the
    // plain bool visible here without an atomic.
    std::thread([&] { taken = lock.try_lock(); }).join();
    EXPECT_FALSE(taken);
    // Releases one of two holds, so the lock still belongs to this thread.
    lock.unlock();
    std::thread([&] { taken = lock.try_lock(); }).join();
    EXPECT_FALSE(taken);
    lock.unlock();
    std::thread([&] {
        taken = lock.try_lock();
        // Released by the thread that took it, so the lock is free when it is destroyed.
        if (taken) lock.unlock();
    }).join();
    EXPECT_TRUE(taken);
}

}  // namespace
