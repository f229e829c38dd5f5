#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../MailScreenTestSupport.h"
#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/Message/API/F2MessageAccountObserver.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Screen/F2WidgetListViewController.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "src/mail/ui/app/F2MessageAppFactories.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/lists/F2MessageSearch.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/lists/F2MessageListProtocols.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/ui/MSGStatus.h"
#include "src/mail/ui/KXAMailModule.h"
#include "src/mail/ui/app/F2MessageApp.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/mail/ui/app/F2MessageBadgeNumberController.h"
#include "src/mail/ui/app/F2MessageCommandParser.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/mail/ui/app/F2MessageHeaderListWidgetCell.h"
#include "src/mail/ui/app/F2MessageHeaderListWidgetController.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/mail/ui/app/F2MessageWidgetMigrationCommandParser.h"
#include "src/mail/ui/app/F2MessageSettingsSynchronizer.h"
#include "src/mail/ui/lists/F2MessageFolderList2ViewController.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/reader/F2MessageDisplayController.h"
#include "src/mail/ui/reader/F2MessageDisplayWebView.h"
#include "src/mail/ui/reader/F2MessageContentDisplayControllerDataSource.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"
#include "platform/foundation/Url.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/mail/ui/reader/F2MessageDisplayControllerDataSource.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2SeguePerformer.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/mail/app/F2MessageWidgets.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "platform/ui/Label.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2SeguePerformer.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/MessageUser.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/ui/app/F2MessageServiceSettingsItem.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/settings/screens/App/F2SettingsServiceItemDelegate.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "testing/gateway/MailSettingsServices.h"
#include "testing/gateway/PreferenceServices.h"

namespace {

using testgateway::MailSettingsServices;

// Which commands the mail parser takes; its mnemonic and keywords in any letter case.
TEST(MessageCommandParserTest, TakesTheMailMnemonicsAsWritten) {
    const auto parser = F2MessageCommandParser::initWithUserContext(nullptr);
    const std::vector<std::pair<std::string, bool>> cases = {
        {"MSG", true}, {"msg 1 from ann", true}, {"MSG anything at all", true}, {"MSG1", true}, {"MSG1 FROM", false},
        {"msg1 from Ann Anders", true}, {"MSG1 /ID", false}, {"MSG1 /ID 123", true}, {"MSG1 /ID 1 2", true},
        {"MSG1 TODAY", false}, {"MSG2", true}, {"MSG2 X", false}, {"MSG4", true}, {"MSG4 TO ann", true},
        {"MSG4 FROM ann", false}, {"SMSG", true}, {"SMSG X", false}, {"SMSG1", true}, {"SMSG1 FROM ann", true},
        {"SMSG1 TO ann", false}, {"SMSG4 TO ann", true}, {"MSGE", true}, {"MSGE ann@example.test", true},
        {"DRAF", true}, {"DRAF X", false}, {"MSGS", true}, {"MSGS rates outlook", true}, {"NI OIL", false},
    };
    for (const auto& [text, taken] : cases) {
        const auto command = F2Command::create(text);
        ASSERT_TRUE(command) << text;
        EXPECT_EQ(parser->canParseCommand(*command), taken) << text;
    }
}

// Older home-screen mail summaries: the tag, the sent mailbox and the list filters they named.
TEST(MessageWidgetsTest, OlderMailCommandsMigrateToWidgetData) {
    F2MessageWidgetMigrationCommandParser parser(nullptr);
    struct Case {
        std::string command, folderId;
        int listFilter;
    };
    const std::vector<Case> cases = {
        {"MSG TAG:T100 UNREAD", "T100", 3}, {"MSG4 STAR", "OUTBOX", 1}, {"MSG TAG:", "00000001", 0},
        {"MSG1 unread", "00000001", 0},    {"MSG1 UNREAD STAR", "00000001", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto filter = parser.filterForCommand(*F2Command::create(c.command));
        ASSERT_TRUE(filter->folder());
        EXPECT_EQ(filter->folder()->folderId(), c.folderId);
        EXPECT_EQ(filter->messageListFilter(), c.listFilter);
    }
    // Without a user there is no main user to own the widget.
    EXPECT_FALSE(parser.widgetDataForCommand(F2Command::create("MSG"), nullptr));
}

// A compose screen stand-in that records what it was made with.
class ComposeScreen : public platform::ui::ViewController {
public:
    explicit ComposeScreen(F2MessageComposeHooks::NewMessage message) : message(std::move(message)) {}
    F2MessageComposeHooks::NewMessage message;
};

class MailAppTest : public mail_test::MailScreenTest {
protected:
    void SetUp() override {
        MailScreenTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            Json::Value event(Json::objectValue);
            event["subject"] = "Rates " + std::to_string(i);
            event["timestamp"] = Json::Int64(static_cast<std::int64_t>(std::time(nullptr)) - 60 * (i + 1));
            event["tags"].append("00000001");
            event["personageFirstName"] = "Bob";
            event["personageLastName"] = "Stone";
            Json::StreamWriterBuilder w;
            w["indentation"] = "";
            services_->putItem(kOwner, "MSG_INBOX", "m" + std::to_string(i), Json::writeString(w, event));
            Json::Value content(Json::objectValue);
            content["textPages"].append("Rates notes " + std::to_string(i) + ".");
            content["flags"].append("LONG_STYLE");
            Json::Value to(Json::objectValue);
            to["uuid"] = kOwner;
            to["firstName"] = "Alice";
            to["lastName"] = "Example";
            to["flags"].append("TO");
            content["recipients"].append(to);
            mail_->addMessageContent(kOwner, "m" + std::to_string(i), Json::writeString(w, content));
        }
        mail_->addTag(kOwner, "T100", R"({"name":"Clients","visible":true,"order":1,"category":0})");
        startOwner();
        platform::UserDefaults::standard().set("uuidKey", platform::Value(static_cast<std::int64_t>(kOwner)));
        F2MessageListFactories::setShared(std::make_shared<F2MessageAppFactories>());
        service_ = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
        ASSERT_TRUE(service_);
        context_ = F2UserContext::create({.transport = transport_, .tarvoManager = owner_, .messageService = service_});
        context_->setMessageManager(
            KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr));
        app_ = F2MessageApp::initWithUserContext(context_);
        stack_ = app_->createAppStack();
        F2MessageComposeHooks::shared().composeController = [this](const std::shared_ptr<F2UserContext>&,
                                                                   const F2MessageComposeHooks::NewMessage& message) {
            made_.push_back(message);
            return std::make_shared<ComposeScreen>(message);
        };
    }
    void TearDown() override {
        F2MessageComposeHooks::shared() = {};
        F2MessageSegue::slots() = {};
        F2MessageListHooks::shared() = {};
        platform::ui::AlertView::cancelAll();
        stack_.reset();
        app_.reset();
        context_.reset();
        service_.reset();
        F2MessageListFactories::setShared(nullptr);
        MailScreenTest::TearDown();
    }

    void perform(const std::shared_ptr<F2Segue>& segue, bool withStack = true) {
        ASSERT_TRUE(segue);
        segue->setUserContext(context_);
        if (withStack) segue->setAppStack(stack_);
        segue->doPerform();
        harness_->advance(0.5);
    }
    std::shared_ptr<F2Segue> commandSegue(const std::string& text) {
        const auto parser = F2MessageCommandParser::initWithUserContext(context_);
        return parser->segueForCommand(F2Command::create(text));
    }
    // The message list on top of the mail stack.
    std::shared_ptr<F2MessageHeaderListViewController> topList() const {
        return std::dynamic_pointer_cast<F2MessageHeaderListViewController>(stack_->topViewControllerForContext(F2AppStackContextMaster));
    }
    // "MSG" performed and its list's three demo messages shown; null when either fails.
    std::shared_ptr<F2MessageHeaderListViewController> openInbox() {
        perform(commandSegue("MSG"));
        const auto list = topList();
        if (!list || !harness_->advanceUntil([&] {
                harness_->runUntil([] { return false; }, 0.01);
                return list->list()->windowLength() == 3;
            }))
            return nullptr;
        return list;
    }
    static std::string alertText() {
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        return alerts.empty() ? std::string() : alerts.back()->title() + "|" + alerts.back()->message();
    }

