/*
 * Requests enter through the request methods, which build a frame, put an entry for it in a shared
 * table and return the frame for sending. The connection's reports then drive that entry: a send
 * report starts its clock, while a reply, a failed send, the timer or a stop takes it out. Removal
 * happens under the table lock and decides who finishes the request, so two competing endings
 * cannot both run its callback. Callbacks are queued on a global dispatch queue, whereas observers
 * are called directly on the reporting thread, after the locks are released.
 */
#include "src/transport/TarvoTransport/TarvoTransportRequestManager.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/transport/TarvoTransport/TarvoTransportPipeDecoder.h"
#include "src/transport/TarvoTransport/TarvoTransportState.h"

namespace {

// Sets how far a time-out can overshoot: a request with the 60 s limit that has waited 59 s at one
// check passes it and fails at the next, after about 64 s.
constexpr double kRequestManagerCheckInterval = 5;
constexpr double kRequestManagerDefaultTimeout = 60;
// Shorter than the default limit. A heartbeat answered after 50 s but before the next check still
// counts as a reply, which is how a measured round trip can reach grade 3.
constexpr double kRequestManagerHeartbeatTimeout = 50;
constexpr std::string_view kRequestManagerVfobText = "Please log in using V-Fob";

// The type selects both the reply handler and the way a failure is reported. Values without a case
// of their own take the application path in both switches.
enum RequestManagerEntryType : int {
    RequestManagerEntryApplication = 0,  // also the remote-terminal login
    RequestManagerEntryHeartbeat = 1,
    RequestManagerEntryChallenge = 2,     // first step of the terminal lock
    RequestManagerEntryTerminalLock = 3,  // second step
};

// One frame that awaits an answer.
struct RequestManagerEntry {
    RequestManagerEntry() = default;
    // Deleting the copy operations also suppresses the implicit moves, so an entry and its secrets
    // stay in one object and the table, timer and handlers pass shared pointers around.
    RequestManagerEntry(const RequestManagerEntry&) = delete;
    RequestManagerEntry& operator=(const RequestManagerEntry&) = delete;
    // The terminal lock's password and the session secret do not outlive the entry in memory.
    ~RequestManagerEntry() {
        // OPENSSL_cleanse is used because a plain memset on memory about to be freed may be
        // optimised away. It has to run here, before the string members release their buffers.
        if (!password.empty()) OPENSSL_cleanse(password.data(), password.size());
        if (!key.empty()) OPENSSL_cleanse(key.data(), key.size());
    }

    int type = RequestManagerEntryApplication;
    // Must be set before the entry goes into the table: the lookup by message id and the failure
    // path dereference it without a null check.
    std::shared_ptr<TarvoTransaction> requestTransaction;
    TarvoResponseCallback responseCallback;
    TarvoErrorCallback errorCallback;
    TarvoTerminalLockCallback callback;
    // The three login strings are filled only for the challenge step. They wait here until the
    // gateway's challenge arrives and the second frame can be built from them.
    std::string username;
    std::string password;
    std::string key;
    // Empty means the default of 60 s applies; heartbeats set their own limit.
    std::optional<double> timeout;
    // Set for heartbeats only, as the starting point for measuring when no send was reported.
    std::optional<platform::Date> queueTime;
    // Empty until the connection reports the frame as written. The time-out check passes over such
    // entries, so time spent waiting to be sent does not count against the limit.
    std::optional<platform::Date> sendTime;
    std::optional<platform::Date> responseTime;
    std::optional<platform::Date> failTime;
    // Whether this frame was counted as foreground activity when it was written, so that only a
    // counted frame takes the count down again.
    bool countedForeground = false;
};

using RequestManagerEntryPtr = std::shared_ptr<RequestManagerEntry>;

// The connection grade from a heartbeat's round trip in seconds.
int requestManagerGradeForRoundTrip(double roundTrip) {
    // The bounds are exclusive and tested from the top down: 10 s gives 0, 10.5 s gives 1, 30.5 s
    // gives 2 and 50.5 s gives 3.
    if (roundTrip > 50) return 3;
    if (roundTrip > 30) return 2;
    if (roundTrip > 10) return 1;
    return 0;
}

bool requestManagerIsForeground(const TarvoTransaction& transaction) {
    return (transaction.localFlags & TarvoTransaction::LocalFlagForeground) != 0;
}

// Callbacks never run on the caller's thread: the caller holds the transport lock.
void requestManagerDispatchCallback(std::function<void()> block) {
    platform::dispatch::Queue::global(platform::dispatch::Priority::Default)->async(std::move(block));
}

// The first number says why no answer came (0 when one did), the second how the lock ended: 0
// accepted, 1 refused, 2 the V-Fob text, 3 ended before the lock itself was answered. A time-out
// therefore arrives as (2, 3) and a refused challenge as (0, 3).
void requestManagerCallTerminalLock(const TarvoTerminalLockCallback& callback, int notAnsweredCode, int result) {
    if (!callback) return;
    // The callback is captured by value because the entry that holds it may be destroyed before
    // the block runs.
    requestManagerDispatchCallback([callback, notAnsweredCode, result] { callback(notAnsweredCode, result); });
}

// Compares the whole payload, not a prefix, so one extra trailing byte makes it differ. The size
// test comes first to keep memcmp within both buffers.
bool requestManagerPayloadEquals(const platform::Data& data, std::string_view text) {
    return data.size() == text.size() && (text.empty() || std::memcmp(data.data(), text.data(), text.size()) == 0);
}

}  // namespace

