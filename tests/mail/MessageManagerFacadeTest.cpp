#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "MailGatewayTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSG/UIBackend/KXAEngineOpening.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cMSGManager.h"
#include "src/mail/MSGManager/cOutboxHandler.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/API/F2MessageAccountObserver.h"

namespace {

using transport_test::waitFor;

std::string membership(std::uint32_t master, bool primary = true) {
    return std::string(R"({"isPrimary":)") + (primary ? "true" : "false") + R"(,"hasFullAccess":true,"master":)" +
           std::to_string(master) + R"(,"masterFirstName":"M","masterLastName":")" + std::to_string(master) + "\"}";
}

struct CountingObserver : KXASharedMessageManagerObserver {
    void smsgManagerDataUpdated(KXASharedMessageManager&) override { ++calls; }
    int calls = 0;
};

class MessageManagerFacadeTest : public mail_test::MailGatewayTest {
protected:
    static MSG::UUID engineUser(const std::shared_ptr<KXAMessageManager>& facade) {
        const auto engine = facade->engine();
        return engine ? engine->GetOutboxHandler()->GetUser() : MSG::UUID(0);
    }
};

TEST_F(MessageManagerFacadeTest, TheSharedMailboxFacadeFollowsThePrimaryMaster) {
    for (std::int32_t owner : {2001, 7001}) services_->allowOwner(kUser, owner);
    mail_->addMembership(kOwner, "m", membership(2001));
    startOwner();
    auto shared = KXASharedMessageManager::initWithMainUser(kOwner, owner_);
    auto facade = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForPrimarySmsgMaster(shared),
                                                          owner_, nullptr);
    shared->addObserver(facade);
    // An observer added twice hears once; one let go by its owner is not kept alive or called.
    auto counter = std::make_shared<CountingObserver>();
    shared->addObserver(counter);
    shared->addObserver(counter);
    shared->notifyObserversManagerDataUpdated();
    EXPECT_EQ(counter->calls, 1);
    const std::weak_ptr<CountingObserver> watched = counter;
    counter.reset();
    EXPECT_TRUE(watched.expired());
    shared->notifyObserversManagerDataUpdated();
    // No master yet: no engine, and the operations do nothing (nothing is kept to send later).
    EXPECT_FALSE(facade->ready());
    EXPECT_FALSE(facade->contactHandler());
    EXPECT_FALSE(facade->colorHandler());
    facade->sendMessage(std::make_shared<MSG::cUnsentMessage>("x"));

    ASSERT_TRUE(waitFor([&] { return engineUser(facade) == 2001u; }));
    platform::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(mail_->bodies("compose").empty());
    EXPECT_EQ(facade->engine()->GetOutboxHandler()->GetUnsentQueue()->store()->count(), 0);
    EXPECT_EQ(shared->primaryMasterName(), "M 2001");
    EXPECT_EQ(facade->userIdentity()->mainUser(), kOwner);
    EXPECT_FALSE(facade->userIdentity()->shouldNotifyUser());

    // A → B rebuilds the engine for B.
    const auto first = facade->engine();
    services_->putItem(kOwner, "SMSG", "m", membership(7001), {}, true);
    ASSERT_TRUE(waitFor([&] { return engineUser(facade) == 7001u; }));
    EXPECT_NE(facade->engine(), first);

    // B → none keeps B.
    services_->eraseItem(kOwner, "SMSG", "m", true);
    ASSERT_TRUE(waitFor([&] { return shared->primaryMaster() == 0u; }));
    platform::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(engineUser(facade), 7001u);
    shared->removeObserver(facade);
}