    // A message opened in a sheet (as the home widget opens one): the reader shows over the
    // stack with "Done", offers no moving or labelling there, and "Done" closes it and clears the
    // selection.
    void aSheetShowsTheReaderWithDone(const std::string& picture) {
        KXAModuleRegistry modules;
        registerMailModule(modules);
        harness_->show(stack_);
        const auto list = openInbox();
        ASSERT_TRUE(list);
        std::shared_ptr<F2MessageSelectionProtocol> selection;
        perform(F2MessageSegue::showMessageContentWithMessageHeader(list->list()->headerForIndex(0), list->list(),
                                                                    F2MessageSegue::kShowInSheet, &selection));
        const auto dataSource = std::dynamic_pointer_cast<F2MessageDisplayControllerDataSource>(selection);
        ASSERT_TRUE(dataSource);
        const auto reader = std::dynamic_pointer_cast<F2MessageDisplayController>(dataSource->delegate());
        ASSERT_TRUE(reader);
        ASSERT_TRUE(harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return reader->messageContent() && harness_->find(platform::ui::input::ViewQuery::text("Alice Example"));
        })) << "the reader is shown";
        harness_->savePng(picture);
        ASSERT_TRUE(harness_->find(platform::ui::input::ViewQuery::text("Done")));
        ASSERT_TRUE(reader->moveItem()->isEnabled());
        const auto items = reader->createToolbarItems();
        EXPECT_EQ(std::find(items.begin(), items.end(), reader->moveItem()), items.end());
        EXPECT_EQ(std::find(items.begin(), items.end(), reader->labelItem()), items.end());
        harness_->tap("Done");
        harness_->advance(1);
        harness_->runUntil([] { return false; }, 0.05);
        // The header goes with the selection whether or not the sheet closes: the reader itself
        // must have left the window, and the pad's stack must hold no sheet.
        EXPECT_FALSE(reader->view()->window()) << "closed";
        EXPECT_FALSE(F2ViewControllerAppStack::isAppStackModal(reader));
        EXPECT_FALSE(stack_->presentedViewController());
        EXPECT_FALSE(harness_->find(platform::ui::input::ViewQuery::text("Alice Example")));
        EXPECT_TRUE(harness_->find(platform::ui::input::ViewQuery::text("Rates 1"))) << "the list stays";
        EXPECT_FALSE(dataSource->selectedMessageId());
    }

    std::shared_ptr<F2MessageFolderList2ViewController> topFolders() const {
        return std::dynamic_pointer_cast<F2MessageFolderList2ViewController>(stack_->topViewControllerForContext(F2AppStackContextMaster));
    }
    bool shows(const std::string& text) {
        return harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return harness_->find(platform::ui::input::ViewQuery::text(text)) != nullptr;
        });
    }

    // In edit mode the edit toolbar lies over the stack's toolbar; a list coming over the screen
    // (a notification's segue) takes it away, and Back brings it again.
    void editToolbarLeavesWithItsScreen(const std::shared_ptr<F2MessageFolderList2ViewController>& folders, const std::string& device) {
        ASSERT_TRUE(shows("Edit"));
        harness_->tap("Edit");
        harness_->advance(1);
        const auto toolbar = folders->editToolbar();
        ASSERT_TRUE(toolbar->superview()) << "the edit toolbar shows over the stack's toolbar";
        harness_->savePng("mail-folders-edit-in-stack-" + device);
        auto clients = F2MessageFilter::filter();
        clients->setOwner(kOwner);
        clients->setFolderFilter(std::make_shared<F2MessageFolderFilter>(folders->list()->filter()));
        clients->setFolder(folders->list()->tagAtIndex(0));
        perform(F2MessageSegue::listMessagesWithFilter(clients, nullptr));
        ASSERT_TRUE(topList());
        EXPECT_EQ(stack_->viewControllersForContext(F2AppStackContextMaster)[1], folders);
        EXPECT_FALSE(toolbar->superview()) << "the edit toolbar left with its screen";
        harness_->savePng("mail-folders-edit-covered-" + device);
        stack_->popViewControllerAnimated(true, F2AppStackContextMaster);
        harness_->advance(1);
        ASSERT_EQ(topFolders(), folders);
        EXPECT_TRUE(folders->isEditing());
        EXPECT_TRUE(toolbar->superview()) << "back in edit mode, the edit toolbar shows again";
    }

    // An inbox widget on the home screen: its rows are its own dark tiles, with no table cell
    // colour around them and no hairline between them.
    void widgetRowsAreItsOwnTiles(const std::string& picture) {
        auto widget = std::dynamic_pointer_cast<F2MessageHeaderListWidgetController>(
            app_->createWidgetController(F2MessageWidgets::widgetDataForInbox(), context_));
        ASSERT_TRUE(widget);
        auto configuration = F2WidgetConfiguration::create();
        configuration->appendHomeWidget(widget);
        auto home = F2WidgetListViewController::initWithUserContext(context_);
        home->setWidgetConfiguration(configuration);
        harness_->show(platform::ui::NavigationController::create(home));
        ASSERT_TRUE(harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return widget->tableView() && widget->tableView()->numberOfRows(0) == 3 && !widget->tableView()->visibleCells().empty();
        }));
        const auto background = widget->view()->backgroundColor();
        for (const auto& shown : widget->tableView()->visibleCells()) {
            const auto cell = std::dynamic_pointer_cast<F2TableViewCell>(shown);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->cellBackgroundColor(), background);
            if (cell->etchedView()) {
                EXPECT_FALSE(cell->etchedView()->backgroundColor()) << "no hairline";
            }
        }
        harness_->savePng(picture);
    }

    std::shared_ptr<F2MessageService> service_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2MessageApp> app_;
    std::shared_ptr<F2AppStackController> stack_;
    std::vector<F2MessageComposeHooks::NewMessage> made_;
};

