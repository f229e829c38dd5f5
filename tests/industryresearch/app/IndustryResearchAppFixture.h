// The industry-research app of a signed-in tablet user against the test gateway: the news app and
// the industry-research app set up over one user context, its split stack shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/industryresearch/ui/App/F2QJApp.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackNavigationItem.h"
#include "src/shell/navigation/F2NavigationStackItem.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/gateway/industryresearch/IndustryResearchServices.h"
#include "tests/news/ui/NewsScreenTestSupport.h"

namespace industryresearch_app_test {

// Members are built in SetUp from the services upwards, the apps last, and TearDown releases them
// from the top down. The screen stack is not part of SetUp: it appears when a test first asks for
// it.
class IndustryResearchAppTest : public news_ui_test::NewsScreenTest {
protected:
    // Landscape: the master column beside the detail column.
    testing_support::ScreenHarness::Options deviceOptions() const override {
        auto options = testing_support::ScreenHarness::Options::pad();
        options.orientation = platform::DeviceOrientation::LandscapeLeft;
        return options;
    }

    void SetUp() override {
        // The base's gateway, transport, owner and news model are used below, so its set-up has to
        // run first.
        NewsScreenTest::SetUp();
        F2AppStackNavigationItem::install();
        qj_ = testgateway::IndustryResearchServices::install(*gateway_);
        auto& defaults = platform::UserDefaults::standard();
        // The user's keys are in the defaults before the context and its services are created. The
        // uuid is the owner whose databases TearDown wipes.
        defaults.set("userKey", platform::Value("alice"));
        defaults.set("uuidKey", platform::Value(kOwner));
        DatabaseManager::resetForTesting();
        // Clears the replacement factory that TearDown leaves behind, so that getFactory() does
        // not hand it out again here.
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        keyValueStore_ = F2KeyValueStore::create(owner_->keyStore());
        services_ = std::make_shared<KXAUserServiceRegistry>();
        // The store and the news model go into the registry before the user context is created
        // with it and its services start.
        services_->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", keyValueStore_, {}));
        services_->add(KXAObjectUserService<F2NewsModel>::create("news model", model_, {}));
        locks_ = F2MarketDataLockManager::create(transport_);
        userContext_ = F2UserContext::create({.marketDataLockManager = locks_, .transport = transport_, .tarvoManager = owner_,
                                              .userServices = services_},
                                             {.appClasses = F2AppClassRegistry::create()});
        userContext_->startServices();
        // Each app is registered before its own setup runs, and both are built on the one user
        // context, news first.
        news_ = std::make_shared<F2News2App>(userContext_);
        userContext_->appRegistry()->registerApp(news_);
        news_->setup();
        app_ = std::make_shared<F2QJApp>(userContext_);
        userContext_->appRegistry()->registerApp(app_);
        app_->setup();
    }
    void TearDown() override {
        // The screens go before the apps they belong to, and the apps before the context they were
        // built on. The null checks matter because GoogleTest calls TearDown even when SetUp
        // stopped at a fatal failure.
        stack_.reset();
        if (app_) app_->tearDown();
        if (news_) news_->tearDown();
        app_.reset();
        news_.reset();
        userContext_.reset();
        services_.reset();
        keyValueStore_.reset();
        // The store has been released by now, and its data and the owner's databases are wiped so
        // that the next test starts without them.
        F2KeyValueStore::wipeData();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        if (transport_) transport_->stop();
        // This and the calls below change static state that would outlive the fixture.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        F2NavigationStackItem::setProvider(nullptr);
        NewsScreenTest::TearDown();
    }
    F2AppStackController& stack() {
        // The stack is created and shown on first use, so a test can prepare the gateway or the
        // model before any screen appears.
        if (!stack_) {
            stack_ = app_->appStack();
            harness_->show(stack_);
        }
        return *stack_;
    }
    template <class T>
    std::shared_ptr<T> top(int context) {
        // Gives null both when the context has no controller and when its top one is of another
        // type, so tests check the result before using it. The call also shows the stack if it is
        // not up yet.
        return std::dynamic_pointer_cast<T>(stack().topViewControllerForContext(context));
    }
    std::shared_ptr<F2Segue> segueFor(const std::string& text, std::uint32_t landingMode = 0) {
        const auto& commands = userContext_->commandSystem();
        return commands->segueForCommandLandingMode(commands->commandWithString(text), landingMode);
    }
    void perform(const std::shared_ptr<F2Segue>& segue) {
        // A missing segue fails the test but returns from this helper alone, and the caller's next
        // lines still run.
        ASSERT_TRUE(segue);
        stack().performSegue(segue, false);
        harness_->pump();
    }
    // The bodies of one request kind ("layoutRequest") the service received.
    std::size_t requestCount(const std::string& kind) const {
        // The kind is searched with its quotes, so a longer name that merely contains it does not
        // count. A body counts once however often the kind occurs in it.
        std::size_t count = 0;
        for (const auto& body : qj_->requests())
            if (body.find("\"" + kind + "\"") != std::string::npos) ++count;
        return count;
    }
    std::string lastRequest(const std::string& kind) const {
        // Both iterators must come from the same list, so it is fetched once. The search runs from
        // the newest body back and gives an empty string when none matches.
        const auto bodies = qj_->requests();
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
            if (it->find("\"" + kind + "\"") != std::string::npos) return *it;
        return {};
    }
    std::string text(platform::ui::TableView& table, std::size_t section, std::size_t row) {
        // Asks the data source directly, so a row can be read without being scrolled into view.
        // This helper takes the section first while the index path takes the row first. A missing
        // cell or label reads as empty text.
        auto cell = table.dataSource()->cellForRow(table, platform::ui::IndexPath::forRow(row, section));
        return cell && cell->textLabel() ? cell->textLabel()->text() : std::string();
    }

    std::shared_ptr<testgateway::IndustryResearchServices> qj_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<F2KeyValueStore> keyValueStore_;
    std::shared_ptr<KXAUserServiceRegistry> services_;
    std::shared_ptr<F2News2App> news_;
    std::shared_ptr<F2QJApp> app_;
    std::shared_ptr<F2MarketDataLockManager> locks_;
    // Null until stack() is first called; tests go through that method, not this field.
    std::shared_ptr<F2AppStackController> stack_;
};

}  // namespace industryresearch_app_test
