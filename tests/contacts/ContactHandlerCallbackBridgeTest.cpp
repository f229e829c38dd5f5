#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ContactsTestSupport.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "src/contacts/F2ContactHandlerCallbackBridge.h"
#include "src/contacts/F2ContactHandlerCallbackBridgeDelegate.h"

namespace {

// What a delegate heard, kept apart from it so that tests can read it after the delegate is gone.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> events;  // "details:<id>@main|other", "list:<count>@main|other"
    void add(std::string event) {
        event += platform::isMainThread() ? "@main" : "@other";
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
    std::vector<std::string> all() {
        std::lock_guard lock(mutex);
        return events;
    }
};

class Delegate : public F2ContactHandlerCallbackBridgeDelegate {
public:
    Delegate(std::shared_ptr<Heard> heard, bool details, bool list) : heard_(std::move(heard)), details_(details), list_(list) {}
    bool takesContactDetails() const override { return details_; }
    bool takesContactsUpdated() const override { return list_; }
    void bridgeContactDetailsReceived(const ContactPtr& contact) override { heard_->add("details:" + contact->getContactId()); }
    void bridgeContactsUpdated(const ContactList& contacts) override {
        heard_->add("list:" + std::to_string(contacts.size()));
        if (onList) onList();
    }
    std::function<void()> onList;

private:
    std::shared_ptr<Heard> heard_;
    const bool details_, list_;
};

class ContactHandlerCallbackBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        handler_ = contacts_test::offlineHandler();
        handler_->AddOrUpdateContact("C1", R"({"alias":"adams"})");
        handler_->AddOrUpdateContact("C2", R"({"alias":"brown"})");
    }
    void details(const std::string& id) {
        Json::Value value;
        value["firmName"] = "Quarry";
        handler_->UpdateContactDetails(id, value);
    }
    void onOtherThread(const std::function<void()>& work) { std::thread(work).join(); }
    static bool pumpUntil(const std::function<bool()>& pred) { return platform::RunLoop::main().runUntil(pred, 10); }

    std::shared_ptr<MSG::cContactHandler> handler_;
};

TEST_F(ContactHandlerCallbackBridgeTest, DeliveryByDelegateAndThread) {
    const struct {
        const char* what;
        bool takesDetails, takesList, mainThread;
        std::vector<std::string> onMain;   // after both events are reported on the main thread
        std::vector<std::string> onOther;  // after both are reported on another thread (and pumped)
    } cases[] = {
        {"list only, handler's thread", false, true, false, {"list:2@main"}, {"list:2@other"}},
        {"list only, main thread", false, true, true, {"list:2@main"}, {"list:2@main"}},
        {"both, handler's thread", true, true, false, {"details:C1@main", "list:2@main"},
         {"details:C1@other", "list:2@other"}},
        {"both, main thread", true, true, true, {"details:C1@main", "list:2@main"}, {"details:C1@main", "list:2@main"}},
        {"details without taking part", false, false, true, {}, {}},
        {"details only", true, false, false, {"details:C1@main"}, {"details:C1@other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto heard = std::make_shared<Heard>();
        auto delegate = std::make_shared<Delegate>(heard, c.takesDetails, c.takesList);
        const auto bridge = F2ContactHandlerCallbackBridge::create(handler_, delegate, c.mainThread);
        details("C1");
        handler_->NotifyContactsChangedSubscribers();
        // On the main thread every delivery is synchronous.
        EXPECT_EQ(heard->all(), c.onMain);
        heard->events.clear();
        onOtherThread([&] {
            details("C1");
            handler_->NotifyContactsChangedSubscribers();
        });
        if (!c.mainThread) {
            EXPECT_EQ(heard->all(), c.onOther);  // already there, before any pumping
        }
        // Everything queued for the main thread runs before the marker: nothing comes twice.
        bool drained = false;
        platform::dispatch::Queue::main()->async([&] { drained = true; });
        EXPECT_TRUE(pumpUntil([&] { return drained; }));
        EXPECT_EQ(heard->all(), c.onOther);
    }
}

TEST_F(ContactHandlerCallbackBridgeTest, DelegateGoneBeforeQueuedWorkRuns) {
    auto heard = std::make_shared<Heard>();
    auto delegate = std::make_shared<Delegate>(heard, true, true);
    auto bridge = F2ContactHandlerCallbackBridge::create(handler_, delegate, true);
    onOtherThread([&] {
        details("C2");
        handler_->NotifyContactsChangedSubscribers();
    });
    // The owner goes with its bridge; the queued work keeps the bridge alive and finds no delegate.
    delegate.reset();
    bridge.reset();
    bool marker = false;
    platform::dispatch::Queue::main()->async([&] { marker = true; });
    EXPECT_TRUE(pumpUntil([&] { return marker; }));
    EXPECT_TRUE(heard->all().empty());
    // Unregistered: a bridge that went away passes nothing on, though its delegate still lives.
    auto kept = std::make_shared<Delegate>(heard, true, true);
    auto dropped = F2ContactHandlerCallbackBridge::create(handler_, kept, true);
    dropped.reset();
    details("C2");
    handler_->NotifyContactsChangedSubscribers();
    EXPECT_TRUE(heard->all().empty());
}

TEST_F(ContactHandlerCallbackBridgeTest, TwoBridgesAndOneReleasedMidDelivery) {
    auto heardA = std::make_shared<Heard>(), heardB = std::make_shared<Heard>();
    auto a = std::make_shared<Delegate>(heardA, true, true);
    auto b = std::make_shared<Delegate>(heardB, true, true);
    auto bridgeA = F2ContactHandlerCallbackBridge::create(handler_, a, false);
    auto bridgeB = F2ContactHandlerCallbackBridge::create(handler_, b, false);
    details("C1");
    EXPECT_EQ(heardA->all(), (std::vector<std::string>{"details:C1@main"}));
    EXPECT_EQ(heardB->all(), (std::vector<std::string>{"details:C1@main"}));

    // Each delegate lets both bridges go while the handler walks its registry: the walk goes on
    // over what was registered when it began, and nothing touches a destroyed bridge.
    a->onList = [&] { bridgeA.reset(); bridgeB.reset(); };
    b->onList = a->onList;
    onOtherThread([&] { handler_->NotifyContactsChangedSubscribers(); });
    const auto listEvents = heardA->all().size() + heardB->all().size();
    EXPECT_GE(listEvents, 3u);  // the first delegate called heard its event; the other may or may not
    heardA->events.clear();
    heardB->events.clear();
    handler_->NotifyContactsChangedSubscribers();
    details("C2");
    EXPECT_TRUE(heardA->all().empty());
    EXPECT_TRUE(heardB->all().empty());

    // Destroying one bridge leaves the other registered.
    auto bridgeC = F2ContactHandlerCallbackBridge::create(handler_, a, false);
    auto bridgeD = F2ContactHandlerCallbackBridge::create(handler_, b, false);
    a->onList = nullptr;
    b->onList = nullptr;
    bridgeC.reset();
    handler_->NotifyContactsChangedSubscribers();
    EXPECT_TRUE(heardA->all().empty());
    EXPECT_EQ(heardB->all(), (std::vector<std::string>{"list:2@main"}));
}

}  // namespace