// The list commands open the account list, the owner's folder list and the list, in that order of
// depth, each list for its folder and person; a search lists the folders to search.
TEST_F(MailAppTest, ListCommandsOpenTheirFolderBelowTheFolderList) {
    struct Case {
        std::string command, folder;
        std::optional<std::string> personEmail;
        std::string keywords;
    };
    const std::vector<Case> cases = {
        {"MSG", "00000001", std::nullopt, ""},
        {"MSG1", "00000001", std::nullopt, ""},
        {"msg1 from bob@example.test", "INBOX", "bob@example.test", ""},
        {"MSG 4 TO bob@example.test", "OUTBOX", "bob@example.test", ""},
        {"MSG4", "OUTBOX", std::nullopt, ""},
        {"DRAF", "LOCAL_DRAFT", std::nullopt, ""},
        {"SMSG", "INBOX", std::nullopt, ""},  // no shared mailbox: all incoming mail
        {"SMSG4 TO bob@example.test", "OUTBOX", std::nullopt, ""},
        {"MSGS rates outlook", "", std::nullopt, "rates outlook"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        perform(commandSegue(c.command));
        const auto list = topList();
        ASSERT_TRUE(list);
        const auto& filter = list->list()->filter();
        EXPECT_EQ(filter->owner(), static_cast<std::int32_t>(kOwner));
        if (!c.folder.empty()) {
            ASSERT_TRUE(filter->folder());
            EXPECT_EQ(filter->folder()->folderId(), c.folder);
        } else {
            // A search covers the owner's received and sent mail, in that order.
            std::vector<std::string> searched;
            for (const auto& folder : filter->folders()) searched.push_back(folder->idPath().description());
            EXPECT_EQ(searched, (std::vector<std::string>{"4242.INBOX", "4242.OUTBOX"}));
        }
        EXPECT_EQ(filter->personage() ? filter->personage()->email() : std::nullopt, c.personEmail);
        EXPECT_EQ(filter->keywords(), c.keywords);
        const auto screens = stack_->viewControllersForContext(F2AppStackContextMaster);
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_TRUE(std::dynamic_pointer_cast<F2MessageFolderList2ViewController>(screens[1]));
    }
    // A person nobody knows gives no segue; a message id drills into the inbox's folder list.
    EXPECT_FALSE(commandSegue("MSG1 FROM nobody-at-all"));
    EXPECT_FALSE(commandSegue("MSG1 /ID 1 2"));
    perform(commandSegue("MSG1 /ID m1"));
    const auto folders = std::dynamic_pointer_cast<F2MessageFolderList2ViewController>(stack_->topViewControllerForContext(0));
    ASSERT_TRUE(folders);
    ASSERT_TRUE(folders->segueTarget());
    EXPECT_EQ(folders->segueTarget()->description(), "F2MessageSegueTarget[4242.INBOX.m1]");
}

// The launch shows the inbox only while the stack is new; a stack shown before keeps what it shows.
TEST_F(MailAppTest, LaunchOpensTheInboxOnceAndAListSegueForTheListOnTopDoesNothing) {
    perform(F2MessageSegue::launchMessage());
    ASSERT_TRUE(topList());
    EXPECT_EQ(topList()->list()->filter()->folder()->folderId(), "00000001");
    stack_->setHasInitialized(true);  // as the shell marks a stack it has shown
    perform(commandSegue("MSG4"));
    const auto sent = topList();
    perform(F2MessageSegue::launchMessage());
    EXPECT_EQ(topList(), sent);
    perform(F2MessageSegue::listMessages(sent->list()));
    EXPECT_EQ(topList(), sent);
    EXPECT_EQ(stack_->viewControllersForContext(0).size(), 3u);
}

// Compose segues hand the compose slot what the person asked for and present it in a navigation
// controller; without the compose screens the person is told so.
TEST_F(MailAppTest, ComposeSeguesHandTheirValuesToTheComposeScreens) {
    harness_->show(stack_);
    harness_->advance(0.5);
    perform(commandSegue("MSGE bob@example.test"));
    perform(commandSegue("MSGE some words"));
    perform(F2MessageSegue::composeSegueWithSubjectAndSdskNumber("Ticket", 42));
    perform(F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(nullptr, "Doc", std::nullopt, nullptr, "file:///tmp/a.pdf",
                                                                           false, std::nullopt, {}));
    perform(F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(nullptr, "Doc", std::nullopt, nullptr, "file:///tmp/a.pdf",
                                                                           false, std::string("Report.pdf"), {}));
    perform(F2MessageSegue::composeWithMessageUser(kOwner));
    ASSERT_EQ(made_.size(), 6u);
    ASSERT_EQ(made_[0].recipients.size(), 1u);
    EXPECT_EQ(made_[0].recipients[0].email, "bob@example.test");
    EXPECT_EQ(made_[0].messageManager, context_->messageManager());
    EXPECT_TRUE(made_[1].recipients.empty());
    EXPECT_EQ(made_[1].recipientSearchString, std::optional<std::string>("some words"));
    EXPECT_EQ(made_[2].subject, std::optional<std::string>("Ticket"));
    EXPECT_FALSE(made_[2].body);
    ASSERT_EQ(made_[2].attachments.size(), 1u);
    EXPECT_EQ(made_[2].attachments[0].function, "SDSK 42");
    EXPECT_EQ(made_[2].attachments[0].displayableName, "SDSK 42");
    // Without a display name the plain upload (clean-up on); with one, the flag as passed.
    ASSERT_TRUE(made_[3].upload && made_[4].upload);
    EXPECT_TRUE(made_[3].upload->shouldCleanup);
    EXPECT_FALSE(made_[3].upload->displayableName);
    EXPECT_FALSE(made_[4].upload->shouldCleanup);
    EXPECT_EQ(made_[4].upload->displayableName, std::optional<std::string>("Report.pdf"));
    EXPECT_EQ(made_[5].messageManager, context_->messageManager());
    // The last one is on screen, in its own navigation controller.
    const auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(stack_->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(std::dynamic_pointer_cast<ComposeScreen>(presented->topViewController()));

    F2MessageComposeHooks::shared().composeController = nullptr;
    perform(commandSegue("MSGE"));
    EXPECT_EQ(alertText(), "MSG|Not available in this build");
}

// A compose segue outside any app stack is presented by the window's root screen, after what that
// screen presents has been dismissed.
TEST_F(MailAppTest, ComposeOutsideAnAppStackDismissesWhatTheRootPresents) {
    auto root = std::make_shared<platform::ui::ViewController>();
    harness_->show(root);
    root->presentViewController(std::make_shared<platform::ui::ViewController>(), false);
    harness_->advance(0.5);
    perform(F2MessageSegue::composeWithRecipient(nullptr, "Hello", std::nullopt, context_->messageManager()), false);
    harness_->advance(1);
    const auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(std::dynamic_pointer_cast<ComposeScreen>(presented->topViewController()));
}

class ListenerProbe : public F2MessageSettingsListenerProtocol {
public:
    void messageMSG9DidUpdate() override { ++greetings; }
    void messageSettingsDidUpdate() override {
        ++settings;
        if (outside) ++*outside;
    }
    int greetings = 0;
    int settings = 0;
    int* outside = nullptr;  // counts on after the probe is gone, while it is kept alive
};

class MailSettingsSynchronizerTest : public MailAppTest {
protected:
    void SetUp() override {
        MailAppTest::SetUp();
        mailSettings_ = MailSettingsServices::install(*gateway_);
        mailSettings_->addMember(kUser, static_cast<std::int32_t>(kOwner), "alice@example.test", "Alice Example");
        mailSettings_->addMember("bob", static_cast<std::int32_t>(kColleague), "bob@example.test", "Bob Stone");
        mailSettings_->setGreeting(kUser, "Out until Monday");
        mailSettings_->setComposeSettings(kUser, {.defaultBcc = true, .expnBlocked = true});
        kvs_ = F2KeyValueStore::create(owner_->keyStore());
        store_ = F2SettingsStore::create(F2MessageApp::kSettingsDescriptionFileName, platform::Bundle::main(), kvs_);
        ASSERT_TRUE(store_);
        manager_ = TransactionManagerFactory::getFactory()->getInstance(TransactionServerRequest::TYPE_NAME);
        sync_ = F2MessageSettingsSynchronizer::initWithUserContext(context_, manager_, store_, [this] { return now_; });
    }
    void TearDown() override {
        sync_.reset();
        store_.reset();
        kvs_.reset();
        F2KeyValueStore::wipeData();
        MailAppTest::TearDown();
    }
    bool answered(const std::function<bool()>& pred) {
        return harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return pred();
        }, 20);
    }

    std::shared_ptr<MailSettingsServices> mailSettings_;
    std::shared_ptr<F2KeyValueStore> kvs_;
    std::shared_ptr<F2SettingsStore> store_;
    TransactionManager* manager_ = nullptr;
    std::shared_ptr<F2MessageSettingsSynchronizer> sync_;
    std::int64_t now_ = 1'000'000;
};

// A refresh stores the server's settings; the last-compose keys are seeded only once compose
// settings had arrived before; a second refresh within a day is not sent.
TEST_F(MailSettingsSynchronizerTest, RefreshStoresTheServersSettingsAndSeedsTheLastComposeKeys) {
    auto probe = std::make_shared<ListenerProbe>();
    sync_->addListener(probe);
    sync_->refreshIfNeeded();
    ASSERT_TRUE(answered([&] { return store_->hasValueForSettingKey(F2MessageSettingsSynchronizer::kSettingsReceived); }));
    ASSERT_TRUE(answered([&] { return store_->objectForSettingKey("MSG9Greeting").stringValue() == "Out until Monday"; }));
    EXPECT_TRUE(store_->boolForSettingKey("DefaultsToBcc"));
    EXPECT_TRUE(store_->boolForSettingKey("ExpnTortureEnabled"));
    EXPECT_FALSE(store_->hasValueForSettingKey("DefaultsToBccLastCompose"));
    EXPECT_EQ(probe->settings, 1);
    const auto requests = mailSettings_->settingsRequests().size();
    sync_->refreshIfNeeded();  // the same day
    harness_->advance(1);
    EXPECT_EQ(mailSettings_->settingsRequests().size(), requests);
    // A day later it refreshes, and seeds the two last-compose keys from the new answer.
    mailSettings_->setComposeSettings(kUser, {.defaultBcc = false});
    now_ += 86'401;
    sync_->refreshIfNeeded();
    ASSERT_TRUE(answered([&] { return store_->hasValueForSettingKey("DefaultsToBccLastCompose"); }));
    EXPECT_FALSE(store_->boolForSettingKey("DefaultsToBccLastCompose"));
    EXPECT_GT(mailSettings_->settingsRequests().size(), requests);
    // A listener that went away is not kept alive, nor called; one still there is.
    const auto witness = std::make_shared<ListenerProbe>();
    sync_->addListener(witness);
    int goneCalls = 0;
    probe->outside = &goneCalls;
    const std::weak_ptr<ListenerProbe> gone = probe;
    probe.reset();
    EXPECT_TRUE(gone.expired()) << "the synchroniser does not hold its listeners";
    sync_->refreshSettings();
    ASSERT_TRUE(answered([&] { return witness->settings == 1; }));
    EXPECT_EQ(goneCalls, 0);
}

