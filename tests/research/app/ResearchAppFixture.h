// The research app of a signed-in tablet user against the test gateway: the news app and the
// research app set up over one user context, the list screen in the research stack.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/dataservices/news/F2ResearchDownloadCellButton.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Slots/F2NewsResearchWidgetSlot.h"
#include "src/research/ui/App/F2ResearchApp.h"
#include "src/research/ui/KXAResearchModule.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/research/ui/ViewControllers/F2ResearchDownloadCellButtonView.h"
#include "src/research/ui/ViewControllers/F2ResearchHeadlineCellView.h"
#include "src/research/ui/ViewControllers/F2ResearchHeadlineListViewController.h"
#include "platform/ui/AlertView.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/shell/F2AppStackItem/F2AppStackNavigationItem.h"
#include "src/shell/navigation/F2NavigationStackItem.h"
#include "tests/news/ui/NewsScreenTestSupport.h"

namespace research_app_test {

// The text of the list's header ("No results found", the failure), empty without one.
inline std::string headerText(const F2ResearchHeadlineListViewController& screen) {
    // A list without an error header gives an empty string, so a test can compare the text without
    // checking for the header first.
    if (!screen.errorHeader()) return {};
    // Takes the first label among the direct subviews; labels nested deeper are not found.
    for (const auto& view : screen.errorHeader()->subviews())
        if (const auto label = std::dynamic_pointer_cast<platform::ui::Label>(view)) return label->text();
    return {};
}

// Builds the whole user context anew for each test and clears the process-wide state afterwards.
// Tests open a screen with perform(), wait with listed() and then look at list().
class ResearchAppTest : public news_ui_test::NewsScreenTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }

    void SetUp() override {
        NewsScreenTest::SetUp();
        // The research module fills the news lists' research makers, as the program registers it.
        KXAModuleRegistry modules;
        // The registry is a local that ends with SetUp, but the makers it registers stay in
        // F2NewsResearchWidgetSlot until TearDown clears them.
        registerResearchModule(modules);
        // The stacks show their screens' bars as the shell does.
        F2AppStackNavigationItem::install();
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("userKey", platform::Value("alice"));
        defaults.set("uuidKey", platform::Value(kOwner));
        defaults.set("firmIdKey", platform::Value(7));
        DatabaseManager::resetForTesting();
        // Clears the factory left in place before asking for one, then gives its instance this
        // test's transport, so that transactions go to the test gateway.
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));

        keyValueStore_ = F2KeyValueStore::create(owner_->keyStore());
        keyStore_ = Tarvo::Key::Store::create(kOwner);
        // The store is unlocked before the research manager receives it. If that fails, SetUp
        // stops here and the apps stay null, which is why TearDown checks them.
        ASSERT_TRUE(keyStore_->unlock());
        research_ = KXAResearchManager::create(kOwner, transport_, keyStore_, {.documentBaseUrl = {}, .caFile = {}});
        // The apps find their data through this registry. A context without the news model leaves
        // the news app with no requester, a state one of the tests sets up on purpose.
        services_ = std::make_shared<KXAUserServiceRegistry>();
        services_->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", keyValueStore_, {}));
        services_->add(KXAObjectUserService<F2NewsModel>::create("news model", model_, {}));
        services_->add(KXAObjectUserService<KXAResearchManager>::create("documents", research_, {}));
        userContext_ = F2UserContext::create({.transport = transport_, .tarvoManager = owner_, .userServices = services_},
                                             {.appClasses = F2AppClassRegistry::create()});
        // Services are started before the apps are created and set up on the context.
        userContext_->startServices();
        news_ = std::make_shared<F2News2App>(userContext_);
        app_ = std::make_shared<F2ResearchApp>(userContext_);
        // Registers an app before its setup, so that the app is already in the registry while it
        // sets itself up.
        const auto setUpApp = [&](const std::shared_ptr<F2App>& app) {
            userContext_->appRegistry()->registerApp(app);
            app->setup();
        };
        // Both orders must work, and a derived fixture picks one by overriding
        // researchSetUpFirst(). SetUp is an ordinary virtual call after construction, so the
        // override is honoured.
        if (researchSetUpFirst()) {
            setUpApp(app_);
            setUpApp(news_);
        } else {
            setUpApp(news_);
            setUpApp(app_);
        }
    }
    // The built-in order sets the news app up first.
    virtual bool researchSetUpFirst() const { return false; }
    // Takes things down from the top: the stack, the apps, the context, then the services. The
    // stores are released before their data is wiped, and the transport is stopped after its users
    // are gone.
    void TearDown() override {
        stack_.reset();
        if (app_) app_->tearDown();
        if (news_) news_->tearDown();
        app_.reset();
        news_.reset();
        userContext_.reset();
        services_.reset();
        research_.reset();
        keyValueStore_.reset();
        F2KeyValueStore::wipeData();
        KXAResearchManager::wipeAllFiles();
        if (transport_) transport_->stop();
        // Puts in a factory with no transport behind it, so nothing later in the process can reach
        // this test's connection.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        F2NavigationStackItem::setProvider(nullptr);
        // These makers are static. Left in place, they would offer research rows to news tests
        // that run without the research module.
        F2NewsResearchWidgetSlot::setMakers({}, {});
        F2NewsResearchWidgetSlot::setCellFactoryMaker({});
        NewsScreenTest::TearDown();
    }
    // The first call takes the app's stack and shows it in the harness; later calls return the
    // same one. list() and perform() go through here, so either of them can be what first puts the
    // stack on screen.
    F2AppStackController& stack() {
        if (!stack_) {
            stack_ = app_->appStack();
            harness_->show(stack_);
        }
        return *stack_;
    }
    // Null when the top screen is not the research list.
    std::shared_ptr<F2ResearchHeadlineListViewController> list() {
        return std::dynamic_pointer_cast<F2ResearchHeadlineListViewController>(stack().topViewControllerForContext(1));
    }
    // Null when the command opens nothing, such as "KQC" with no security given or last viewed.
    std::shared_ptr<F2Segue> segueFor(const std::string& text) {
        const auto& commands = userContext_->commandSystem();
        return commands->segueForCommand(commands->commandWithString(text));
    }
    // The assertion ends only this helper and not the calling test, so callers check list()
    // afterwards. The segue is not animated and the loop is pumped, so the screen is in place on
    // return.
    void perform(const std::shared_ptr<F2Segue>& segue) {
        ASSERT_TRUE(segue);
        stack().performSegue(segue, false);
        harness_->pump();
    }
    // True once a search has been started and has ended. A failed search ends too, so this does
    // not promise that there are reports.
    bool listed() {
        return waitUntil([&] { auto l = list(); return l && l->refreshTask() && !l->refreshTask()->isPending(); });
    }
    // The codes of the current search, each followed by a semicolon: "ABC US Equity;" for one
    // company, an empty string for the default research. The list must be on screen.
    std::string companies() {
        std::string out;
        for (const auto& item : list()->searchParameters()->companies()) out += item->code().value_or("?") + ";";
        return out;
    }

    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<F2KeyValueStore> keyValueStore_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<KXAResearchManager> research_;
    std::shared_ptr<KXAUserServiceRegistry> services_;
    std::shared_ptr<F2News2App> news_;
    std::shared_ptr<F2ResearchApp> app_;
    // Empty until stack() is first called.
    std::shared_ptr<F2AppStackController> stack_;
};

}  // namespace research_app_test
