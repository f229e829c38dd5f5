/*
 * Lets a test drive the real transport with states that record what they are told. Each recording
 * state appends "name.event" to a journal it shares with the fixture, so one list shows the order
 * of events across several states. The transport may call the states on its own threads, so
 * journal reads and writes go through one mutex. A test creates transport_ itself; the fixture
 * stops it before the base class is torn down.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "src/transport/TarvoTransport/ConnectionMonitor.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportLog.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthFailed.h"
#include "src/transport/TarvoTransport/TarvoTransportStateDisconnected.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "src/transport/TarvoTransport/TarvoTransportStateRunning.h"
#include "src/transport/TarvoTransport/TarvoTransportStateStartup.h"
#include "src/transport/TarvoTransport/TarvoTransportStateTTLExpired.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace transport_unit_test {

using transport_test::bytesOf;
using transport_test::RecordingObserver;
using transport_test::textOf;
using transport_test::waitFor;

// A state that writes every event it sees to a shared journal and answers what the test set up.
class JournalState : public TarvoTransportState {
public:
    using Journal = std::shared_ptr<std::vector<std::string>>;

    JournalState(std::string name, Journal journal) : name_(std::move(name)), journal_(std::move(journal)) {}

    TarvoTransportTransitionPtr replaceOnWillBecomeInactive;  // answered once
    TarvoTransportTransitionPtr answerOnDidBecomeActive;      // answered once
    std::function<void()> duringTimerRang;                    // run inside the tick, then "timerRang done"

    void tarvoTransportStateWillBecomeActive() override { note("willBecomeActive"); }
    TarvoTransportTransitionPtr tarvoTransportStateWillBecomeInactive() override {
        note("willBecomeInactive");
        // Handing the answer out also clears it. A kept one would be given again when the
        // replacing transition asks this state to leave.
        return std::exchange(replaceOnWillBecomeInactive, nullptr);
    }
    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override {
        note("didBecomeActive");
        return std::exchange(answerOnDidBecomeActive, nullptr);
    }
    void tarvoTransportStateDidBecomeInactive() override { note("didBecomeInactive"); }
    TarvoTransportTransitionPtr tarvoTransportConnectionTimerRang() override {
        note("timerRang");
        // Runs with the journal mutex released, so the function may cause further notes itself.
        // Events that fall between "timerRang" and "timerRang done" happened during the tick.
        if (duringTimerRang) {
            duringTimerRang();
            note("timerRang done");
        }
        return nullptr;
    }
    TarvoTransportTransitionPtr tarvoTransportConnectionNeedsHeartbeat() override {
        note("needsHeartbeat");
        return nullptr;
    }
    TarvoTransportTransitionPtr tarvoTransportApplicationDidBecomeAcitve() override {
        note("applicationDidBecomeActive");
        return nullptr;
    }
    TarvoTransportTransitionPtr tarvoTransportApplicationWasInactiveForPeriod(long seconds) override {
        // The period becomes part of the event: 30 seconds reads "inactive:30".
        note("inactive:" + std::to_string(seconds));
        return nullptr;
    }
    // Notes just the application id and drops both callbacks uncalled, so a test must not wait for
    // an answer from this state.
    TarvoTransportTransitionPtr tarvoTransportRequestForAppId(std::int32_t applicationId, std::int32_t,
                                                             std::int32_t, platform::Data, TarvoResponseCallback,
                                                             TarvoErrorCallback) override {
        note("request:" + std::to_string(applicationId));
        return nullptr;
    }

    // Guards every journal: states write it on the transport's threads while the test reads it.
    static std::mutex& journalMutex() {
        // A local static is initialised once even when threads race for it, and it needs no
        // definition outside this header.
        static std::mutex mutex;
        return mutex;
    }

private:
    // Takes the mutex, which is not recursive, so it must not be called by code already holding
    // it.
    void note(const std::string& event) {
        std::lock_guard guard(journalMutex());
        journal_->push_back(name_ + "." + event);
    }

    std::string name_;
    Journal journal_;
};

class TransportUnit : public transport_test::TransportTestBase {
protected:
    void SetUp() override {
        TransportTestBase::SetUp();
        journal_ = std::make_shared<std::vector<std::string>>();
    }
    void TearDown() override {
        // A test may end before it has created a transport, hence the check. Stopping is explicit
        // because dropping this pointer does not end a transport that has other owners.
        if (transport_) transport_->stop();
        transport_.reset();
        TransportTestBase::TearDown();
    }

    // The states share ownership of the journal, so one that outlives the fixture still has a list
    // to write to.
    std::shared_ptr<JournalState> journalState(const std::string& name) {
        return std::make_shared<JournalState>(name, journal_);
    }
    // Returns a copy made under the lock, which the caller can walk through while states go on
    // writing.
    std::vector<std::string> journal() const {
        std::lock_guard guard(JournalState::journalMutex());
        return *journal_;
    }
    // Does not wait for work under way; an event still queued lands in the emptied journal.
    void clearJournal() {
        std::lock_guard guard(JournalState::journalMutex());
        journal_->clear();
    }
    // Needs transport_ to be set, as it is used unchecked.
    std::vector<std::string> logEvents() const { return transport_->log()->events(); }

    JournalState::Journal journal_;
    std::shared_ptr<TarvoTransport> transport_;
};

}  // namespace transport_unit_test