// An update waits at most 10 s: silence ends in "Timed Out" and a late answer is ignored; a
// refusal in "Error"; the greeting reaches the store only once the server confirmed it. A second
// update takes the first one's spinner away.
TEST_F(MailSettingsSynchronizerTest, UpdatesShowTheirSpinnerAndReportSilenceAndRefusals) {
    auto screen = std::make_shared<platform::ui::ViewController>();
    harness_->show(screen);
    sync_->setPendingViewController(screen);

    mailSettings_->scriptSettingsFault(MailSettingsServices::Fault::Silence);
    sync_->updateAlwaysCopySettings({MessageUser::createUUIDUser(static_cast<int>(kColleague), "Bob Stone", 0)});
    const auto first = sync_->activityIndicatorView();
    ASSERT_TRUE(first && first->isAnimating());
    EXPECT_TRUE(sync_->isUpdatePending());
    sync_->updateAlwaysCopySettings({});
    EXPECT_FALSE(first->superview()) << "the first spinner is gone";
    harness_->advance(10.5);
    EXPECT_EQ(alertText(), "Timed Out|Updating Message settings timed out");
    EXPECT_FALSE(sync_->isUpdatePending());
    EXPECT_FALSE(sync_->activityIndicatorView()->isAnimating());
    platform::ui::AlertView::cancelAll();

    mailSettings_->scriptSettingsFault(MailSettingsServices::Fault::Fail);
    sync_->updateWhenOutCopySettings(nullptr, false);
    ASSERT_TRUE(answered([&] { return !alertText().empty(); }));
    EXPECT_EQ(alertText(), "Error|Updating copy settings failed");
    platform::ui::AlertView::cancelAll();

    mailSettings_->scriptSettingsFault(MailSettingsServices::Fault::None);
    auto probe = std::make_shared<ListenerProbe>();
    sync_->addListener(probe);
    EXPECT_FALSE(sync_->willChangeGreeting(*screen, "Back today"));
    EXPECT_NE(store_->objectForSettingKey("MSG9Greeting").stringValue(), "Back today");
    ASSERT_TRUE(answered([&] { return probe->greetings == 1; }));
    EXPECT_EQ(store_->objectForSettingKey("MSG9Greeting").stringValue(), "Back today");
    EXPECT_FALSE(sync_->isUpdatePending());
    EXPECT_EQ(alertText(), "");
}

// The inbox queue is active while the application is in front and the mail app's stack is shown
// without the menu over it. Both badges show the inbox's badge count while "Badge App Icon" is on
// and read 0 while it is off. A stopped controller follows none of it.
TEST_F(MailAppTest, BadgeControllerFollowsTheForegroundTheStackAndTheMenu) {
    const auto inbox = service_->findOrCreateAccountForOwner(kOwner)->mailbox("INBOX");
    ASSERT_TRUE(inbox);
    service_->badgeNumberController()->stop();  // the service's own, over the same inbox
    auto status = std::make_shared<MSGStatus>();
    auto& application = platform::Application::shared();
    application.setApplicationIconBadgeNumber(7);
    auto controller = F2MessageBadgeNumberController::controllerWithMSGStatus(status, nullptr, inbox);
    const auto badgeSwitch = F2SettingsServiceNotificationSettingsModel::initWithTarvoPrefManager(nullptr, nullptr, nullptr, nullptr, nullptr);
    badgeSwitch->setShowBadgeOnAppIcon(true);
    controller->setMsgApp(app_, badgeSwitch);
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto shown = [](const char* app) { return platform::Value::dictionary({{F2UserViewControllerAppStackNameUserInfoKey, app}}); };
    center.post(F2UserViewControllerDidChangeAppStackNotification, nullptr, shown(kF2AppNameMessage));
    EXPECT_FALSE(inbox->queueActive()) << "the application is not in front yet";
    application.becomeActive();
    center.post(F2UserViewControllerDidChangeAppStackNotification, nullptr, shown(kF2AppNameMessage));
    EXPECT_TRUE(inbox->queueActive());
    center.post(F2UserViewControllerWillShowMenuNotification, nullptr, shown(kF2AppNameNews));
    EXPECT_TRUE(inbox->queueActive()) << "the menu over another app changes nothing";
    center.post(F2UserViewControllerWillShowMenuNotification, nullptr, shown(kF2AppNameMessage));
    EXPECT_FALSE(inbox->queueActive());
    center.post(F2UserViewControllerWillDismissMenuNotification, nullptr, shown(kF2AppNameMessage));
    EXPECT_TRUE(inbox->queueActive());
    application.resignActive();
    EXPECT_FALSE(inbox->queueActive());
    center.post(F2UserViewControllerDidChangeAppStackNotification, nullptr, shown(kF2AppNameMessage));
    EXPECT_FALSE(inbox->queueActive()) << "the mail app shown while the application is not in front";
    application.becomeActive();
    center.post(F2UserViewControllerDidChangeAppStackNotification, nullptr, shown(kF2AppNameMessage));
    EXPECT_TRUE(inbox->queueActive());
    application.enterBackground();
    EXPECT_FALSE(inbox->queueActive());
    application.becomeActive();
    center.post(F2UserViewControllerDidChangeAppStackNotification, nullptr, shown(kF2AppNameNews));
    EXPECT_FALSE(inbox->queueActive());

    const auto badges = [&] { return std::pair<int, unsigned>(application.applicationIconBadgeNumber(), app_->appIconBadgeNumber()); };
    status->setBadgeCount(5);
    EXPECT_EQ(badges(), (std::pair<int, unsigned>(5, 5)));
    badgeSwitch->setShowBadgeOnAppIcon(false);
    EXPECT_EQ(badges(), (std::pair<int, unsigned>(0, 0)));
    badgeSwitch->setShowBadgeOnAppIcon(true);
    EXPECT_EQ(badges(), (std::pair<int, unsigned>(5, 5)));

    for (int i = 0; i < 2; ++i) {
        controller->stop();
        EXPECT_FALSE(controller->started());
    }
    center.post(F2UserViewControllerDidChangeAppStackNotification, nullptr, shown(kF2AppNameMessage));
    EXPECT_FALSE(inbox->queueActive()) << "stopped";
    status->setBadgeCount(6);
    badgeSwitch->setShowBadgeOnAppIcon(false);
    EXPECT_EQ(badges(), (std::pair<int, unsigned>(5, 5))) << "stopped";
}

// The badge controller is the message service's, over the inbox status its folder counts keep: the
// three unread inbox messages reach the status, and a badge count the counts report drives it.
TEST_F(MailAppTest, TheAppUsesTheServicesBadgeControllerOverTheCountedInboxStatus) {
    const auto& controller = service_->badgeNumberController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(app_->badgeNumberController(), controller);
    EXPECT_TRUE(controller->started());
    ASSERT_TRUE(service_->msgStatus());
    EXPECT_EQ(controller->msgStatus(), service_->msgStatus());
    const auto& counts = *service_->folderCountObserver();
    const F2MessageFolderIdPath inbox{"INBOX", kOwner}, inboxTag{"00000001", kOwner};
    // The first sync may reach the counts while or just after they count: a recount settles it.
    ASSERT_TRUE(waitFor([&] { return counts.countForFolderAtIdPath(inboxTag) >= 3 && !counts.isCountingMailbox(inbox); }));
    const auto settled = [&] { return !counts.isSettlingMailbox(inbox) && counts.countForFolderAtIdPath(inboxTag) == 3; };
    for (int round = 0; round < 3 && !settled(); ++round) {
        harness_->advance(F2MessageFolderCountObserver::kRecountDelay);
        ASSERT_TRUE(waitFor([&] { return !counts.isCountingMailbox(inbox); }));
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(service_->msgStatus()->unreadCount(), 3);
    service_->notifications()->postMailboxBadgeCount(std::int64_t{4}, {"INBOX", kOwner});
    ASSERT_TRUE(waitFor([&] { return service_->msgStatus()->badgeCount() == 4; }));

    // An app torn down stops the controller; the next app set up over the same service starts it,
    // and the person's "Badge App Icon" switch still reaches both badges.
    const auto badgeSwitch = F2SettingsServiceNotificationSettingsModel::initWithTarvoPrefManager(nullptr, nullptr, nullptr, nullptr, nullptr);
    badgeSwitch->setShowBadgeOnAppIcon(true);
    context_->setNotificationSettingsModel(badgeSwitch);
    app_->setup();
    EXPECT_EQ(app_->appIconBadgeNumber(), 4u);
    app_->tearDown();
    EXPECT_FALSE(controller->started());
    const auto next = F2MessageApp::initWithUserContext(context_);
    next->setup();
    EXPECT_TRUE(controller->started());
    EXPECT_EQ(next->appIconBadgeNumber(), 4u);
    badgeSwitch->setShowBadgeOnAppIcon(false);
    EXPECT_EQ(next->appIconBadgeNumber(), 0u);
    EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 0);
    badgeSwitch->setShowBadgeOnAppIcon(true);
    EXPECT_EQ(next->appIconBadgeNumber(), 4u);
    next->tearDown();
}