// Defined only in this source file, so code that sees just the header cannot make one and has to
// go through create, although the constructor is public for make_shared. The explicit constructor
// also stops callers from passing a bare {} instead.
struct TarvoTransportRequestManager::Passkey {
    explicit Passkey() = default;
};

// Holds the state and logic behind the public class. Its methods release one of the four mutexes
// before taking another, which leaves no lock order to respect; keep it that way when adding calls
// inside a locked block.
class TarvoTransportRequestManager::Impl {
public:
    Impl(TarvoTransportRequestManager& owner, const std::shared_ptr<TarvoTransportState>& state)
        : owner_(owner), mState(state) {}

    // Observers of protocol P of the owning state, when it is the transport's current state.
    template <typename P>
    std::vector<std::shared_ptr<P>> observersOf() const {
        auto state = this->state();
        // A state that is gone, detached or no longer current yields an empty list, so the loops
        // over observers simply do nothing while the bookkeeping goes on.
        if (!state || !state->isActiveState()) return {};
        return state->observersFor<P>();
    }

    std::shared_ptr<TarvoTransportState> state() const {
        std::lock_guard lock(stateMutex_);
        // The caller gets a strong reference, which keeps the state alive for as long as the
        // caller works with it, even if setState replaces it meanwhile.
        return mState.lock();
    }
    void setState(const std::shared_ptr<TarvoTransportState>& state) {
        std::lock_guard lock(stateMutex_);
        mState = state;
    }

    void addEntry(RequestManagerEntryPtr entry) {
        std::lock_guard lock(outstandingRequestsMutex_);
        // Appending keeps the table in the order of the requests, which the searches and the final
        // stop follow.
        mOutstandingRequests.push_back(std::move(entry));
    }

    // Takes out the first entry holding this very frame.
    RequestManagerEntryPtr takeEntryForTransaction(const TarvoTransaction* transaction) {
        std::lock_guard lock(outstandingRequestsMutex_);
        auto found = std::find_if(mOutstandingRequests.begin(), mOutstandingRequests.end(),
                                  [transaction](const RequestManagerEntryPtr& entry) {
                                      // Compares the pointer, not the message id: a frame that
                                      // failed before it was encoded still has id 0, which several
                                      // waiting frames may share.
                                      return entry->requestTransaction.get() == transaction;
                                  });
        if (found == mOutstandingRequests.end()) return nullptr;
        // The pointer is moved out before erase destroys its slot. From here on the caller alone
        // is responsible for ending the request.
        RequestManagerEntryPtr entry = std::move(*found);
        mOutstandingRequests.erase(found);
        return entry;
    }

    // Takes out the first entry, in table order, whose frame carries this message id. A frame
    // still numbered 0 was never encoded by the connection and cannot have been answered, so a
    // frame of the gateway numbered 0 does not complete it.
    RequestManagerEntryPtr takeEntryForMessageId(std::int32_t messageId) {
        if (messageId == 0) return nullptr;
        std::lock_guard lock(outstandingRequestsMutex_);
        auto found = std::find_if(mOutstandingRequests.begin(), mOutstandingRequests.end(),
                                  [messageId](const RequestManagerEntryPtr& entry) {
                                      return entry->requestTransaction->messageId == messageId;
                                  });
        if (found == mOutstandingRequests.end()) return nullptr;
        RequestManagerEntryPtr entry = std::move(*found);
        mOutstandingRequests.erase(found);
        return entry;
    }