TEST_F(MessageManagerFacadeTest, TheMessageStoreFollowsThePrimarySharedMailboxAndHearsOfRealChangesOnly) {
    services_->allowOwner(kUser, 2001);
    startOwner();
    auto shared = KXASharedMessageManager::initWithMainUser(kOwner, owner_);
    auto observer = F2MessageAccountObserver::initWithNotifications({});
    std::vector<std::string> heard;
    const auto watch = observer->observePrimarySharedMessageAccount(
        [&](std::optional<std::uint32_t> primary) { heard.push_back(primary ? std::to_string(*primary) : "none"); });
    observer->startObservingSharedMessageManager(shared);
    EXPECT_FALSE(observer->primarySharedMessageAccount());

    services_->putItem(kOwner, "SMSG", "m", membership(2001), {}, true);
    ASSERT_TRUE(waitFor([&] { return observer->primarySharedMessageAccount() == 2001u; }));
    shared->notifyObserversManagerDataUpdated();  // the same master again
    services_->eraseItem(kOwner, "SMSG", "m", true);
    ASSERT_TRUE(waitFor([&] { return !observer->primarySharedMessageAccount(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"2001", "none"}));
    // Another manager's report is not this observer's.
    auto other = KXASharedMessageManager::initWithMainUser(kOwner, owner_);
    observer->smsgManagerDataUpdated(*other);
    EXPECT_EQ(heard.size(), 2u);
    // The manager does not keep a released observer: it is gone, and the manager's next report
    // reaches no one.
    const std::weak_ptr<F2MessageAccountObserver> released = observer;
    observer.reset();
    EXPECT_TRUE(released.expired());
    shared->notifyObserversManagerDataUpdated();
    EXPECT_EQ(heard.size(), 2u);
}

// A facade made before the queues are set up builds its engine when the transport next runs.
TEST_F(MessageManagerFacadeTest, AFacadeMadeBeforeTheQueuesBuildsAtTheNextTransportStart) {
    ASSERT_TRUE(login());
    owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
    auto early = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr);
    auto keys = std::make_shared<std::atomic<int>>(-1);
    owner_->setupKeysWithCallback([keys](bool ok) { *keys = ok ? 1 : 0; });
    ASSERT_TRUE(waitFor([&] { return *keys == 1; }));
    manager_ = owner_->manager();
    EXPECT_FALSE(early->ready());
    early->runningStateDidStart();  // as the transport tells its running observers
    ASSERT_TRUE(waitFor([&] { return early->ready(); }));
    EXPECT_EQ(engineUser(early), MSG::UUID(kOwner));
    EXPECT_TRUE(waitFor([&] { return mail_->bodies("backfillContacts").size() == 1; }));
}

TEST_F(MessageManagerFacadeTest, TheOwnFacadeBuildsOnceTheQueuesExistAndShowsErrors) {
    const auto identity = KXAMessageManagerIdentity::identityForMainUser(kOwner);
    startOwner();
    auto facade = KXAMessageManager::initWithUserIdentity(identity, owner_, nullptr);
    ASSERT_TRUE(facade->ready());
    EXPECT_EQ(engineUser(facade), MSG::UUID(kOwner));
    EXPECT_TRUE(facade->userIdentity()->shouldNotifyUser());
    // Its address book is asked for once, when not filled before.
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("backfillContacts").size() == 1; }));

    auto shown = std::make_shared<std::vector<std::string>>();
    KXAMessageManager::setErrorPresenter([shown](const std::string& text) { shown->push_back(text); });
    mail_->script("compose", testgateway::MailServices::Script::Error, "No such\x1b[2J user");
    auto message = std::make_shared<MSG::cUnsentMessage>("body");
    facade->addDraft(message);
    const auto draftId = [&] {
        cLockableGuard guard(*message);
        return KXAMessageID::initWithToken(message->GetToken(), MSG::FolderType::LOCAL_UNSENT);
    }();
    facade->deleteDraftWithID(draftId);  // not a draft's id: ignored
    EXPECT_EQ(facade->engine()->GetOutboxHandler()->GetDraftQueue()->store()->count(), 1);
    facade->sendMessage(message);
    ASSERT_TRUE(waitFor([&] { return !shown->empty(); }));
    EXPECT_EQ((*shown)[0], "No such\\x1B[2J user");  // server text made safe to show
    KXAMessageManager::setErrorPresenter({});
}

// Opened on a worker, as the signed-in user's mail is at a launch: the first calls, made at once,
// find the engines open, and the address book is asked for once, as by an opening in place.
TEST_F(MessageManagerFacadeTest, FacadesOpenedOnAWorkerAreReadyForTheirFirstCall) {
    startOwner();
    auto shared = std::make_shared<KXASharedMessageManager>(kOwner, owner_);
    auto facade = std::make_shared<KXAMessageManager>(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_,
                                                      std::weak_ptr<KXATarvoPrefManager>());
    KXAMessageManager::openInBackground(shared, facade);
    ASSERT_TRUE(facade->ready());
    EXPECT_TRUE(facade->contactHandler());
    EXPECT_EQ(engineUser(facade), MSG::UUID(kOwner));
    EXPECT_TRUE(shared->hasEngine());
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("backfillContacts").size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("backfillMemberships").size() == 1; }));
    const auto engine = facade->engine();
    facade->updateManager();  // open already: the same engine
    EXPECT_EQ(facade->engine(), engine);
    shared->userDidLogOut();
    EXPECT_FALSE(shared->hasEngine());
}