// An older home screen's mail summaries become the main user's message-list widgets; another
// feature's command is left to its own parser.
TEST_F(MailAppTest, OlderMailCommandsBecomeMessageListWidgets) {
    F2MessageWidgetMigrationCommandParser parser(context_);
    const struct {
        const char* command;
        const char* folderId;  // none: declined
        int listFilter;
    } cases[] = {{"MSG TAG:T100 UNREAD", "T100", 3}, {"msg4 STAR", "OUTBOX", 1}, {"MSG1", "00000001", 0}, {"NI OIL", nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto data = parser.widgetDataForCommand(F2Command::create(c.command), nullptr);
        if (!c.folderId) {
            EXPECT_FALSE(data);
            continue;
        }
        ASSERT_TRUE(data);
        EXPECT_EQ(F2MessageWidgets::messageFolderId(*data), c.folderId);
        EXPECT_FALSE(F2MessageWidgets::isSharedMessage(*data));
        F2MessageFilter back;
        F2MessageWidgets::setupWithWidgetData(back, *data);
        EXPECT_EQ(back.messageListFilter(), c.listFilter);
    }
}

// The catalogue offers the owner's mailboxes, categories and folders; an inbox widget lists the
// inbox's messages; a folder that does not exist, or a shared mailbox not known yet, shows "Folder
// not found".
TEST_F(MailAppTest, MessageListWidgetShowsItsFolderOrSaysWhyNot) {
    const auto lists = app_->appWidgets();
    ASSERT_EQ(lists.size(), 1u);  // no shared mailbox
    ASSERT_EQ(lists[0]->sectionCount(), 3u);
    EXPECT_EQ(lists[0]->nameForSection(0), "Mailboxes");
    EXPECT_EQ(lists[0]->nameForSection(1), "Categories");
    EXPECT_EQ(lists[0]->nameForSection(2), "Folders");
    ASSERT_EQ(lists[0]->widgetCountForSection(0), 2u);  // the inbox folder and sent mail
    EXPECT_EQ(lists[0]->widgetForSection(0, 0)->title(), std::optional<std::string>("Inbox"));
    EXPECT_FALSE(app_->createWidgetController(F2WidgetData::dataWithApp(std::string("MSG"), std::string("Other"), 1), context_));

    const auto show = [&](const std::shared_ptr<F2WidgetData>& data) {
        auto widget = std::dynamic_pointer_cast<F2MessageHeaderListWidgetController>(app_->createWidgetController(data, context_));
        EXPECT_TRUE(widget);
        widget->view()->setFrame({0, 0, 320, 420});
        widget->setWidgetView(widget->createWidgetView());
        widget->setWidgetLayout(0, {320, 420});
        harness_->show(widget);
        harness_->advance(0.2);
        return widget;
    };
    const auto inbox = show(F2MessageWidgets::widgetDataForInbox());
    EXPECT_EQ(inbox->title(), "Message");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return inbox->tableView()->numberOfRows(0) == 3;
    }));
    EXPECT_EQ(inbox->statusText(), std::nullopt);
    EXPECT_EQ(inbox->subtitle(), "Inbox");
    const auto cell = std::dynamic_pointer_cast<F2MessageHeaderListWidgetCell>(
        inbox->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->userLabel()->text(), "Bob Stone");
    EXPECT_EQ(cell->subjectLabel()->text(), "Rates 0");
    EXPECT_FALSE(cell->readStatus());
    EXPECT_DOUBLE_EQ(inbox->cellLength(), 100);
    harness_->savePng("mail-widget-inbox-phone");

    auto missing = F2MessageWidgets::widgetDataForInbox()->properties().value();
    missing["folderId"] = "T999";
    EXPECT_EQ(show(F2WidgetData::dataWithApp(std::string("MSG"), std::string("MessageList"), 1, missing))->statusText(),
              std::optional<std::string>("Folder not found"));
    auto shared = F2MessageWidgets::widgetDataForInbox()->properties().value();
    shared["messageManager"] = "smsg";
    const auto desk = show(F2WidgetData::dataWithApp(std::string("MSG"), std::string("MessageList"), 1, shared));
    EXPECT_EQ(desk->title(), "Shared Message");
    EXPECT_EQ(desk->statusText(), std::optional<std::string>("Folder not found"));
}

// Every shared-mailbox widget on the home screen follows the primary shared mailbox, each on its
// own: a membership change from the server reaches them all, and removing one leaves the others
// following.
TEST_F(MailAppTest, SharedMailboxWidgetsOnTheHomeScreenFollowThePrimarySharedMailboxTogether) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    const auto membership = [&](std::uint32_t master) {
        Json::Value item(Json::objectValue);
        item["isPrimary"] = true;
        item["hasFullAccess"] = true;
        item["master"] = master;
        item["masterFirstName"] = "Desk";
        item["masterLastName"] = std::to_string(master);
        return Json::writeString(w, item);
    };
    // A desk the user may open, with one received and one sent message. The shared-mailbox
    // manager lets go of the queues of every desk but the primary one, so each desk is opened just
    // before it becomes primary.
    const auto makePrimary = [&](std::uint32_t desk) {
        services_->allowOwner(kUser, static_cast<std::int32_t>(desk));
        for (const auto& [queue, word] : {std::pair<const char*, const char*>{"MSG_INBOX", "in"}, {"MSG_OUTBOX", "out"}}) {
            Json::Value event(Json::objectValue);
            event["subject"] = "Desk " + std::to_string(desk) + " " + word;
            event["timestamp"] = Json::Int64(static_cast<std::int64_t>(std::time(nullptr)) - 60);
            event["tags"].append("00000001");
            services_->putItem(static_cast<std::int32_t>(desk), queue, std::string("d") + word, Json::writeString(w, event));
        }
        services_->putItem(kOwner, "SMSG", "m", membership(desk), {}, true);
    };
    const auto smsg = KXASharedMessageManager::initWithMainUser(kOwner, owner_);
    service_->accountObserver()->startObservingSharedMessageManager(smsg);
    ASSERT_TRUE(waitFor([&] { return !mail_->bodies("backfillMemberships").empty(); }));
    harness_->runUntil([] { return false; }, 0.3);  // its answer (no membership yet) handled

    // The shared inbox and the shared sent mail on the home screen.
    const auto sharedData = [](const char* folder) {
        auto properties = F2MessageWidgets::widgetDataForInbox()->properties().value();
        properties["messageManager"] = "smsg";
        properties["folderId"] = folder;
        return F2WidgetData::dataWithApp(std::string("MSG"), std::string("MessageList"), 1, properties);
    };
    auto configuration = F2WidgetConfiguration::create();
    for (const char* folder : {F2MessageWidgets::kKXAMessageInboxID, F2MessageWidgets::kKXAMessageOutboxID}) {
        configuration->appendHomeWidget(
            std::dynamic_pointer_cast<F2WidgetController>(app_->createWidgetController(sharedData(folder), context_)));
    }
    ASSERT_EQ(configuration->count(), 2);
    const std::weak_ptr<F2WidgetController> inbox = configuration->widgetAtIndex(0);
    const std::weak_ptr<F2WidgetController> sent = configuration->widgetAtIndex(1);
    auto home = F2WidgetListViewController::initWithUserContext(context_);
    home->setWidgetConfiguration(configuration);
    harness_->show(platform::ui::NavigationController::create(home));
    // The first message a widget shows, empty when none.
    const auto firstSubject = [](const std::weak_ptr<F2WidgetController>& weak) -> std::string {
        const auto widget = std::dynamic_pointer_cast<F2MessageHeaderListWidgetController>(weak.lock());
        if (!widget || !widget->tableView() || widget->tableView()->numberOfRows(0) == 0) return {};
        const auto cell = std::dynamic_pointer_cast<F2MessageHeaderListWidgetCell>(
            widget->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
        return cell ? cell->subjectLabel()->text() : std::string();
    };
    const auto shows = [&](const std::string& inboxSubject, const std::string& sentSubject) {
        return harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return firstSubject(inbox) == inboxSubject && (sentSubject.empty() || firstSubject(sent) == sentSubject);
        });
    };

    makePrimary(2001);
    EXPECT_TRUE(shows("Desk 2001 in", "Desk 2001 out")) << firstSubject(inbox) << " | " << firstSubject(sent);
    harness_->savePng("mail-widgets-shared-phone");
    // The user makes another desk primary: both widgets move to it.
    makePrimary(7001);
    EXPECT_TRUE(shows("Desk 7001 in", "Desk 7001 out")) << firstSubject(inbox) << " | " << firstSubject(sent);

    // The sent-mail widget is removed; the inbox widget still follows the next change.
    configuration->removeHomeWidget(sent.lock());
    harness_->advance(1);
    EXPECT_TRUE(sent.expired());
    makePrimary(9001);
    EXPECT_TRUE(shows("Desk 9001 in", "")) << firstSubject(inbox);
    home.reset();
}

