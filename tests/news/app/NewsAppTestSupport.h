/*
 * Puts a complete News app on top of the screen-test fixture, so that a test can perform segues
 * and look at what the stack then shows. Set-up builds from the bottom up: defaults, store,
 * services, user context, app; tear-down lets go in the opposite direction before the base fixture
 * ends. The stack is made on first use and shown once. The search fixture lays a transaction
 * factory over the same transport, and the delegate struct turns transient messages into text a
 * test can compare.
 */
#pragma once

// The News app of a signed-in user against the test gateway: the user context with its key-value
// store and news model as session services, the app registered and set up, its stack on screen.

#include <memory>

#include "platform/foundation/UserDefaults.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/gateway/PrambleServices.h"
#include "testing/gateway/home/AutoCompleteServices.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "tests/news/ui/NewsScreenTestSupport.h"

namespace news_app_test {

class NewsAppTest : public news_ui_test::NewsScreenTest {
protected:
    // SetUp reads this through the virtual call and stores it in the defaults before the app
    // exists, so an override in a derived fixture takes effect for the whole app.
    virtual std::int64_t firmId() const { return 7; }

    void SetUp() override {
        // The base goes first: owner_, model_ and transport_, used below, come from it.
        NewsScreenTest::SetUp();
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("userKey", platform::Value("alice"));
        defaults.set("uuidKey", platform::Value(kOwner));
        defaults.set("firmIdKey", platform::Value(firmId()));
        keyValueStore_ = F2KeyValueStore::create(owner_->keyStore());
        services_ = std::make_shared<KXAUserServiceRegistry>();
        services_->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", keyValueStore_, {}));
        services_->add(KXAObjectUserService<F2NewsModel>::create("news model", model_, {}));
        userContext_ = F2UserContext::create({.transport = transport_, .tarvoManager = owner_, .userServices = services_},
                                             {.appClasses = F2AppClassRegistry::create()});
        app_ = std::make_shared<F2News2App>(userContext_);
        // The app needs the finished context to be constructed, and it is in that context's
        // registry before setup() runs.
        userContext_->appRegistry()->registerApp(app_);
        app_->setup();
    }

    void TearDown() override {
        // The stack came from the app, so it goes before the app is torn down. A test that never
        // called stack() has none.
        if (stack_) stack_.reset();
        if (app_) app_->tearDown();
        app_.reset();
        userContext_.reset();
        services_.reset();
        keyValueStore_.reset();
        F2KeyValueStore::wipeData();
        NewsScreenTest::TearDown();
    }

    // The News stack on screen, made once.
    F2AppStackController& stack() {
        if (!stack_) {
            stack_ = app_->appStack();
            harness_->show(stack_);
        }
        return *stack_;
    }
    // Runs the segue on the News stack, not animated.
    void perform(const std::shared_ptr<F2Segue>& segue) {
        // A null segue fails here and leaves this helper, not the test that called it, which runs
        // on with the stack unchanged.
        ASSERT_TRUE(segue);
        stack().performSegue(segue, false);
        harness_->pump();
    }

    std::shared_ptr<F2KeyValueStore> keyValueStore_;
    std::shared_ptr<KXAUserServiceRegistry> services_;
    std::shared_ptr<F2News2App> app_;
    std::shared_ptr<F2AppStackController> stack_;
};

// The same with the transaction layer, the autocomplete and the list service: for the news search's
// suggestions, ticker-list picker and sort options.
class NewsSearchAppTest : public NewsAppTest {
protected:
    void SetUp() override {
        NewsAppTest::SetUp();
        DatabaseManager::resetForTesting();
        // Clearing the factory makes getFactory() supply a new one; otherwise it could hand back
        // the one that TearDown of an earlier test left behind.
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        autocomplete_ = testgateway::AutoCompleteServices::install(*gateway_);
        pramble_ = testgateway::PrambleServices::install(*gateway_);
    }
    void TearDown() override {
        if (transport_) transport_->stop();
        // Leaves a factory built from two nulls in place, with no link to this test's transport.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        NewsAppTest::TearDown();
    }

    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<testgateway::AutoCompleteServices> autocomplete_;
    std::shared_ptr<testgateway::PrambleServices> pramble_;
};

// The owner of the app stack (the user view on the device): the transient messages it is asked to show.
struct TransientMessages : F2AppStackControllerDelegate {
    void appStackWillPresentMasterItem(F2AppStackController&, const std::shared_ptr<F2AppStackItem>&,
                                       const std::shared_ptr<F2AppStackItem>&, bool) override {}
    void appStackShowMenu(F2AppStackController&, bool) override {}
    void appStackCannotPerformSegue(F2AppStackController&, const std::shared_ptr<F2Segue>&, bool) override {}
    void appStackDisplayTransientMessage(F2AppStackController&, const std::string& message, const platform::ui::Color& color,
                                         const std::shared_ptr<platform::ui::Image>& image, double duration) override {
        // For example "Saved" in white, without an image, for a duration of 2.5 becomes
        // "Saved|white|no image|2": the cast drops the fraction, and a colour other than white
        // reads "coloured".
        shown.push_back(message + (color == platform::ui::Color::whiteColor() ? "|white" : "|coloured") +
                        (image ? "|image|" : "|no image|") + std::to_string(static_cast<int>(duration)));
    }
    std::vector<std::string> shown;
};

}  // namespace news_app_test