    std::vector<RequestManagerEntryPtr> takeAllEntries() {
        std::lock_guard lock(outstandingRequestsMutex_);
        std::vector<RequestManagerEntryPtr> entries;
        // Swapping empties the table in one step under the lock, so the caller can fail the
        // entries without holding it.
        entries.swap(mOutstandingRequests);
        return entries;
    }

    // --- Foreground counter --------------------------------------------------------------------

    void foregroundFrameSent() {
        bool first = false;
        {
            std::lock_guard lock(countersMutex_);
            // Only the step from 0 to 1 is announced. With two foreground frames in flight, the
            // second one raises the count to 2 silently.
            first = mOutstandingForeground == 0;
            ++mOutstandingForeground;
        }
        // The decision was made under the lock but observers are called after it is released, so
        // an observer may call back into the manager.
        if (!first) return;
        for (auto& observer : observersOf<TarvoTransportRequestManagerActivityObserver>())
            observer->tarvoTransportRequestManagerHasForegroudActivity(owner_);
    }

    void foregroundFrameEnded() {
        bool none = false;
        {
            std::lock_guard lock(countersMutex_);
            // The test keeps the count from going below zero, which would make a later first frame
            // go unnoticed.
            if (mOutstandingForeground > 0) --mOutstandingForeground;
            none = mOutstandingForeground == 0;
        }
        if (!none) return;
        for (auto& observer : observersOf<TarvoTransportRequestManagerActivityObserver>())
            observer->tarvoTransportRequestManagerNoForegroudActivity(owner_);
    }

    // An entry leaves the table: a counted foreground frame stops counting.
    void entryEnded(RequestManagerEntry& entry) {
        // Clearing the flag makes a second call for the same entry harmless. Background frames,
        // and foreground frames whose send was not reported, stop here.
        if (!entry.countedForeground) return;
        entry.countedForeground = false;
        foregroundFrameEnded();
    }

    // --- Heartbeat -----------------------------------------------------------------------------

    void updateHeartbeatState(int grade, double roundTrip) {
        bool changed = false;
        {
            std::lock_guard lock(countersMutex_);
            mHeartbeatLastRoundTripTime = roundTrip;
            // Compared before the new grade is stored. The grade starts at 0, so a first heartbeat
            // that returns within 10 s reports an arrival but no change.
            changed = mHeartbeatState != grade;
            mHeartbeatState = grade;
        }
        const auto observers = observersOf<TarvoTransportRequestManagerObserver>();
        if (changed)
            for (auto& observer : observers) observer->tarvoTransportRequestManagerHeartbeatStateDidChange(owner_, grade);
        // Runs for failures too, in which case the round trip is -1; observers must not read that
        // value as a duration.
        for (auto& observer : observers) observer->tarvoTransportRequestManagerHeartbeatDidArrive(owner_, roundTrip);
    }

    int heartbeatState() const {
        std::lock_guard lock(countersMutex_);
        return mHeartbeatState;
    }
    double heartbeatLastRoundTripTime() const {
        std::lock_guard lock(countersMutex_);
        return mHeartbeatLastRoundTripTime;
    }

    // --- Endings -------------------------------------------------------------------------------

    // An entry already taken out of the table fails with `code` (1 not delivered, 2 timed out).
    void failEntry(RequestManagerEntry& entry, int code) {
        // Comes before the type switch so that the foreground count drops whichever way the entry
        // is reported.
        entryEnded(entry);
        const TarvoTransaction& frame = *entry.requestTransaction;
        switch (entry.type) {
            case RequestManagerEntryHeartbeat: {
                const platform::Date now = platform::Date::now();
                entry.failTime = now;
                // A heartbeat that failed before a send was reported is measured from the moment
                // it was queued.
                const std::optional<platform::Date> since = entry.sendTime ? entry.sendTime : entry.queueTime;
                const double waited = since ? now.timeIntervalSince(*since) : 0.0;
                KXLOG_INFO(KXConsoleCategory::TRANSPORT, "Heartbeat failed after %f", waited);
                // A lost heartbeat gets the worst grade at once. The -1 also replaces the last
                // round trip, so a heartbeat still waiting at the next check exceeds it and is
                // reported late.
                updateHeartbeatState(3, -1);
                break;
            }
            case RequestManagerEntryChallenge:
            case RequestManagerEntryTerminalLock:
                requestManagerCallTerminalLock(entry.callback, code, 3);
                break;
            default:
                if (entry.errorCallback) {
                    // The block captures the id, payload and code as its own members, since the
                    // entry and its frame may be gone by the time it runs.
                    requestManagerDispatchCallback([callback = entry.errorCallback, applicationId = frame.applicationId,
                                                    payload = frame.data, code] { callback(applicationId, payload, code); });
                }
                break;
        }
    }