// On the phone a list opened by a segue opens no message; on the pad it opens the first suitable
// one beside it, except in the drafts. A message in a sheet opens no list and hands back the
// reader's selection.
TEST_F(MailAppTest, PhoneListsOpenNoMessage) {
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(F2MessageFolder::inboxTagForOwner(kOwner));
    EXPECT_FALSE(F2MessageSegue::defaultTargetForFilter(filter));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2AppStackControllerPhone>(stack_));
}

class MailAppPadTest : public MailAppTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// The pad's master side comes back (a turn to landscape) after the person left the reader's list
// there: it shows the list the reader walks through again.
TEST_F(MailAppPadTest, TheMasterSideComesBackWithTheReadersList) {
    KXAModuleRegistry modules;
    registerMailModule(modules);
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->show(stack_);
    const auto list = openInbox();
    ASSERT_TRUE(list);
    harness_->tap("Rates 1");
    std::shared_ptr<F2MessageDisplayController> reader;
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        reader = std::dynamic_pointer_cast<F2MessageDisplayController>(stack_->topViewControllerForContext(F2AppStackContextDetail));
        return reader && reader->messageContent();
    }));
    // Another list on the master side, the reader staying beside it.
    auto sent = F2MessageFilter::filter();
    sent->setOwner(kOwner);
    sent->setFolder(F2MessageFolder::mailboxWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId("OUTBOX", kOwner)));
    perform(F2MessageSegue::listMessagesWithFilter(sent, nullptr));
    const auto other = topList();
    ASSERT_TRUE(other && other->list() != reader->dataSource()->list());
    ASSERT_EQ(stack_->topViewControllerForContext(F2AppStackContextDetail), reader);
    harness_->rotate(platform::DeviceOrientation::Portrait);
    harness_->advance(0.5);
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->advance(0.5);
    const auto master = std::dynamic_pointer_cast<F2MessageHeaderListViewController>(stack_->topViewControllerForContext(F2AppStackContextMaster));
    ASSERT_TRUE(master);
    EXPECT_EQ(master->list(), reader->dataSource()->list());
    EXPECT_NE(master, other);
    const auto masters = stack_->viewControllersForContext(F2AppStackContextMaster);
    ASSERT_GE(masters.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2MessageFolderList2ViewController>(masters[masters.size() - 2]))
        << "Back leads to its owner's folders, not to the other list";
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return harness_->find(platform::ui::input::ViewQuery::text("Rates 2")) != nullptr;
    })) << "the list shows";
    harness_->savePng("mail-reader-master-reset-pad-landscape");
}

// The reader and compose answer a shared mailbox's message through that mailbox's engine, and the
// user's own through the user's.
TEST_F(MailAppTest, AMailboxOwnerAnswersThroughItsOwnEngine) {
    constexpr std::int32_t kDesk = 7070;
    const auto desk = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kDesk), owner_, nullptr);
    context_->setPrimarySmsgManager(desk);
    KXAModuleRegistry modules;
    registerMailModule(modules);
    const auto& managerFor = F2MessageListHooks::shared().messageManagerForUuid;
    ASSERT_TRUE(managerFor);
    EXPECT_EQ(managerFor(*context_, kDesk), desk);
    EXPECT_EQ(managerFor(*context_, static_cast<std::int32_t>(kOwner)), context_->messageManager());
    EXPECT_FALSE(managerFor(*context_, 9999));
}

// "Compose" goes out from the mailbox on screen: a shared mailbox's list (phone) and reader (pad)
// compose through that mailbox's engine, the user's own list through the user's.
constexpr std::int32_t kDeskMailbox = 7070;

// The root user view's part: the segues the screens hand the user, kept for the test to run.
class SegueRecorder : public F2SeguePerformer {
public:
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool) override { segues.push_back(segue); }
    void dismissAnyVisibleModalScreensAnimated(bool, std::function<void()> completion) override {
        if (completion) completion();
    }
    std::vector<std::shared_ptr<F2Segue>> segues;
};

TEST_F(MailAppTest, ComposeFromAListGoesOutFromItsMailbox) {
    const auto desk = KXAMessageManager::initWithUserIdentity(
        KXAMessageManagerIdentity::identityForMainUser(kDeskMailbox), owner_, nullptr);
    context_->setPrimarySmsgManager(desk);
    KXAModuleRegistry modules;
    registerMailModule(modules);
    const auto recorder = std::make_shared<SegueRecorder>();
    context_->setURLSeguePerformer(recorder);
    harness_->show(stack_);
    for (const auto& [owner, manager] : {std::pair{static_cast<std::int32_t>(kOwner), context_->messageManager()},
                                        std::pair{kDeskMailbox, desk}}) {
        SCOPED_TRACE(owner);
        auto filter = F2MessageFilter::filter();
        filter->setOwner(owner);
        filter->setFolder(F2MessageFolder::inboxTagForOwner(owner));
        const auto list = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
        stack_->setViewController(list, F2AppStackContextMaster, false);
        harness_->advance(0.5);
        made_.clear();
        // The shell shows the stack's toolbar; here its "Compose" item is sent its tap.
        const auto& items = list->stackItem()->toolbarItems();
        ASSERT_FALSE(items.empty());
        const auto compose = std::dynamic_pointer_cast<F2ActionItem>(items.front()->customView());
        ASSERT_TRUE(compose);
        ASSERT_EQ(compose->title(), "Compose");
        compose->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
        ASSERT_FALSE(recorder->segues.empty());
        perform(recorder->segues.back());
        ASSERT_EQ(made_.size(), 1u);
        EXPECT_EQ(made_[0].messageManager, manager);
        if (stack_->presentedViewController()) stack_->dismissViewController(false);
        harness_->advance(0.5);
    }
}

TEST_F(MailAppPadTest, ComposeFromASharedMailboxsReaderGoesOutFromIt) {
    const auto desk = KXAMessageManager::initWithUserIdentity(
        KXAMessageManagerIdentity::identityForMainUser(kDeskMailbox), owner_, nullptr);
    context_->setPrimarySmsgManager(desk);
    KXAModuleRegistry modules;
    registerMailModule(modules);
    const auto recorder = std::make_shared<SegueRecorder>();
    context_->setURLSeguePerformer(recorder);
    harness_->show(stack_);
    Json::Value event(Json::objectValue);
    event["subject"] = "Desk note";
    event["timestamp"] = Json::Int64(1700000000);
    const auto header = std::make_shared<F2MessageHeader>(event, F2MessageIndexPath("d1", "INBOX", kDeskMailbox));
    const auto reader = F2MessageDisplayController::initWithUserContext(
        context_, F2MessageContentDisplayControllerDataSource::initWithMessageService(service_, header));
    ASSERT_EQ(reader->messageManager(), desk);
    stack_->setViewController(reader, F2AppStackContextDetail, false);
    harness_->advance(0.5);
    ASSERT_TRUE(reader->composeItem());
    // The shell shows the stack's action items; here the reader's "Compose" is sent its tap.
    reader->composeItem()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    ASSERT_EQ(recorder->segues.size(), 1u);
    perform(recorder->segues.back());
    ASSERT_EQ(made_.size(), 1u);
    EXPECT_EQ(made_[0].messageManager, desk);
}

TEST_F(MailAppTest, WidgetRowsAreItsOwnTiles) { widgetRowsAreItsOwnTiles("mail-widget-home-phone"); }
TEST_F(MailAppPadTest, WidgetRowsAreItsOwnTiles) { widgetRowsAreItsOwnTiles("mail-widget-home-pad"); }

// The account's synced preferences, where the "MSGY" entry is switched on and its choices kept.
class MailServiceSettingsEntryTest : public MailAppTest {
protected:
    void SetUp() override {
        MailAppTest::SetUp();
        prefService_ = testgateway::PreferenceServices::install(*gateway_, services_);
        prefService_->addUser(kUser, kOwner);
        prefs_ = KXATarvoPrefManager::create(owner_, "user-uuid");
        prefs_->setupTarvoPref();
        ASSERT_TRUE(prefs_->isSetUp());
        service_->settings()->setPrefManager(prefs_);
    }
    void TearDown() override {
        if (service_ && service_->settings()) service_->settings()->setPrefManager({});
        prefs_.reset();
        MailAppTest::TearDown();
    }
    std::shared_ptr<testgateway::PreferenceServices> prefService_;
    std::shared_ptr<KXATarvoPrefManager> prefs_;
};

