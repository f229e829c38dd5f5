/*
 * Drives a request manager by hand, with no connection or gateway behind it, and collects what it
 * reports along two paths. Calls to observers land in plain vectors and counters on the observer
 * that the test state hands out, while request callbacks go through a recorder that locks and can
 * be waited on. The fixture switches the platform clock to virtual time before it starts the
 * manager, so a test moves time itself. A request is made first, then marked as written, which
 * gives it a message id, and only then can a matching reply be built from it.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/transport/TarvoTransport/TarvoTransportRequestManager.h"
#include "src/transport/TarvoTransport/TarvoTransportState.h"

namespace request_manager_test {

using platform::Data;
using Transaction = std::shared_ptr<TarvoTransaction>;

inline Data requestManagerBytes(const std::string& text) { return Data(text.begin(), text.end()); }

inline void requestManagerAppendBigEndian(Data& out, std::int32_t value) {
    // Shifting unsigned bits makes a negative value come out as its two's complement bytes,
    // highest first: -2 appends FF FF FF FE, and 258 appends 00 00 01 02.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Records what the manager tells its observers (synchronously, on the caller's thread).
class RequestManagerTestObserver : public platform::Object,
                                   public TarvoTransportRequestManagerObserver,
                                   public TarvoTransportRequestManagerPushObserver,
                                   public TarvoTransportRequestManagerActivityObserver {
public:
    void tarvoTransportRequestManagerHeartbeatStateDidChange(TarvoTransportRequestManager&, int state) override {
        gradeChanges.push_back(state);
    }
    void tarvoTransportRequestManagerHeartbeatWillBeLater(TarvoTransportRequestManager&, double waited) override {
        lateHeartbeats.push_back(waited);
    }
    void tarvoTransportRequestManagerHeartbeatDidArrive(TarvoTransportRequestManager&, double roundTrip) override {
        roundTrips.push_back(roundTrip);
    }
    void tarvoTransportRequestManagerDidLockTerminal(TarvoTransportRequestManager&) override { ++terminalLocks; }
    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager&, const Data& payload,
                                                    std::int32_t applicationId) override {
        // The pair holds the application id first, the reverse of the parameter order.
        pushes.emplace_back(applicationId, payload);
    }
    void tarvoTransportRequestManagerHasForegroudActivity(TarvoTransportRequestManager&) override { ++hasActivity; }
    void tarvoTransportRequestManagerNoForegroudActivity(TarvoTransportRequestManager&) override { ++noActivity; }

    // No lock guards these members: they are filled during the test's own calls into the manager
    // and can be read once such a call returns.
    std::vector<int> gradeChanges;
    std::vector<double> lateHeartbeats;
    std::vector<double> roundTrips;
    std::vector<std::pair<std::int32_t, Data>> pushes;
    int terminalLocks = 0;
    int hasActivity = 0;
    int noActivity = 0;
};

// A state that stands in for the transport's current state: its observers are the test's, current
// or not, so that whether a state that is not current is heard is the manager's own doing.
class RequestManagerTestState : public TarvoTransportState {
public:
    std::vector<std::shared_ptr<platform::Object>> observers() const override { return {observer}; }
    std::shared_ptr<RequestManagerTestObserver> observer = std::make_shared<RequestManagerTestObserver>();
};

// One callback result, with whether it ran on the thread that drove the manager.
struct RequestManagerOutcome {
    // The recorder fills this struct by position, so the order of the members matters: kind,
    // application id, request, payload, code, result. Members left out keep their defaults.
    enum Kind { Response, Error, TerminalLock } kind;
    std::int32_t applicationId = 0;
    Data request;
    Data payload;
    int code = 0;    // error code, or the terminal lock's not-answered code
    int result = 0;  // terminal lock
    bool onCallerThread = false;
};

// Collects asynchronous callbacks; tests wait on it with a time-out.
class RequestManagerRecorder : public std::enable_shared_from_this<RequestManagerRecorder> {
public:
    TarvoResponseCallback response() {
        // The captured shared pointer keeps the recorder alive as long as the callback exists, so
        // a late call still finds it. The recorder must itself be owned by a shared_ptr, or
        // shared_from_this throws.
        return [self = shared_from_this()](std::int32_t applicationId, const Data& request, const Data& response,
                                           platform::Date) {
            self->add({RequestManagerOutcome::Response, applicationId, request, response});
        };
    }
    TarvoErrorCallback error() {
        return [self = shared_from_this()](std::int32_t applicationId, const Data& payload, int code) {
            // The bytes handed to an error callback are stored as payload; request stays empty for
            // this kind.
            self->add({RequestManagerOutcome::Error, applicationId, {}, payload, code});
        };
    }
    TarvoTerminalLockCallback terminalLock() {
        return [self = shared_from_this()](int notAnswered, int result) {
            self->add({RequestManagerOutcome::TerminalLock, 0, {}, {}, notAnswered, result});
        };
    }

    // The first `count` outcomes, once they have all arrived (fails the test after 10 s).
    std::vector<RequestManagerOutcome> waitFor(std::size_t count) {
        std::unique_lock lock(outcomesMutex_);
        // The predicate is tested before any waiting, so callbacks that came earlier count. The
        // limit is real time, which advancing the virtual clock does not use up.
        const bool arrived =
            arrivedCondition_.wait_for(lock, std::chrono::seconds(10), [&] { return outcomes_.size() >= count; });
        EXPECT_TRUE(arrived) << "only " << outcomes_.size() << " of " << count << " callbacks arrived";
        // Copies everything recorded so far under the lock: more than `count` entries if others
        // came too, fewer after a time-out, because EXPECT_TRUE lets the test go on.
        return outcomes_;
    }

private:
    void add(RequestManagerOutcome outcome) {
        // Has to be worked out here, on the thread that runs the callback, because the waiting
        // thread can no longer tell.
        outcome.onCallerThread = std::this_thread::get_id() == caller_;
        {
            std::lock_guard lock(outcomesMutex_);
            outcomes_.push_back(std::move(outcome));
        }
        // The inner block has released the mutex by now, so a woken waiter can take it at once.
        arrivedCondition_.notify_all();
    }

    const std::thread::id caller_ = std::this_thread::get_id();
    std::mutex outcomesMutex_;  // guards outcomes_
    std::condition_variable arrivedCondition_;
    std::vector<RequestManagerOutcome> outcomes_;
};

class TarvoTransportRequestManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock turns virtual before start(), so the manager starts on test time. The manager
        // itself was created earlier, as a member initializer, while this call had not yet been
        // made.
        platform::Clock::useVirtual(platform::Date{1'700'000'000});
        state->setIsActiveState(true);
        manager->start();
    }
    void TearDown() override {
        // The manager stops while the clock is still virtual; real time returns only afterwards,
        // for whatever test runs next.
        manager->stop();
        platform::Clock::useReal();
    }

    // Moves the clock, firing the manager's five-second checks on the way.
    static void advance(double seconds) { platform::RunLoop::current().advance(seconds); }

    // What the connection does when it writes a frame: number it and report it written.
    void written(const Transaction& frame) {
        // The id is set before the manager hears of the frame. Counting starts at 1 in each test,
        // so three written frames carry 1, 2 and 3.
        frame->messageId = ++lastMessageId;
        manager->connectionDidSend(frame);
    }

    static Transaction reply(const Transaction& request, Data payload = {}, std::int32_t requestType = 151) {
        auto frame = TarvoTransaction::transaction();
        frame->direction = 1;
        frame->type = TarvoTransaction::TypeResponse;
        frame->requestType = requestType;
        // Copied at the time of the call, so the request must have gone through written() first to
        // carry the id the manager was told.
        frame->messageId = request->messageId;
        frame->applicationId = request->applicationId;
        frame->applicationArgument = request->applicationArgument;
        frame->data = std::move(payload);
        return frame;
    }

    static Transaction push(std::int32_t type, std::int32_t applicationId, std::int32_t argument, Data payload) {
        auto frame = TarvoTransaction::transaction();
        frame->direction = 1;
        frame->type = type;
        frame->requestType = 151;
        // Every push built here has this same id; a test that needs distinct ones sets them on the
        // returned frame.
        frame->messageId = 4242;
        frame->applicationId = applicationId;
        frame->applicationArgument = argument;
        // As the connection hands it on: checked against its signature, once only.
        frame->flags = TarvoTransaction::FlagSigned | TarvoTransaction::FlagOnce;
        frame->data = std::move(payload);
        return frame;
    }

    Transaction request(std::int32_t applicationId, const std::string& payload, std::int32_t localFlags = 0) {
        return manager->requestForAppId(applicationId, 0, localFlags, requestManagerBytes(payload), recorder->response(),
                                        recorder->error());
    }

    std::shared_ptr<RequestManagerTestState> state = std::make_shared<RequestManagerTestState>();
    // Members are initialized in declaration order: state must stay above this reference and above
    // the manager, since both are made from it.
    RequestManagerTestObserver& observer = *state->observer;
    std::shared_ptr<TarvoTransportRequestManager> manager = TarvoTransportRequestManager::create(state);
    std::shared_ptr<RequestManagerRecorder> recorder = std::make_shared<RequestManagerRecorder>();
    std::int32_t lastMessageId = 0;
};

}  // namespace request_manager_test