    TarvoTransportRequestManager::Transaction handleApplicationReply(RequestManagerEntry& entry,
                                                                     const TarvoTransaction& reply) {
        const TarvoTransaction& request = *entry.requestTransaction;
        // A notice in answer to a request is its failure: the error callback gets the notice's own
        // application id and payload. Without an error callback nothing is called; the response
        // callback is not used instead.
        if (reply.requestType == TarvoTransaction::kRequestTypeNotice) {
            if (entry.errorCallback) {
                requestManagerDispatchCallback([callback = entry.errorCallback, applicationId = reply.applicationId,
                                                payload = reply.data] {
                    callback(applicationId, payload, TarvoTransportFailureErrorReply);
                });
            }
        } else if (entry.responseCallback) {
            // The caller gets its own request back next to the answer: application id, payload and
            // timestamp come from the request, and only the response payload from the reply.
            requestManagerDispatchCallback([callback = entry.responseCallback, applicationId = request.applicationId,
                                            requestPayload = request.data, responsePayload = reply.data,
                                            requestTime = request.timestamp] {
                callback(applicationId, requestPayload, responsePayload, requestTime);
            });
        }
        return nullptr;
    }

    TarvoTransportRequestManager::Transaction handleHeartbeatReply(RequestManagerEntry& entry,
                                                                   const TarvoTransaction& reply) {
        const platform::Date now = platform::Date::now();
        entry.responseTime = now;
        const std::optional<platform::Date> since = entry.sendTime ? entry.sendTime : entry.queueTime;
        const double roundTrip = since ? now.timeIntervalSince(*since) : 0.0;
        // The grade depends on this round trip alone, not on an average, so one quick reply takes
        // the connection from 3 back to 0.
        updateHeartbeatState(requestManagerGradeForRoundTrip(roundTrip), roundTrip);
        KXLOG_INFO(KXConsoleCategory::TRANSPORT, "Heartbeat returned after %f with messageId %d", roundTrip,
                   reply.messageId);
        return nullptr;
    }

    TarvoTransportRequestManager::Transaction handleChallengeReply(RequestManagerEntry& entry,
                                                                   const TarvoTransaction& reply) {
        auto decoder = TarvoTransportPipeDecoder::decoderWithData(reply.data);
        // A first token other than "0" ends the lock here, before the credentials are used for a
        // second frame.
        if (decoder->nextToken() != "0") {
            requestManagerCallTerminalLock(entry.callback, 0, 3);
            return nullptr;
        }
        // The length prefix lets the challenge contain '|' itself. For the reply "0|5|ab|cd|" the
        // status token is "0", the length 5 and the challenge "ab|cd".
        const std::string challenge = decoder->nextTokenWithLength();
        auto frame = TarvoTransaction::transactionWithUsernamePasswordKey(entry.username, entry.password, entry.key,
                                                                          challenge);
        // The second step gets a fresh entry with its own clock. It carries the callback on but
        // not the login strings, which are wiped when the challenge entry is destroyed.
        auto next = std::make_shared<RequestManagerEntry>();
        next->type = RequestManagerEntryTerminalLock;
        next->requestTransaction = frame;
        next->callback = entry.callback;
        // Registered before the frame is returned, so that the reports of its sending and its
        // reply find an entry.
        addEntry(std::move(next));
        return frame;
    }

    TarvoTransportRequestManager::Transaction handleTerminalLockReply(RequestManagerEntry& entry,
                                                                      const TarvoTransaction& reply) {
        auto decoder = TarvoTransportPipeDecoder::decoderWithData(reply.data);
        if (decoder->nextToken() == "0") {
            requestManagerCallTerminalLock(entry.callback, 0, 0);
            for (auto& observer : observersOf<TarvoTransportRequestManagerObserver>())
                observer->tarvoTransportRequestManagerDidLockTerminal(owner_);
        } else if (requestManagerPayloadEquals(reply.data, kRequestManagerVfobText)) {
            requestManagerCallTerminalLock(entry.callback, 0, 2);
        } else {
            requestManagerCallTerminalLock(entry.callback, 0, 1);
        }
        return nullptr;
    }