class EnabledStateProbe : public F2SettingsServiceItemDelegate {
public:
    void serviceItemDidChangeEnabledState(F2SettingsServiceItem&, bool enabled) override { told.push_back(enabled); }
    std::vector<bool> told;
};

// The "MSGY" entry comes and goes with "enable.msg.showMSGYSettings" as the server changes it,
// telling the settings list each time; a choice tapped in its table is stored in the preferences.
TEST_F(MailServiceSettingsEntryTest, TheEntryFollowsItsPreferenceAndItsTableStoresATappedChoice) {
    const auto item = F2MessageServiceSettingsItem::initWithUserContext(context_);
    const auto list = std::make_shared<EnabledStateProbe>();
    item->setDelegate(list);
    EXPECT_FALSE(item->enabled());
    for (const char* value : {"Y", "N"}) {
        SCOPED_TRACE(value);
        const bool on = std::string(value) == "Y";
        prefService_->setPreference(static_cast<std::int32_t>(kOwner), F2MessageServiceSettingsItem::kShowSettingsPrefName, false, "", value);
        EXPECT_TRUE(waitFor([&] { return item->enabled() == on; }));
        EXPECT_EQ(list->told.size(), on ? 1u : 2u);
        EXPECT_EQ(list->told.back(), on);
    }

    const auto screen = item->createSettingsViewController();
    ASSERT_TRUE(screen);
    harness_->show(platform::ui::NavigationController::create(screen));
    harness_->advance(0.5);
    harness_->savePng("mail-settings-msgy-phone");
    ASSERT_TRUE(harness_->find(platform::ui::input::ViewQuery::text("Device (tarvoq sync)")));
    harness_->tap("Device (tarvoq sync)");
    harness_->advance(0.5);
    EXPECT_EQ(service_->settings()->source(), 1);
}

class MailServiceSettingsEntryPadTest : public MailServiceSettingsEntryTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};
TEST_F(MailServiceSettingsEntryPadTest, TheEntryFollowsItsPreferenceAndItsTableStoresATappedChoice) {
    const auto item = F2MessageServiceSettingsItem::initWithUserContext(context_);
    const auto screen = item->createSettingsViewController();
    harness_->show(platform::ui::NavigationController::create(screen));
    harness_->advance(0.5);
    harness_->savePng("mail-settings-msgy-pad");
    harness_->tap("Server (tarvomsg search)");
    harness_->advance(0.5);
    EXPECT_EQ(service_->settings()->source(), 2);
}

TEST_F(MailAppTest, ASheetShowsTheReaderWithDone) { aSheetShowsTheReaderWithDone("mail-reader-sheet-phone"); }
TEST_F(MailAppPadTest, ASheetShowsTheReaderWithDone) { aSheetShowsTheReaderWithDone("mail-reader-sheet-pad"); }

// A link tapped in the reader's sheet on the pad closes the sheet first; its command's screen then
// opens on the stack, not hidden behind the sheet.
TEST_F(MailAppPadTest, ALinkInTheSheetClosesItBeforeItsCommandRuns) {
    KXAModuleRegistry modules;
    registerMailModule(modules);
    context_->commandSystem()->registerParser(F2MessageCommandParser::initWithUserContext(context_));
    harness_->show(stack_);
    const auto list = openInbox();
    ASSERT_TRUE(list);
    std::shared_ptr<F2MessageSelectionProtocol> selection;
    perform(F2MessageSegue::showMessageContentWithMessageHeader(list->list()->headerForIndex(0), list->list(),
                                                                F2MessageSegue::kShowInSheet, &selection));
    const auto dataSource = std::dynamic_pointer_cast<F2MessageDisplayControllerDataSource>(selection);
    ASSERT_TRUE(dataSource);
    const auto reader = std::dynamic_pointer_cast<F2MessageDisplayController>(dataSource->delegate());
    ASSERT_TRUE(reader);
    const auto page = std::dynamic_pointer_cast<F2MessageDisplayWebView>(reader->displayView());
    ASSERT_TRUE(page);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return page->webView()->html().find("Rates notes") != std::string::npos;
    }));
    ASSERT_TRUE(F2ViewControllerAppStack::isAppStackModal(reader));
    const auto url = platform::Url::parse("mailto:bob@stone.test");
    ASSERT_TRUE(url);
    page->shouldStartLoad(*page->webView(), *url, platform::ui::WebViewNavigationType::LinkClicked);
    harness_->advance(1);
    harness_->runUntil([] { return false; }, 0.05);
    EXPECT_FALSE(F2ViewControllerAppStack::isAppStackModal(reader)) << "the sheet closed";
    EXPECT_FALSE(reader->view()->window());
    ASSERT_EQ(made_.size(), 1u) << "the command ran";
    ASSERT_EQ(made_[0].recipients.size(), 1u);
    EXPECT_EQ(made_[0].recipients[0].email, "bob@stone.test");
    harness_->savePng("mail-reader-sheet-link-pad");
}

// The pad's detail side before any message is chosen: the placeholder reader, its text over the
// whole side.
TEST_F(MailAppPadTest, ThePlaceholderShowsItsTextOverTheDetailSide) {
    KXAModuleRegistry modules;
    registerMailModule(modules);
    harness_->show(stack_);
    perform(F2MessageSegue::showEmptyContentWithDisplayMessage("Select a message to read"));
    const auto placeholder = std::dynamic_pointer_cast<F2MessageDisplayController>(stack_->topViewControllerForContext(F2AppStackContextDetail));
    ASSERT_TRUE(placeholder);
    const auto text = harness_->find(platform::ui::input::ViewQuery::text("Select a message to read"));
    ASSERT_TRUE(text) << "the overlay shows";
    EXPECT_TRUE(text->isDescendantOf(placeholder->view().get()));
    harness_->savePng("mail-reader-placeholder-pad");
}

TEST_F(MailAppPadTest, ListsOpenTheirFirstMessageAndASheetOpensNoList) {
    EXPECT_FALSE(std::dynamic_pointer_cast<F2AppStackControllerPhone>(stack_)) << "the pad's stack is the split one";
    // The target the list a segue pushed holds until its first messages arrive.
    const auto targetOfListOpenedBy = [&](const std::shared_ptr<F2Segue>& segue) -> std::string {
        segue->setUserContext(context_);
        segue->setAppStack(stack_);
        segue->doPerform();
        const auto list = topList();
        const auto target = list ? list->segueTarget() : nullptr;
        harness_->advance(0.5);
        return target ? target->description() : "none";
    };
    EXPECT_EQ(targetOfListOpenedBy(F2MessageSegue::launchMessage()), "F2MessageSegueTarget[firstUnread]");
    stack_->setHasInitialized(true);
    EXPECT_EQ(targetOfListOpenedBy(F2MessageSegue::search("rates")), "F2MessageSegueTarget[firstUnread]");
    EXPECT_EQ(targetOfListOpenedBy(commandSegue("MSG4")), "F2MessageSegueTarget[firstUnread]");
    EXPECT_EQ(targetOfListOpenedBy(commandSegue("DRAF")), "none") << "the drafts open none";
    stack_->popToRootViewControllerAnimated(false, F2AppStackContextMaster);

    KXAModuleRegistry modules;
    registerMailModule(modules);  // the reader's place in the mail app's segues
    harness_->show(stack_);
    const auto list = openInbox();
    ASSERT_TRUE(list);
    const auto masters = stack_->viewControllersForContext(F2AppStackContextMaster).size();
    std::shared_ptr<F2MessageSelectionProtocol> selection;
    const auto sheet = F2MessageSegue::showMessageContentWithMessageHeader(list->list()->headerForIndex(0), list->list(),
                                                                          F2MessageSegue::kShowInSheet, &selection);
    EXPECT_FALSE(sheet->requiresDefaultApp());
    perform(sheet);
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->messageHeader()->indexPath(), list->list()->headerForIndex(0)->indexPath());
    EXPECT_EQ(stack_->viewControllersForContext(F2AppStackContextMaster).size(), masters);
}