TEST(EngineOpeningTest, WaitersWaitForTheOpeningWhichNeverWaitsForItself) {
    KXAEngineOpening opening;
    opening.wait();  // none under way: at once

    opening.begin();
    std::promise<void> gate;
    std::atomic<bool> opened = false;
    std::thread runner([&] {
        gate.get_future().wait();
        opening.run([&] {
            opening.wait();  // from the opening itself: at once
            opened = true;
        });
    });
    std::promise<void> waiting;
    auto seen = std::async(std::launch::async, [&] {
        waiting.set_value();
        opening.wait();
        return opened.load();
    });
    waiting.get_future().wait();
    gate.set_value();
    const bool ended = seen.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    runner.join();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(seen.get()) << "a waiter went on before the opening had run";
    opening.wait();  // ended: at once

    // An opening that throws ends all the same (logged).
    opening.begin();
    opening.run([] { throw std::runtime_error("no queue file"); });
    opening.wait();
}

TEST(MessageIdTest, EqualityComparesTheTexts) {
    const auto a = KXAMessageID::initWithID("M1", 1);
    EXPECT_EQ(a, KXAMessageID::initWithID("M1", 3));
    EXPECT_FALSE(a == KXAMessageID::initWithID("M2", 1));
    const auto t = KXAMessageID::initWithToken(-5, 6);
    EXPECT_EQ(t.messageID(), "token_-5");
    EXPECT_EQ(t.description(), "token_-5 [folderType: 6]");
}

TEST(RteSettingsTest, ValuesAndDefaults) {
    using R = KXARteSettings;
    EXPECT_TRUE(R::boolFromValue(std::nullopt, true));
    EXPECT_TRUE(R::boolFromValue("yes", true));
    EXPECT_FALSE(R::boolFromValue("NO", true));
    EXPECT_FALSE(R::boolFromValue(std::nullopt, false));
    EXPECT_EQ(R::downloadModeFromValue("HTML_PREFERRED"), MSG::RTE_HTML_PREFERRED);
    EXPECT_EQ(R::downloadModeFromValue("ALL"), MSG::RTE_ALL);
    EXPECT_EQ(R::downloadModeFromValue("PLAIN_ONLY"), MSG::RTE_PLAIN_ONLY);
    EXPECT_EQ(R::downloadModeFromValue("other"), MSG::RTE_PLAIN_ONLY);
    EXPECT_EQ(R::getMessageDownloadMode(nullptr), MSG::RTE_PLAIN_ONLY);
    EXPECT_TRUE(R::extractDisplayInHTMLPrefFromMessagePrefsJson(std::nullopt));
    if (R::isDeviceCapableOfRichText()) {
        EXPECT_FALSE(R::extractDisplayInHTMLPrefFromMessagePrefsJson(R"({"HTMLMessageDisplayV2":false})"));
        EXPECT_TRUE(R::extractDisplayInHTMLPrefFromMessagePrefsJson(R"({"other":false})"));
    }
}

// Unreadable message preferences are reported with the reader's own account of what is wrong.
TEST(RteSettingsTest, UnreadablePreferencesAreLoggedWithTheCause) {
    if (!KXARteSettings::isDeviceCapableOfRichText()) GTEST_SKIP() << "no rich text on this system";
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary(
        {{"MESSAGE", platform::Value::dictionary({{"stdoutLevel", "WARN"}, {"logfileLevel", "NONE"}})}}));
    auto lines = std::make_shared<std::vector<std::string>>();
    auto linesMutex = std::make_shared<std::mutex>();  // guards lines
    kxConsole_installTap([lines, linesMutex](LogLevelType, const std::string& text) {
        std::lock_guard guard(*linesMutex);
        lines->push_back(text);
    });
    EXPECT_TRUE(KXARteSettings::extractDisplayInHTMLPrefFromMessagePrefsJson("{not json"));
    const auto heard = [&] {
        std::lock_guard guard(*linesMutex);
        return *lines;
    };
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return heard().size() >= 2; }, 5));
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    const auto all = heard();
    ASSERT_EQ(all.size(), 2u);
    Json::Value ignored;
    std::string cause;
    MSG::JsonRead::parse("{not json", ignored, cause);
    EXPECT_FALSE(cause.empty());
    EXPECT_EQ(all[0], "MESSAGE: KXARTeSettings: Failed to deserialised message prefs - got error " + cause + "\n");
    EXPECT_EQ(all[1], "MESSAGE: KXARTeSettings: Failed to retrieve DisplayInHTML prefs - defaulting to YES");
}

}  // namespace