    TarvoTransportRequestManager::Transaction handleReply(const TarvoTransaction& reply) {
        // Taking the entry out before handling it means a repeated reply, or one that comes after
        // the time-out, finds nothing and is dropped.
        RequestManagerEntryPtr entry = takeEntryForMessageId(reply.messageId);
        if (!entry) return nullptr;
        entryEnded(*entry);
        switch (entry->type) {
            case RequestManagerEntryTerminalLock: return handleTerminalLockReply(*entry, reply);
            case RequestManagerEntryChallenge: return handleChallengeReply(*entry, reply);
            case RequestManagerEntryHeartbeat: return handleHeartbeatReply(*entry, reply);
            default: return handleApplicationReply(*entry, reply);
        }
    }

    // --- Pushes --------------------------------------------------------------------------------

    void deliverPush(std::int32_t applicationId, const platform::Data& payload) {
        for (auto& observer : observersOf<TarvoTransportRequestManagerPushObserver>())
            observer->tarvoTransportRequestManagerDidReceivePush(owner_, payload, applicationId);
    }

    TarvoTransportRequestManager::Transaction handlePush(const TarvoTransaction& push) {
        switch (push.type) {
            case TarvoTransaction::TypePush: {
                // Built before delivery but returned after it: the state can send the
                // acknowledgement only once the observers have returned, so a slow observer delays
                // it.
                auto acknowledgement = push.pushAcknowledgement();
                deliverPush(push.effectiveApplicationId(), push.data);
                return acknowledgement;
            }
            case TarvoTransaction::TypePushNoAck:
                deliverPush(push.effectiveApplicationId(), push.data);
                return nullptr;
            case TarvoTransaction::TypeMultiPush: {
                // Records that run past the payload are neither read nor acknowledged.
                for (const TarvoTransaction::PushRecord& record : push.multiPushRecords())
                    deliverPush(record.applicationId, record.data);
                // One acknowledgement answers the whole batch, after its records have been
                // delivered in order.
                return push.multiPushAcknowledgement();
            }
            default:
                return nullptr;
        }
    }

    // --- Time-outs and stop --------------------------------------------------------------------

    void handleTimer() {
        // One reading of the clock serves the whole pass, so the entries are judged against the
        // same moment.
        const platform::Date now = platform::Date::now();
        std::vector<RequestManagerEntryPtr> timedOut;
        std::optional<double> longestHeartbeatWait;
        {
            std::lock_guard lock(outstandingRequestsMutex_);
            for (auto it = mOutstandingRequests.begin(); it != mOutstandingRequests.end();) {
                RequestManagerEntry& entry = **it;
                // Not written yet, so no limit applies. Such an entry ends through a failed send
                // or a stop.
                if (!entry.sendTime) {
                    ++it;
                    continue;
                }
                const double elapsed = now.timeIntervalSince(*entry.sendTime);
                const double limit = entry.timeout.value_or(kRequestManagerDefaultTimeout);
                // Noted before the limit is tested, so a heartbeat that times out in this very
                // pass still counts towards the longest wait.
                if (entry.type == RequestManagerEntryHeartbeat)
                    longestHeartbeatWait = std::max(longestHeartbeatWait.value_or(elapsed), elapsed);
                if (elapsed > limit) {
                    // Moving leaves a null pointer in the slot, which erase then removes while
                    // returning the next position. The expired entries are only collected here,
                    // because failing them calls observers and must wait until the lock is
                    // released.
                    timedOut.push_back(std::move(*it));
                    it = mOutstandingRequests.erase(it);
                } else {
                    ++it;
                }
            }
            if (!mOutstandingRequests.empty())
                KXLOG_INFO(KXConsoleCategory::TRANSPORT, "Outstanding requests %d",
                           static_cast<int>(mOutstandingRequests.size()));
        }
        for (auto& entry : timedOut) failEntry(*entry, TarvoTransportFailureTimedOut);
        // Only a heartbeat actually waited for is reported late.
        if (longestHeartbeatWait && *longestHeartbeatWait > heartbeatLastRoundTripTime()) {
            for (auto& observer : observersOf<TarvoTransportRequestManagerObserver>())
                observer->tarvoTransportRequestManagerHeartbeatWillBeLater(owner_, *longestHeartbeatWait);
        }
    }