// On the pad a tapped message opens in the reader on the detail side, beside the list that keeps
// its column, with the reader's Compose item and its recipients by name; the list marks the row,
// another row moves the reader and a tap on the marked row leaves both as they are. On the phone
// the reader comes over the list.
TEST_F(MailAppPadTest, ATappedMessageOpensInTheDetailBesideTheList) {
    KXAModuleRegistry modules;
    registerMailModule(modules);
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->show(stack_);
    const auto list = openInbox();
    ASSERT_TRUE(list);
    const auto reader = [&] {
        return std::dynamic_pointer_cast<F2MessageDisplayController>(stack_->topViewControllerForContext(F2AppStackContextDetail));
    };
    const auto masters = stack_->viewControllersForContext(F2AppStackContextMaster);
    const auto shows = [&](const std::string& subject, const std::shared_ptr<F2MessageDisplayController>& screen) {
        return screen && screen->messageHeader() && screen->messageHeader()->subject() == subject &&
               harness_->find(platform::ui::input::ViewQuery::text("Alice Example"));
    };
    harness_->tap("Rates 1");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return shows("Rates 1", reader());
    })) << "the reader opens on the detail side";
    const auto opened = reader();
    EXPECT_EQ(stack_->viewControllersForContext(F2AppStackContextMaster), masters) << "the list keeps its column";
    EXPECT_TRUE(opened->displayComposeButton());
    ASSERT_TRUE(opened->stackItem() && opened->stackItem()->rightActionItems());
    const auto& items = *opened->stackItem()->rightActionItems();
    EXPECT_NE(std::find(items.begin(), items.end(), opened->composeItem()), items.end()) << "the action bar offers Compose";
    const auto selectedRow = [&] {
        const auto selected = list->tableView()->indexPathForSelectedRow();
        return selected ? list->list()->headerForIndex(selected->row()) : nullptr;
    };
    ASSERT_TRUE(selectedRow());
    EXPECT_EQ(selectedRow()->subject(), "Rates 1");
    harness_->savePng("mail-reader-beside-list-pad-landscape");

    // A confirmation of the pickers shows over the master pane beside the reader, where they live.
    const auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack_);
    ASSERT_TRUE(split && split->masterVisible());
    opened->messageDidMoveToFolders({"Clients"});
    const auto notice = harness_->find(platform::ui::input::ViewQuery::text("Message has been moved to 'Clients'"));
    ASSERT_TRUE(notice);
    bool overMaster = false;
    for (auto v = notice->superview(); v && !overMaster; v = v->superview()) overMaster = v == split->masterNavigationController()->view();
    EXPECT_TRUE(overMaster);
    harness_->advance(3);

    harness_->tap("Rates 2");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return shows("Rates 2", opened);
    })) << "the reader follows the list";
    harness_->tap("Rates 2");
    harness_->advance(0.5);
    EXPECT_EQ(reader(), opened);
    EXPECT_EQ(stack_->viewControllersForContext(F2AppStackContextMaster), masters);
    ASSERT_TRUE(selectedRow());
    EXPECT_EQ(selectedRow()->subject(), "Rates 2");
    harness_->rotate(platform::DeviceOrientation::Portrait);
    harness_->savePng("mail-reader-beside-list-pad-portrait");
}

TEST_F(MailAppTest, ATappedMessageOpensInTheReaderOverTheList) {
    KXAModuleRegistry modules;
    registerMailModule(modules);
    harness_->show(stack_);
    const auto list = openInbox();
    ASSERT_TRUE(list);
    harness_->tap("Rates 1");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        const auto reader = std::dynamic_pointer_cast<F2MessageDisplayController>(stack_->topViewControllerForContext(F2AppStackContextMaster));
        return reader && harness_->find(platform::ui::input::ViewQuery::text("Alice Example"));
    }));
    harness_->savePng("mail-reader-phone");
}

}  // namespace

namespace {

// The user's root view as far as the mail app needs it: segues the screens hand to the user context
// run on the mail stack.
class MailStackPerformer : public F2SeguePerformer {
public:
    explicit MailStackPerformer(std::weak_ptr<F2AppStackController> stack) : stack_(std::move(stack)) {}
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override {
        if (const auto stack = stack_.lock()) stack->performSegue(segue, animated);
    }
    void dismissAnyVisibleModalScreensAnimated(bool, std::function<void()> completion) override {
        if (completion) completion();
    }

private:
    std::weak_ptr<F2AppStackController> stack_;
};

// A folder row opens its list over the very folder list it was tapped on: Back comes to that
// screen, not to a new one. The edit toolbar leaves with the screen when another comes over it in
// edit mode, and comes back with it (on the pad over the master pane's toolbar).
TEST_F(MailAppTest, AFolderRowOpensItsListOverTheFolderListItWasTappedOn) {
    KXAModuleRegistry modules;
    registerMailModule(modules);
    const auto performer = std::make_shared<MailStackPerformer>(stack_);
    context_->setURLSeguePerformer(performer);
    harness_->show(stack_);
    ASSERT_TRUE(openInbox());
    harness_->tap("MSG");  // Back
    harness_->advance(1);
    const auto folders = topFolders();
    ASSERT_TRUE(folders);
    ASSERT_TRUE(shows("Sent"));
    harness_->tap("Sent");
    harness_->advance(1);
    const auto sent = topList();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->list()->filter()->folder()->folderId(), "OUTBOX");
    EXPECT_EQ(*sent->list()->filter()->folderFilter(), folders->list()->filter());
    const auto screens = stack_->viewControllersForContext(F2AppStackContextMaster);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[1], folders);
    harness_->tap("MSG");
    harness_->advance(1);
    EXPECT_EQ(topFolders(), folders);

    editToolbarLeavesWithItsScreen(folders, "phone");
}

// With the folder list on top, a list segue (a typed command, a search) opens its list over that
// very screen, which keeps its rows and state; a message to find brings a fresh folder list that
// looks for it.
TEST_F(MailAppTest, ListSeguesKeepTheFolderListOnTopAndAMessageToFindBringsAFreshOne) {
    harness_->show(stack_);
    ASSERT_TRUE(openInbox());
    harness_->tap("MSG");  // Back
    harness_->advance(1);
    const auto folders = topFolders();
    ASSERT_TRUE(folders);
    for (const char* command : {"MSG4", "DRAF", "MSGS rates"}) {
        SCOPED_TRACE(command);
        perform(commandSegue(command));
        const auto screens = stack_->viewControllersForContext(F2AppStackContextMaster);
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_TRUE(topList());
        EXPECT_EQ(screens[1], folders) << "the folder list shown is kept";
        stack_->popViewControllerAnimated(false, F2AppStackContextMaster);
        harness_->advance(0.5);
        ASSERT_EQ(topFolders(), folders);
    }
    perform(commandSegue("MSG1 /ID m1"));
    const auto screens = stack_->viewControllersForContext(F2AppStackContextMaster);
    ASSERT_GE(screens.size(), 2u);
    const auto fresh = std::dynamic_pointer_cast<F2MessageFolderList2ViewController>(screens[1]);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, folders);
}

TEST_F(MailAppPadTest, TheEditToolbarLeavesWithItsScreen) {
    const auto performer = std::make_shared<MailStackPerformer>(stack_);
    context_->setURLSeguePerformer(performer);
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->show(stack_);
    perform(commandSegue("MSG"));
    stack_->popViewControllerAnimated(false, F2AppStackContextMaster);
    harness_->advance(1);
    const auto folders = topFolders();
    ASSERT_TRUE(folders);
    editToolbarLeavesWithItsScreen(folders, "pad");
}

// A message asked for by a command opens in its folder's list once its folder list has found it:
// the list comes without animation, over that folder list.
TEST_F(MailAppTest, ATargetMessagesListComesWithoutAnimation) {
    KXAModuleRegistry modules;
    registerMailModule(modules);
    const auto performer = std::make_shared<MailStackPerformer>(stack_);
    context_->setURLSeguePerformer(performer);
    harness_->show(stack_);
    harness_->advance(0.5);
    const auto navigation = std::dynamic_pointer_cast<F2AppStackControllerPhone>(stack_)->navigationController();
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    const auto drill = commandSegue("MSG1 /ID m1");
    ASSERT_TRUE(drill);
    drill->setUserContext(context_);
    drill->setAppStack(stack_);
    drill->doPerform();
    const auto folders = topFolders();
    ASSERT_TRUE(folders && folders->segueTarget());
    bool slid = false;
    const bool opened = harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        if (!topList()) return false;
        slid = navigation->isTransitionInProgress();
        return true;
    });
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(slid) << "opened without animation";
    const auto list = topList();
    EXPECT_EQ(list->list()->filter()->folder()->folderId(), "00000001");
    EXPECT_EQ(*list->list()->filter()->folderFilter(), folders->list()->filter());
    EXPECT_EQ(stack_->viewControllersForContext(F2AppStackContextMaster)[1], folders);
}

}  // namespace
