#pragma once

// A chat fixture with the app's whole sign-in chain over recorded exchanges: connection manager,
// session model and sign-in tracker, signed out and with no automatic sign-on; the test answers
// the sign-ons and sign-offs it records.

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "tests/chat/ChatAppSupport.h"
#include "tests/chat/ChatTestSupport.h"

namespace chat_test {

class ChatTrackerFixture : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        platform::RunLoop::main().resetForTesting();
        platform::UserDefaults::standard().remove(F2ZQSignInTracker::kAutoLogonKey);
        auto queue = CommandQueue::create();
        manager = ZQConnectionManager::create(connection, std::make_shared<ZQSessionFactory>(pull, settings, queue, nullptr), queue);
        model = F2ZQSessionModel::create(manager, std::make_shared<Orders>());
        status = F2ZQStatus::create();
        tracker = F2ZQSignInTracker::create(model, status, nullptr);
    }
    void TearDown() override {
        tracker->tearDown();
        tracker.reset();
        model.reset();
        // The recorded sign-ons hold the manager, which holds the recorder.
        connection->signOns.clear();
        connection->signOffs.clear();
        manager.reset();
        platform::RunLoop::main().resetForTesting();
    }

    std::shared_ptr<SignOnRequester> connection = std::make_shared<SignOnRequester>();
    std::shared_ptr<CountingPullRequester> pull = std::make_shared<CountingPullRequester>();
    std::shared_ptr<ZQConnectionManager> manager;
    std::shared_ptr<F2ZQSessionModel> model;
    std::shared_ptr<F2ZQStatus> status;
    std::shared_ptr<F2ZQSignInTracker> tracker;
};

}  // namespace chat_test