    void invalidateTimer() {
        std::shared_ptr<platform::Timer> timer;
        {
            std::lock_guard lock(timerMutex_);
            // The timer is moved out under the lock and invalidated outside it. The empty member
            // lets start create a new one later.
            timer = std::move(mTimer);
            mTimer = nullptr;
        }
        if (timer) timer->invalidate();
    }

    void stop() {
        // The timer goes first, so that no further check is scheduled while the table is being
        // emptied.
        invalidateTimer();
        for (auto& entry : takeAllEntries()) failEntry(*entry, TarvoTransportFailureNotDelivered);
    }

    TarvoTransportRequestManager& owner_;

    mutable std::mutex stateMutex_;  // guards mState
    std::weak_ptr<TarvoTransportState> mState;

    std::recursive_mutex outstandingRequestsMutex_;  // guards mOutstandingRequests
    std::vector<RequestManagerEntryPtr> mOutstandingRequests;

    mutable std::mutex countersMutex_;  // guards the foreground counter and the heartbeat fields
    int mOutstandingForeground = 0;
    double mHeartbeatLastRoundTripTime = 0;
    int mHeartbeatState = 0;

    std::mutex timerMutex_;  // guards mTimer
    std::shared_ptr<platform::Timer> mTimer;
};

std::shared_ptr<TarvoTransportRequestManager> TarvoTransportRequestManager::create(
    const std::shared_ptr<TarvoTransportState>& state) {
    return std::make_shared<TarvoTransportRequestManager>(Passkey{}, state);
}

TarvoTransportRequestManager::TarvoTransportRequestManager(const Passkey&,
                                                           const std::shared_ptr<TarvoTransportState>& state)
    : impl_(std::make_unique<Impl>(*this, state)) {}

TarvoTransportRequestManager::~TarvoTransportRequestManager() {
    // A manager that goes away without `stop` still ends every entry once. The owning state is
    // being destroyed or gone, so no observer hears of it.
    impl_->setState(nullptr);
    // Harmless after an earlier stop: the timer is already gone, and only entries added since then
    // are left to fail.
    impl_->stop();
}

void TarvoTransportRequestManager::start() {
    std::lock_guard lock(impl_->timerMutex_);
    // A repeated start keeps the running timer, so checks do not double up.
    if (impl_->mTimer) return;
    // A strong reference in the timer's block would keep the manager alive through its own timer,
    // and the destructor that ends the entries would not run.
    std::weak_ptr<platform::Object> weakSelf = weak_from_this();
    impl_->mTimer = platform::RunLoop::current().scheduleTimer(
        kRequestManagerCheckInterval, true, [weakSelf](platform::Timer&) {
            if (auto self = std::static_pointer_cast<TarvoTransportRequestManager>(weakSelf.lock())) self->handleTimer();
        });
}

void TarvoTransportRequestManager::stop() { impl_->stop(); }

std::shared_ptr<TarvoTransportState> TarvoTransportRequestManager::state() const { return impl_->state(); }

void TarvoTransportRequestManager::setState(const std::shared_ptr<TarvoTransportState>& state) {
    impl_->setState(state);
}

int TarvoTransportRequestManager::heartbeatState() const { return impl_->heartbeatState(); }

double TarvoTransportRequestManager::heartbeatLastRoundTripTime() const {
    return impl_->heartbeatLastRoundTripTime();
}

TarvoTransportRequestManager::Transaction TarvoTransportRequestManager::requestForAppId(
    std::int32_t applicationId, std::int32_t flags, std::int32_t localFlags, platform::Data data,
    TarvoResponseCallback responseCallback, TarvoErrorCallback errorCallback) {
    auto frame = TarvoTransaction::transactionWithApplicationId(applicationId, std::move(data));
    // The flags are added to those the new frame already carries, not put in their place.
    frame->flags |= flags;
    frame->localFlags |= localFlags;
    auto entry = std::make_shared<RequestManagerEntry>();
    entry->type = RequestManagerEntryApplication;
    // Entry and caller share the same frame object. The caller must pass this very pointer to the
    // send reports, because a copy of the frame would not match.
    entry->requestTransaction = frame;
    entry->responseCallback = std::move(responseCallback);
    entry->errorCallback = std::move(errorCallback);
    impl_->addEntry(std::move(entry));
    return frame;
}

