#pragma once

#include <map>
#include <memory>
#include <string>

#include <json/json.h>

#include "../MailScreenTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"

namespace compose_test {

// The mail app as far as compose needs it: its name and its settings store.
class MailApp : public F2App {
public:
    explicit MailApp(const std::shared_ptr<F2UserContext>& context) : F2App(context) {}
    std::string name() const override { return kF2AppNameMessage; }
};

// The signed-in user with the mail engine of the own mailbox, the message service, and mail
// settings whose values are the descriptions' defaults (`setting` changes one). Every change of
// a stored draft or unsent message is kept: `drafts` (item id → stored JSON, null once gone).
class ComposeScreenTest : public mail_test::MailScreenTest {
protected:
    void SetUp() override {
        MailScreenTest::SetUp();
        addGatewayData();
        startOwner();
        service_ = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
        ASSERT_TRUE(service_);
        context_ = F2UserContext::create({.tarvoManager = owner_, .messageService = service_, .fileUploadService = makeUploads()});
        facade_ = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr);
        context_->setMessageManager(facade_);
        facade_->setDraftChangeSink([this](MSG::UUID, const std::string& itemId, const Json::Value&, const Json::Value& after) {
            drafts_[itemId] = after;
        });
        ASSERT_TRUE(waitFor([&] { return facade_->ready(); }));
        app_ = std::make_shared<MailApp>(context_);
        for (const auto& [key, value] : std::map<std::string, platform::Value>{
                 {"iPhoneSignature", platform::Value(std::string("Sig"))},
                 {"includeOnCompose", platform::Value(true)},
                 {"includeOnReply", platform::Value(true)},
                 {"EmailModeEnabled", platform::Value(true)},
                 {"DefaultsToBcc", platform::Value(false)},
                 {"ExpnTortureEnabled", platform::Value(false)},
                 {"BodyFontSize", platform::Value(13.0)}})
            setting(key, value);
        context_->appRegistry()->registerApp(app_);
        root_ = platform::ui::ViewController::create();
        harness_->show(root_);
    }
    void TearDown() override {
        platform::ui::AlertView::cancelAll();
        if (root_ && root_->presentedViewController()) root_->dismissViewController(false);
        root_.reset();
        app_.reset();
        facade_.reset();
        context_.reset();
        service_.reset();
        MailScreenTest::TearDown();
    }

    // What the gateway holds before the user signs in.
    virtual void addGatewayData() {}
    // The user's upload service (none: the user cannot upload).
    virtual std::shared_ptr<F2FileUploadService> makeUploads() { return nullptr; }

    void setting(const std::string& key, platform::Value value) {
        auto descriptions = store_ ? store_->settingDescriptionDictionaries() : platform::Value::dictionary();
        descriptions[key] = platform::Value::dictionary({{"Type", platform::Value(std::string("PSToggleSwitchSpecifier"))},
                                                         {"DefaultValue", std::move(value)}});
        if (!store_) store_ = F2SettingsStore::create(descriptions, nullptr);
        else store_->setSettingDescriptionDictionaries(descriptions);
        app_->setSettingsStore(store_);
    }

    // Presents the screen in a navigation controller over the root, as the segues do.
    template <class Screen>
    std::shared_ptr<Screen> present(std::shared_ptr<Screen> screen) {
        root_->presentViewController(platform::ui::NavigationController::create(screen), false);
        harness_->pump();
        return screen;
    }
    bool presented() const { return root_->presentedViewController() != nullptr; }
    std::size_t storedDrafts() const {
        std::size_t n = 0;
        for (const auto& [id, json] : drafts_)
            if (!json.isNull() && json.get("pendingType", 0).asInt() == 6) ++n;
        return n;
    }

    std::shared_ptr<F2MessageService> service_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<KXAMessageManager> facade_;
    std::shared_ptr<MailApp> app_;
    std::shared_ptr<F2SettingsStore> store_;
    std::shared_ptr<platform::ui::ViewController> root_;
    std::map<std::string, Json::Value> drafts_;
};

}  // namespace compose_test