TarvoTransportRequestManager::Transaction TarvoTransportRequestManager::requestForHeartbeat() {
    auto frame = TarvoTransaction::transactionWithHeartbeat();
    auto entry = std::make_shared<RequestManagerEntry>();
    entry->type = RequestManagerEntryHeartbeat;
    entry->requestTransaction = frame;
    // Heartbeats get the shorter limit, so a dead connection shows before ordinary requests sent
    // at the same time expire.
    entry->timeout = kRequestManagerHeartbeatTimeout;
    entry->queueTime = platform::Date::now();
    impl_->addEntry(std::move(entry));
    return frame;
}

TarvoTransportRequestManager::Transaction TarvoTransportRequestManager::requestForTerminalLock(
    const std::string& username, const std::string& password, const std::string& key,
    TarvoTerminalLockCallback callback) {
    auto frame = TarvoTransaction::transactionWithChallenge();
    auto entry = std::make_shared<RequestManagerEntry>();
    // Only the challenge is requested now. The returned frame carries none of the three login
    // strings; they stay in the entry until the reply is handled.
    entry->type = RequestManagerEntryChallenge;
    entry->requestTransaction = frame;
    entry->callback = std::move(callback);
    entry->username = username;
    entry->password = password;
    entry->key = key;
    impl_->addEntry(std::move(entry));
    return frame;
}

TarvoTransportRequestManager::Transaction TarvoTransportRequestManager::requestForCitrixLogin(
    const platform::Value& params, TarvoResponseCallback responseCallback, TarvoErrorCallback errorCallback) {
    auto frame = TarvoTransaction::citrixTransactionWithParams(params);
    // Leaving before an entry exists keeps a null frame out of the table.
    if (!frame) return nullptr;
    auto entry = std::make_shared<RequestManagerEntry>();
    // From here on the login is an ordinary request, with the same reply handling, error callback
    // and default limit.
    entry->type = RequestManagerEntryApplication;
    entry->requestTransaction = frame;
    entry->responseCallback = std::move(responseCallback);
    entry->errorCallback = std::move(errorCallback);
    impl_->addEntry(std::move(entry));
    return frame;
}

TarvoTransportRequestManager::Transaction TarvoTransportRequestManager::connectionDidSend(
    const Transaction& transaction) {
    if (!transaction) return nullptr;
    bool countForeground = false;
    {
        std::lock_guard lock(impl_->outstandingRequestsMutex_);
        for (auto& entry : impl_->mOutstandingRequests) {
            if (entry->requestTransaction != transaction) continue;
            // If the same frame is reported again, its clock restarts, but the flag below keeps it
            // from being counted twice.
            entry->sendTime = platform::Date::now();
            if (requestManagerIsForeground(*transaction) && !entry->countedForeground) {
                entry->countedForeground = true;
                countForeground = true;
            }
            break;
        }
    }
    // Postponed until the table lock is released, because the first foreground frame calls
    // observers.
    if (countForeground) impl_->foregroundFrameSent();
    return nullptr;
}

TarvoTransportRequestManager::Transaction TarvoTransportRequestManager::connectionDidFailSending(
    const Transaction& transaction, int code) {
    // Whatever the connection's own reason, the request was not delivered.
    (void)code;
    if (!transaction) return nullptr;
    // An entry that has already timed out or been answered is not found, so its callback does not
    // run a second time.
    if (RequestManagerEntryPtr entry = impl_->takeEntryForTransaction(transaction.get()))
        impl_->failEntry(*entry, TarvoTransportFailureNotDelivered);
    return nullptr;
}

TarvoTransportRequestManager::Transaction TarvoTransportRequestManager::connectionDidReceive(
    const Transaction& transaction) {
    if (!transaction) return nullptr;
    // Pushes are told apart by type before the table is consulted, so a push whose message id
    // equals that of a waiting request cannot complete it.
    switch (transaction->type) {
        case TarvoTransaction::TypePush:
        case TarvoTransaction::TypePushNoAck:
        case TarvoTransaction::TypeMultiPush:
            return impl_->handlePush(*transaction);
        default:
            return impl_->handleReply(*transaction);
    }
}

void TarvoTransportRequestManager::handleTimer() { impl_->handleTimer(); }
