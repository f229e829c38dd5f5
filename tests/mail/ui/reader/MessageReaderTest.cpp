#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <fstream>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../MailScreenTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ReferenceLibrary.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "platform/ui/Screen.h"
#include "testing/harness/Finger.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "platform/ui/TableView.h"
#include "src/mail/ui/reader/F2LinkButton.h"
#include "src/shell/bars/F2BarButtonItemNavigatorOS7.h"
#include "src/mail/ui/reader/F2MenuItemUIWebView.h"
#include "src/uihelpers/kxuilib/KXLoadingIndicator.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/API/F2MessageComposeObserver.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageContent.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/ui/KXAMailModule.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/ui/reader/F2MessageContentDisplayControllerDataSource.h"
#include "src/mail/ui/reader/F2MessageDisplayController.h"
#include "src/home/hints/F2EducationPopoverContextStack.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"
#include "src/mail/ui/reader/F2MessageDisplayView.h"
#include "src/mail/ui/reader/F2MessageDisplayWebView.h"
#include "src/mail/ui/reader/F2MessageDisplayWebViewV2.h"
#include "src/mail/ui/reader/F2MessageFileAttachmentView.h"
#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"
#include "src/mail/ui/reader/F2MessageTemplatePageHandler.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"
#include "platform/app/Application.h"
#include "platform/foundation/DeviceHome.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/Interfaces/F2ChatInterface.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "testing/gateway/MailSettingsServices.h"
#include "tests/mail/ui/reader/FakeUploadDocument.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/mail/ui/lists/F2MessageTagControllerPhone.h"
#include "platform/ui/ImageView.h"
#include "platform/foundation/Bundle.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/mail/ui/app/F2MessageApp.h"
#include "src/mail/ui/app/F2MessageCommandParser.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/uihelpers/PhoneNumber/F2RingCallApp.h"
#include "platform/ui/AlertView.h"
#include "src/mail/ui/reader/F2MessageReaderSettings.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/shell/F2App/F2AppRegistry.h"

namespace {

std::string write(const Json::Value& value) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, value);
}

// The links of a label's text: (text of the run, its link value).
std::vector<std::pair<std::string, std::string>> links(const platform::ui::AttributedString& s) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& run : s.runs)
        if (!run.attributes.link.empty()) out.emplace_back(platform::text::substring(s.text, run.range), run.attributes.link);
    return out;
}

class DataSourceEar : public F2MessageDisplayControllerDelegate {
public:
    void listDidUpdate() override { events.push_back("list"); }
    void selectedMessageDidChange() override { events.push_back("selected"); }
    void didReceiveMessageContent(const std::shared_ptr<KXAMessageContent>& content) override { contents.push_back(content); }
    void didReceiveMessageContentError(const platform::Error&) override { events.push_back("error"); }
    std::vector<std::string> events;
    std::vector<std::shared_ptr<KXAMessageContent>> contents;
};

// The demo inbox of the reader: six messages from Bob, newest first, and one sent message.
class MessageReaderTest : public mail_test::MailScreenTest {
protected:
    static constexpr int kMessages = 6;
    std::string longBody;

    void SetUp() override {
        MailScreenTest::SetUp();
        mail_->addTag(kOwner, "T100", R"({"name":"Clients","visible":true,"order":1,"category":0})");
        mail_->addTag(kOwner, "K1", R"({"name":"Urgent","visible":true,"order":1,"category":1})");
        const auto now = static_cast<std::int64_t>(std::time(nullptr));
        for (int i = 0; i < kMessages; ++i) {
            Json::Value event(Json::objectValue);
            event["subject"] = i == 0 ? "Rates outlook" : "Note " + std::to_string(i);
            event["timestamp"] = Json::Int64(now - 600 * (i + 1));
            event["flags"] = Json::Value(Json::arrayValue);
            if (i != 0) event["flags"].append("READ");
            event["tags"] = Json::Value(Json::arrayValue);
            event["tags"].append("00000001");
            if (i == 0) {
                event["tags"].append("T100");
                event["tags"].append("K1");
            }
            event["personageUuid"] = static_cast<int>(kColleague);
            event["personageFirstName"] = "Bob";
            event["personageLastName"] = "Stone";
            services_->putItem(kOwner, "MSG_INBOX", "r" + std::to_string(kMessages - i), write(event));
        }
        longBody.clear();
        while (platform::text::utf16Length(longBody) < 3000) longBody += "The long style keeps lines as they were written. ";
        // r6: the short style, an address broken over lines, a braced command and a mail address.
        mail_->addMessageContent(kOwner, "r6", write(content({"SHORT_STYLE"},
            "Morning, see http://rates.example.com/outl\nook/2019 for the curve. {ABC US Equity <GO>}\nWrite to bob@stone.test.",
            {{5001, "TO"}})));
        mail_->addMessageContent(kOwner, "r5", write(content({"LONG_STYLE"}, longBody, {{static_cast<int>(kOwner), "TO"}, {5002, "CC"}})));
        mail_->addMessageContent(kOwner, "r4", write(content({"NO_FORWARD"}, "Not to be passed on.", {{static_cast<int>(kOwner), "TO"}})));
        for (int i = 1; i <= 3; ++i) mail_->addMessageContent(kOwner, "r" + std::to_string(i), write(content({}, "Body " + std::to_string(i), {})));
        startOwner();
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("fullNameKey", platform::Value(std::string("Alice Example")));
        defaults.set("uuidKey", platform::Value(static_cast<std::int64_t>(kOwner)));
        registerMailModule(registry_);
        service_ = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
        ASSERT_TRUE(service_);
        context_ = F2UserContext::create({.tarvoManager = owner_, .messageService = service_});
        context_->setMessageManager(
            KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr));
        const auto account = service_->findOrCreateAccountForOwner(kOwner);
        ASSERT_TRUE(waitFor([&] { return account->mailbox("INBOX")->countTotalMessages() >= kMessages; }));
    }
    void TearDown() override {
        F2MessageListHooks::shared().readerComposeController = {};
        F2MessageListHooks::shared().readerSegue = {};
        navigation_.reset();
        context_.reset();
        service_.reset();
        F2MessageListFactories::setShared(nullptr);
        MailScreenTest::TearDown();
    }

    static Json::Value content(const std::vector<std::string>& flags, const std::string& text,
                               const std::vector<std::pair<int, std::string>>& recipients) {
        Json::Value item(Json::objectValue);
        item["flags"] = Json::Value(Json::arrayValue);
        for (const auto& f : flags) item["flags"].append(f);
        item["textPages"] = Json::Value(Json::arrayValue);
        item["textPages"].append(text);
        item["recipients"] = Json::Value(Json::arrayValue);
        for (const auto& [uuid, kind] : recipients) {
            Json::Value r(Json::objectValue);
            r["uuid"] = uuid;
            r["firstName"] = uuid == static_cast<int>(kOwner) ? "Alice" : "Colleague";
            r["lastName"] = std::to_string(uuid);
            r["flags"].append(kind);
            item["recipients"].append(r);
        }
        return item;
    }
    void settle(double seconds = 0.3) {
        for (int i = 0; i < 5; ++i) {
            harness_->runUntil([] { return false; }, 0.05);
            harness_->advance(seconds / 5);
        }
    }
    std::shared_ptr<F2MessageHeaderListViewController> openInbox() {
        auto filter = F2MessageFilter::filter();
        filter->setOwner(kOwner);
        filter->setFolder(service_->findOrCreateAccountForOwner(kOwner)->mailboxes.front());
        auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
        navigation_ = platform::ui::NavigationController::create(screen);
        harness_->show(navigation_);
        EXPECT_TRUE(harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return screen->list()->windowLength() >= static_cast<std::size_t>(kMessages);
        }));
        return screen;
    }
    std::shared_ptr<F2MessageDisplayController> reader() const {
        return std::dynamic_pointer_cast<F2MessageDisplayController>(navigation_ ? navigation_->topViewController() : nullptr);
    }
    // Stores `message` (a waiting outbox message's JSON) in the unsent mailbox, shows that mailbox's
    // list, taps its one row and gives the reader's header once `ready` holds of it (null if never).
    std::shared_ptr<F2MessageDisplayHeaderView> openWaitingMessage(
        const std::string& message, const std::function<bool(const F2MessageDisplayHeaderView&)>& ready) {
        const auto unsent = service_->mailboxForPath({"LOCAL_UNSENT", kOwner});
        Json::Value json;
        if (!unsent || !MSG::JsonRead::parse(message, json)) return nullptr;
        unsent->addOrUpdateLocalMessages({std::make_shared<const F2DraftMessage>(json, F2MessageIndexPath("79", "LOCAL_UNSENT", kOwner))});
        auto filter = F2MessageFilter::filter();
        filter->setOwner(kOwner);
        filter->setFolder(unsent->folder());
        auto list = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
        navigation_ = platform::ui::NavigationController::create(list);
        harness_->show(navigation_);
        if (!harness_->advanceUntil([&] {
                harness_->runUntil([] { return false; }, 0.01);
                return list->tableView()->numberOfRows(list->messageSection()) == 1;
            }))
            return nullptr;
        list->tableView()->tapRow(platform::ui::IndexPath::forRow(0, 0));
        std::shared_ptr<F2MessageDisplayHeaderView> header;
        if (!harness_->advanceUntil([&] {
                harness_->runUntil([] { return false; }, 0.01);
                const auto screen = reader();
                header = screen ? screen->displayView()->headerView() : nullptr;
                return header && ready(*header);
            }))
            return nullptr;
        return header;
    }
    std::shared_ptr<F2MessageDisplayView> body(const F2MessageDisplayController& screen) const {
        return std::dynamic_pointer_cast<F2MessageDisplayView>(screen.displayView());
    }
    std::string bodyText(const F2MessageDisplayController& screen) const {
        const auto view = body(screen);
        const auto text = view ? view->bodyLabel()->attributedString() : std::nullopt;
        return text ? text->text : std::string();
    }
    // The list opened and "Rates outlook" shown in the reader, its body in place; null when not.
    std::shared_ptr<F2MessageDisplayController> openRatesOutlook() {
        openInbox();
        settle();
        harness_->tap("Rates outlook");
        settle();
        auto screen = reader();
        if (!screen || !waitForBody(*screen, [](const std::string& t) { return t.rfind("Morning", 0) == 0; })) return nullptr;
        return screen;
    }
    bool waitForBody(const F2MessageDisplayController& screen, const std::function<bool(const std::string&)>& pred) {
        return harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return pred(bodyText(screen));
        });
    }

    // The reader's up or down arrow, tapped in its bar (a disabled one takes no tap).
    void tapArrow(const F2MessageDisplayController& screen, bool down) {
        const auto item = std::dynamic_pointer_cast<F2BarButtonItemNavigatorOS7>(screen.navigator());
        ASSERT_TRUE(item);
        harness_->tap(down ? item->downButton() : item->upButton());
    }

    KXAModuleRegistry registry_;
    std::shared_ptr<F2MessageService> service_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

// A tapped row opens the reader: header, body with its links, toolbar; the arrows walk the list,
// a long body completes after half a second.
TEST_F(MessageReaderTest, ATappedRowOpensTheMessageAndTheArrowsWalkTheList) {
    auto list = openInbox();
    ASSERT_TRUE(list);
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("Morning", 0) == 0; })) << bodyText(*screen);
    const auto header = screen->displayView()->headerView();
    EXPECT_EQ(header->subjectLabel()->text(), "Rates outlook");
    EXPECT_EQ(header->variant(), 0u);                       // a sender, a star
    EXPECT_EQ(header->tagsLabel()->text(), "Urgent, Clients");  // categories first
    ASSERT_EQ(header->toButtons().size(), 1u);
    EXPECT_TRUE(header->expandContractButton()->isHidden());  // one recipient
    const auto marked = links(*body(*screen)->bodyLabel()->attributedString());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"http://rates.example.com/outl\nook/2019", "http://rates.example.com/outlook/2019"},
        {"stone.test", "MSGE bob@stone.test"},
    };
    ASSERT_GE(marked.size(), 2u);
    EXPECT_EQ(marked.front(), expected.front());
    EXPECT_EQ(marked.back().second, "MSGE bob@stone.test");
    EXPECT_FALSE(screen->loadingIndicator()->animating());
    // Phone toolbar: trash, forward, reply, more; an unread message is marked read.
    EXPECT_EQ(screen->createToolbarItems().size(), 4u);
    EXPECT_EQ(screen->replyItem()->title(), "Reply");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return !mail_->bodies("markRead").empty();
    }));
    EXPECT_NE(mail_->bodies("markRead").front().find("r6"), std::string::npos) << mail_->bodies("markRead").front();
    harness_->savePng("mail_reader_short_phone");

    // Down: the long style, first 2000 characters at once, the whole half a second later.
    auto selection = std::dynamic_pointer_cast<F2MessageContentDisplayControllerDataSource>(screen->dataSource());
    ASSERT_TRUE(selection);
    EXPECT_FALSE(selection->hasPreviousMessage());
    EXPECT_TRUE(selection->hasNextMessage());
    tapArrow(*screen, true);
    ASSERT_TRUE(harness_->runUntil([&] {
        const auto t = bodyText(*screen);
        return platform::text::utf16Length(t) == F2MessageDisplayView::kSynchronousCharacters;
    }, 10));
    EXPECT_EQ(screen->displayView()->headerView()->subjectLabel()->text(), "Note 1");
    harness_->savePng("mail_reader_long_before_phone");
    ASSERT_TRUE(waitForBody(*screen, [&](const std::string& t) { return t == longBody; }));
    harness_->savePng("mail_reader_long_after_phone");
    EXPECT_TRUE(selection->hasPreviousMessage());
    tapArrow(*screen, false);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("Morning", 0) == 0; }));

    // A row past the window selects nothing: no arrow is offered that would do nothing.
    selection->setIndexForSelectedMessage(list->list()->windowLength());
    settle();
    EXPECT_FALSE(body(*screen)->noMessageLabel()->isHidden());
    const auto arrows = std::dynamic_pointer_cast<F2BarButtonItemNavigatorOS7>(screen->navigator());
    ASSERT_TRUE(arrows);
    EXPECT_FALSE(arrows->upButton()->isEnabled());
    EXPECT_FALSE(arrows->downButton()->isEnabled());
}

// While the reader is on screen it is the hints' context; going back to the list leaves it.
TEST_F(MessageReaderTest, TheReaderIsTheHintsContextWhileOnScreen) {
    const auto hints = F2EducationPopoverManager::create(nullptr);
    context_ = F2UserContext::create({.tarvoManager = owner_, .educationPopoverManager = hints, .messageService = service_});
    context_->setMessageManager(
        KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr));
    ASSERT_TRUE(openRatesOutlook());
    EXPECT_EQ(contextStackPath(hints->contextStack()), "/MessageView");
    harness_->tap(testing_support::ViewQuery::id("BackButton"));
    settle();
    ASSERT_FALSE(reader());
    EXPECT_EQ(contextStackPath(hints->contextStack()), "");
}

// A change of the body kind while a message is shown: the new body view shows the same message
// without asking the server again; the kind already in force changes nothing.
TEST_F(MessageReaderTest, SwitchingTheBodyKindKeepsTheMessage) {
    openInbox();
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("Morning", 0) == 0; }));
    const auto requests = screen->contentRequests();
    const auto plain = screen->displayView();
    screen->changeContentDisplayMode(false);  // in force already
    EXPECT_EQ(screen->displayView(), plain);
    screen->changeContentDisplayMode(true);
    auto rich = std::dynamic_pointer_cast<F2MessageDisplayWebViewV2>(screen->displayView());
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->headerView()->subjectLabel()->text(), "Rates outlook");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return rich->pageHandler()->bodyHtml().find("Morning") != std::string::npos;
    }));
    // The short style's broken address is joined for the page.
    EXPECT_NE(rich->pageHandler()->bodyHtml().find("http://rates.example.com/outlook/2019"), std::string::npos);
    EXPECT_EQ(screen->contentRequests(), requests);
    screen->changeContentDisplayMode(false);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2MessageDisplayView>(screen->displayView()));
}

// Reply, reply all and forward hand compose the subject, the recipients and the quoted content.
TEST_F(MessageReaderTest, AnswersGoToComposeWithSubjectAndRecipients) {
    std::vector<F2MessageListHooks::ReaderComposeRequest> asked;
    F2MessageListHooks::shared().readerComposeController = [&](const F2MessageListHooks::Screen&,
                                                               const F2MessageListHooks::ReaderComposeRequest& request) {
        asked.push_back(request);
        return nullptr;
    };
    auto list = openInbox();
    settle();
    harness_->tap("Note 1");  // r5: to the owner and a colleague
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [&](const std::string& t) { return !t.empty(); }));
    EXPECT_TRUE(screen->replyAllAllowed());
    screen->replyButtonTapped(nullptr);  // two choices: a menu (shown from nothing: not at all)
    EXPECT_TRUE(asked.empty());
    screen->forwardButtonTapped(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].subject, "Fwd: Note 1");
    EXPECT_TRUE(asked[0].originalContent);
    EXPECT_FALSE(asked[0].recipients);

    // r4 may not be forwarded: a reply goes to the sender alone, without the content.
    screen->navigatorDidPressDown(nullptr);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t == "Not to be passed on."; }));
    EXPECT_FALSE(screen->forwardItem()->isEnabled());
    screen->replyButtonTapped(nullptr);  // only "Reply": at once
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].subject, "Re: Note 2");
    EXPECT_FALSE(asked[1].originalContent);
    EXPECT_FALSE(asked[1].attachments);
    ASSERT_TRUE(asked[1].recipients);
    ASSERT_EQ(asked[1].recipients->size(), 1u);
    EXPECT_EQ(asked[1].recipients->front().uuid.value, kColleague);
}

// On the phone's app stack the answer's compose screen, which comes in its own navigation
// controller, is presented by the stack as it is: shown, with one bar.
TEST_F(MessageReaderTest, AnswersPresentTheComposeScreenOnThePhonesAppStack) {
    std::shared_ptr<platform::ui::NavigationController> compose;
    F2MessageListHooks::shared().readerComposeController = [&](const F2MessageListHooks::Screen&,
                                                               const F2MessageListHooks::ReaderComposeRequest&) {
        compose = platform::ui::NavigationController::create(platform::ui::ViewController::create());
        return compose;
    };
    auto list = openInbox();
    settle();
    const auto header = list->list()->headerForIndex(1);
    ASSERT_TRUE(header);
    auto dataSource = F2MessageContentDisplayControllerDataSource::initWithMessageService(service_, header);
    auto screen = F2MessageDisplayController::initWithUserContext(context_, dataSource);
    auto stack = F2AppStackControllerPhone::create(nullptr, context_);
    stack->setViewController(screen, false);
    harness_->show(stack);
    ASSERT_TRUE(waitForBody(*screen, [&](const std::string& t) { return !t.empty(); }));
    screen->forwardButtonTapped(nullptr);
    settle();
    ASSERT_TRUE(compose);
    EXPECT_EQ(stack->presentedViewController(), compose) << "presented, and not wrapped a second time";
}

// Sent mail: read fresh from the server, no sender or star; "Resend" composes the message again as
// it was; a retraction from the more menu reaches the unread colleague only and the result says
// so, also after "Dismiss" and a "Refresh" while it is under way.
TEST_F(MessageReaderTest, SentMailResendsAndRetractsTheUnreadOnly) {
    std::vector<F2MessageListHooks::ReaderComposeRequest> composed;
    F2MessageListHooks::shared().readerComposeController = [&](const F2MessageListHooks::Screen&,
                                                               const F2MessageListHooks::ReaderComposeRequest& request) {
        composed.push_back(request);
        return nullptr;
    };
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    services_->putItem(kOwner, "MSG_OUTBOX", "o1",
                       R"({"subject":"Please confirm","timestamp":)" + std::to_string(now) + R"(,"flags":[],"tags":[],"personageUuid":1010})",
                       {}, true);
    Json::Value item = content({"SHORT_STYLE"}, "Please confirm the figures by noon.", {});
    const auto add = [&](int uuid, const char* kind, const char* state, const char* email) {
        Json::Value r(Json::objectValue);
        if (uuid) r["uuid"] = uuid;
        r["firstName"] = "P" + std::to_string(uuid);
        if (email) r["email"] = email;
        r["flags"].append(kind);
        if (state) r["flags"].append(state);
        item["recipients"].append(r);
    };
    add(1010, "TO", "READ", nullptr);
    add(5001, "TO", "REPLIED", nullptr);
    add(5002, "CC", nullptr, nullptr);
    add(0, "CC", nullptr, "carol@outside.example");
    mail_->addMessageContent(kOwner, "o1", write(item));
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(service_->findOrCreateAccountForOwner(kOwner)->mailboxes.at(1));
    auto list = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
    navigation_ = platform::ui::NavigationController::create(list);
    harness_->show(navigation_);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return list->list()->windowLength() >= 1;
    }));
    settle();
    harness_->tap("Please confirm");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("Please confirm", 0) == 0; }));
    EXPECT_EQ(screen->displayView()->headerView()->variant(), 1u);
    EXPECT_EQ(screen->replyItem()->title(), "Resend");
    EXPECT_TRUE(screen->resendAllowed());
    EXPECT_TRUE(screen->canRetract());
    // A sent message's content is read from the server each time, though the device holds it, so
    // that its recipients' states are current.
    const auto asked = mail_->bodies("fetchMessageContent").size();
    screen->requestMessageContent();
    EXPECT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return mail_->bodies("fetchMessageContent").size() > asked;
    }, 3));
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("Please confirm", 0) == 0; }));
    // The phone's reply item offers "Resend" alone: at once, the subject as it was, every
    // recipient, the content and its attachments.
    screen->replyItem()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(composed[0].subject, "Please confirm");
    ASSERT_TRUE(composed[0].recipients);
    EXPECT_EQ(composed[0].recipients->size(), 4u);
    EXPECT_TRUE(composed[0].originalContent);
    EXPECT_TRUE(composed[0].attachments);
    EXPECT_FALSE(composed[0].omitSenderDetails);

    const auto menu = [&](const std::string& choice) {
        screen->moreButtonPressed(nullptr);
        harness_->pump();
        harness_->tap(choice);
    };
    menu("Retract");
    EXPECT_TRUE(screen->waitingRetraction());
    harness_->tapAlertButton("Dismiss");
    menu("Refresh");  // drops the held content before the retraction's update comes
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return !screen->waitingRetraction();
    }));
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Retracted from 1 user\nNot retracted from 3 users")));
    harness_->tapAlertButton("OK");
    settle();
}

// The sender's greeting comes from the greeting service and shows green above the body; a late
// reply for another person is dropped; the user's own greeting comes from the settings hook.
TEST_F(MessageReaderTest, TheSendersGreetingAboveTheBody) {
    auto settings = testgateway::MailSettingsServices::install(*gateway_);
    settings->addMember("bob", static_cast<std::int32_t>(kColleague), "bob@example.test", "Bob Stone");
    settings->setGreeting("bob", "Bob Stone, rates desk. {NSN 1 <GO>}");
    openInbox();
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->message9() == "Bob Stone, rates desk. {NSN 1 <GO>}";
    })) << screen->message9();
    const auto view = body(*screen);
    ASSERT_TRUE(view && view->msg9Label()->attributedString());
    EXPECT_EQ(view->msg9Label()->attributedString()->text, screen->message9());
    screen->setMessage9ForUUID(std::string("Someone else"), 9999);
    EXPECT_EQ(screen->message9(), "Bob Stone, rates desk. {NSN 1 <GO>}");
    harness_->savePng("mail_reader_greeting_phone");
    // The mail settings report a changed greeting: the shown sender's is asked for again, past
    // the cache.
    settings->setGreeting("bob", "Bob Stone, on leave until Monday.");
    screen->messageMSG9DidUpdate();
    EXPECT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->message9() == "Bob Stone, on leave until Monday.";
    })) << screen->message9();
}

// Under the rich body, the next message from the same sender shows the same greeting again: the
// page's greeting goes with each new request, so the reply, though unchanged, is shown anew.
TEST_F(MessageReaderTest, TheRichBodyShowsTheSameSendersGreetingOnTheNextMessage) {
    auto settings = testgateway::MailSettingsServices::install(*gateway_);
    settings->addMember("bob", static_cast<std::int32_t>(kColleague), "bob@example.test", "Bob Stone");
    settings->setGreeting("bob", "Bob Stone, rates desk.");
    openInbox();
    settle();
    harness_->tap("Note 3");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    screen->changeContentDisplayMode(true);
    const auto rich = std::dynamic_pointer_cast<F2MessageDisplayWebViewV2>(screen->displayView());
    ASSERT_TRUE(rich);
    const auto shows = [&](const std::string& subject) {
        return harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            const auto& html = rich->webView()->html();
            return rich->headerView()->subjectLabel()->text() == subject && html.find("rates desk") != std::string::npos &&
                   html.find("Body") != std::string::npos;
        });
    };
    ASSERT_TRUE(shows("Note 3")) << rich->webView()->html();
    tapArrow(*screen, true);
    EXPECT_TRUE(shows("Note 4")) << rich->webView()->html();
    harness_->savePng("mail_reader_rich_greeting_phone");
}

// A sender known by user id alone still offers the list of the sender's messages in the more menu.
TEST_F(MessageReaderTest, TheMoreMenuOffersTheSendersMessagesForASenderWithoutAName) {
    Json::Value event(Json::objectValue);
    event["subject"] = "Unnamed";
    event["timestamp"] = Json::Int64(static_cast<std::int64_t>(std::time(nullptr)));
    event["flags"].append("READ");
    event["tags"].append("00000001");
    event["personageUuid"] = 5003;
    services_->putItem(kOwner, "MSG_INBOX", "r9", write(event), {}, true);
    mail_->addMessageContent(kOwner, "r9", write(content({}, "Who sent this?", {})));
    auto list = openInbox();
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return harness_->find(testing_support::ViewQuery::text("Unnamed")) != nullptr;
    }));
    harness_->tap("Unnamed");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t == "Who sent this?"; }));
    screen->moreButtonPressed(nullptr);
    harness_->pump();
    const auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    std::vector<std::string> titles;
    for (const auto& entry : sheet->buttons()) titles.push_back(entry->button()->title(platform::ui::ControlState::Normal).value_or(""));
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Messages from sender"), titles.end());
    harness_->tap("Cancel");
}

// For the firm's own people, mail from outside offers "Report Suspicious and Delete" first on the
// phone; it asks before it deletes with the report. Mail from a colleague offers "Delete" alone.
TEST_F(MessageReaderTest, TheDeleteMenuReportsMailFromOutside) {
    platform::UserDefaults::standard().set("firmIdKey", platform::Value(static_cast<std::int64_t>(9001)));
    struct FirmReset {
        ~FirmReset() { platform::UserDefaults::standard().remove("firmIdKey"); }
    } firmReset;
    context_ = F2UserContext::create({.tarvoManager = owner_, .messageService = service_});
    context_->setMessageManager(
        KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr));
    Json::Value event(Json::objectValue);
    event["subject"] = "From outside";
    event["timestamp"] = Json::Int64(static_cast<std::int64_t>(std::time(nullptr)));
    event["flags"].append("READ");
    event["tags"].append("00000001");
    event["personageEmail"] = "carol@outside.example";
    event["personageFirstName"] = "Carol";
    services_->putItem(kOwner, "MSG_INBOX", "x1", write(event), {}, true);
    mail_->addMessageContent(kOwner, "x1", write(content({}, "Open the attachment.", {})));
    openInbox();
    const auto titles = [&] {
        std::vector<std::string> out;
        if (const auto sheet = F2ActionSheet::visibleActionSheet())
            for (const auto& entry : sheet->buttons()) out.push_back(entry->button()->title(platform::ui::ControlState::Normal).value_or(""));
        return out;
    };
    const auto open = [&](const std::string& subject) -> std::shared_ptr<F2MessageDisplayController> {
        if (!harness_->advanceUntil([&] {
                harness_->runUntil([] { return false; }, 0.01);
                return harness_->find(testing_support::ViewQuery::text(subject)) != nullptr;
            }))
            return nullptr;
        harness_->tap(subject);
        settle();
        return reader();
    };
    auto screen = open("Rates outlook");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return !t.empty(); }));
    screen->trashItem()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    settle();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Delete")));
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Report Suspicious and Delete"))) << "a colleague's mail";
    harness_->tap("Cancel");
    settle();
    navigation_->popViewController(false);
    settle();

    screen = open("From outside");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t == "Open the attachment."; }));
    screen->trashItem()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    settle();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Report Suspicious and Delete", "Delete"}));
    harness_->tap("Report Suspicious and Delete");
    settle();
    EXPECT_TRUE(mail_->bodies("deleteSuspicious").empty()) << "asked first";
    harness_->tapAlertButton("Report");
    ASSERT_TRUE(waitFor([&] { return !mail_->bodies("deleteSuspicious").empty(); }));
    EXPECT_NE(mail_->bodies("deleteSuspicious").front().find("x1"), std::string::npos);
}

// A star given to the shown message brings a new copy of it from the list, which tells the
// selection; the body stays where the person was reading.
TEST_F(MessageReaderTest, AStarKeepsThePlaceInTheBody) {
    const auto inbox = openInbox();
    settle();
    harness_->tap("Note 1");  // r5: a body several screens long
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("The long style", 0) == 0; }));
    const auto view = body(*screen);
    view->setContentOffset({0, 400});
    const auto before = screen->dataSource()->messageHeader();
    ASSERT_TRUE(before);
    const auto list = inbox->list();
    list->enqueueUpdate(before, before->messageHeaderByChangingFlag("STARRED", true));
    list->processUpdates();
    std::dynamic_pointer_cast<F2MessageSelectionProtocol>(screen->dataSource())->listDidChangeUpdateWithOptions(0);
    const auto now = screen->dataSource()->messageHeader();
    ASSERT_TRUE(now && now != before && now->valueForFlag("STARRED")) << "the list's new copy of the message";
    settle();
    EXPECT_EQ(view->contentOffset().y, 400);
}

class ChatEar : public F2ChatInterface {
public:
    std::shared_ptr<F2Segue> segueForChatRoom(const std::string& roomId, std::uint32_t uuid, const std::string& name) override {
        asked.push_back(roomId + "|" + std::to_string(uuid) + "|" + name);
        return nullptr;
    }
    std::shared_ptr<F2Segue> segueForNewChatWithUser(std::uint32_t) override { return nullptr; }
    std::vector<std::string> asked;
};

// A chat attachment opens the room with the sender, through the chat's interface.
TEST_F(MessageReaderTest, AChatAttachmentOpensTheRoomWithTheSender) {
    auto chat = std::make_shared<ChatEar>();
    ASSERT_TRUE(context_->interfaceManager());
    context_->interfaceManager()->registerProvider<F2ChatInterface>(chat);
    openInbox();
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return !t.empty(); }));
    MSG::cAttachment room;
    room.mimeType = MSG::cAttachment::kZqType;
    room.descriptor = "room42";
    screen->messageDisplayViewDidTapAttachment(*screen->displayView(), KXAMessageAttachment::initWithAttachment(room));
    EXPECT_EQ(chat->asked, std::vector<std::string>{"room42|5001|Bob Stone"});
    context_->interfaceManager()->removeProvider<F2ChatInterface>(nullptr);
}

// A message waiting in the outbox shows its server files, then its uploads: each the upload
// service's document for the record's URL, asked with the message's link. Retry on a failed one
// goes header, body view, screen and starts it again.
TEST_F(MessageReaderTest, AWaitingMessageShowsItsUploadsAndRetryStartsThem) {
    auto uploads = std::make_shared<reader_test::FakeUploadService>();
    const std::string failedUrl = "file:///uploads/Quarter.pdf";
    uploads->documents[failedUrl] = reader_test::upload(F2FileUploadDocument::Failed, 4096, 100, "Quarter.pdf");
    context_ = F2UserContext::create({.tarvoManager = owner_, .messageService = service_, .fileUploadService = uploads});
    context_->setMessageManager(
        KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr));
    const auto header = openWaitingMessage(
        R"({"timestamp":1552555800,"pendingType":5,"subject":"Figures","content":"See attached.","state":1,)"
        R"("recipients":[{"uuid":5001,"flags":1}],)"
        R"("fileAttachments":[{"displayableName":"Budget.xlsx","documentId":"F1","totalSize":20480}],)"
        R"("fileUploadAttachments":[{"serialisedFileUpload":{"url":"file:///uploads/Quarter.pdf"}},)"
        R"({"serialisedFileUpload":{"url":"file:///uploads/Slides.pptx"}}]})",
        [](const F2MessageDisplayHeaderView& h) { return h.uploadAttachmentViews().size() == 2; });
    ASSERT_TRUE(header);
    const F2MessageIndexPath path("79", "LOCAL_UNSENT", kOwner);
    EXPECT_EQ(header->fileAttachmentViews().size(), 1u);
    const auto views = header->uploadAttachmentViews();
    EXPECT_EQ(views[0]->attachment(), uploads->documents[failedUrl]);
    EXPECT_EQ(views[1]->attachment(), uploads->documents["file:///uploads/Slides.pptx"]);
    ASSERT_EQ(uploads->links.size(), 2u);
    EXPECT_TRUE(uploads->links[0]->isEqual(*F2MessageFileUploadLink::uploadLinkWithMessageIndexPath(path)));
    settle();
    harness_->savePng("mail_reader_waiting_uploads_phone");
    views[0]->layoutIfNeeded();
    ASSERT_FALSE(views[0]->retryButton()->isHidden());
    views[0]->retryButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    EXPECT_EQ(uploads->documents[failedUrl]->starts.load(), 1);
}

// No selection: the no-message display with the data source's text.
TEST_F(MessageReaderTest, NoMessageSelected) {
    auto dataSource = F2MessageContentDisplayControllerDataSource::initWithMessageService(service_, nullptr);
    dataSource->setList(F2VirtualList::emptyList());
    auto screen = F2MessageDisplayController::initWithUserContext(context_, dataSource);
    navigation_ = platform::ui::NavigationController::create(screen);
    harness_->show(navigation_);
    settle();
    auto view = body(*screen);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->noMessageLabel()->isHidden());
    EXPECT_EQ(view->noMessageLabel()->text(), "No message selected.");
    EXPECT_TRUE(view->headerView()->isHidden());
    EXPECT_FALSE(dataSource->hasNextMessage());
    harness_->savePng("mail_reader_no_message_phone");
}

// A word selected in the plain body keeps its menu out of the way while the body scrolls, and
// brings it back once the scroll ends, however it ends: a drag that stops before the finger
// lifts, a flick that glides on, an animated scroll to a place.
TEST_F(MessageReaderTest, TheSelectionMenuWaitsWhileTheBodyScrolls) {
    openInbox();
    settle();
    harness_->tap("Note 1");  // r5: a body several screens long
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("The long style", 0) == 0; }));
    auto view = body(*screen);
    ASSERT_TRUE(view);
    ASSERT_GT(view->contentSize().height, view->bounds().height() + 200);
    const auto label = view->bodyLabel();
    harness_->pressAt(label, {20, 8});
    ASSERT_FALSE(label->selectedText().empty());
    auto menuShown = [] { return platform::ui::MenuController::shared().isMenuVisible(); };
    ASSERT_TRUE(menuShown());
    // The finger lands in the middle of the body, well away from the selection's carets.
    auto middle = [&] {
        const auto b = view->bounds();
        return view->convertPoint({b.midX(), b.minY() + b.height() * 0.6}, nullptr);
    };
    const double step = 0.02;

    {
        SCOPED_TRACE("dragged");
        const double before = view->contentOffset().y;
        const auto from = middle();
        testing_support::Finger finger(view->window(), from);
        for (int i = 1; i <= 6; ++i) {
            harness_->advance(step);
            finger.moveTo({from.x, from.y - 10.0 * i});
        }
        harness_->pump();
        EXPECT_GT(view->contentOffset().y, before + 20);
        EXPECT_TRUE(view->isDragging());
        EXPECT_FALSE(menuShown());
        harness_->advance(0.3);  // held still, then lifted: the content stops with the finger
        finger.lift();
        EXPECT_FALSE(view->isDecelerating());
        EXPECT_TRUE(menuShown());
    }
    {
        SCOPED_TRACE("decelerated");
        // On the clock, so that the glide is seen from its first moment to its end.
        const auto mode = platform::ui::Animation::mode();
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
        const auto from = middle();
        testing_support::Finger finger(view->window(), from);
        for (int i = 1; i <= 4; ++i) {
            harness_->advance(step);
            finger.moveTo({from.x, from.y - 25.0 * i});
        }
        finger.lift();  // still moving: the content glides on
        EXPECT_TRUE(view->isDecelerating());
        EXPECT_FALSE(menuShown());
        harness_->advance(0.05);
        EXPECT_TRUE(view->isDecelerating());
        EXPECT_FALSE(menuShown());
        const bool ended = harness_->advanceUntil([&] { return !view->isDecelerating(); }, 3);
        platform::ui::Animation::setMode(mode);
        ASSERT_TRUE(ended);
        EXPECT_TRUE(menuShown());
    }
    {
        SCOPED_TRACE("animated");
        // As the label scrolls the body when a caret is dragged near its edge.
        const double before = view->contentOffset().y;
        ASSERT_GT(before, 40);
        view->scrollRectToVisible(view->bounds().offsetBy(0, -40), true);
        EXPECT_FALSE(menuShown());
        ASSERT_TRUE(harness_->advanceUntil([&] { return !view->isScrollAnimating(); }, 3));
        EXPECT_EQ(view->contentOffset().y, before - 40);
        EXPECT_TRUE(menuShown());
    }
    EXPECT_FALSE(label->selectedText().empty());
}

// A message whose content failed is not asked for again while list updates keep it selected;
// choosing it again after another one asks again.
TEST_F(MessageReaderTest, AFailedMessageIsNotAskedAgainOnListUpdates) {
    openInbox();
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return !t.empty(); }));
    service_->notifications()->postMessageContentError(platform::Error(kF2MessageContentRequestDomain, 3));
    settle();
    const auto requests = screen->contentRequests();
    screen->requestMessageContent();  // the content is asked for and fails again
    service_->notifications()->postMessageContentError(platform::Error(kF2MessageContentRequestDomain, 3));
    settle();
    const auto afterError = screen->contentRequests();
    EXPECT_EQ(afterError, requests + 1);
    for (int i = 0; i < 3; ++i) screen->listDidUpdate();
    EXPECT_EQ(screen->contentRequests(), afterError);
    screen->navigatorDidPressDown(nullptr);
    screen->navigatorDidPressUp(nullptr);
    EXPECT_GT(screen->contentRequests(), afterError + 1);
}

TEST(MessageReaderTextTest, SubjectsAndLabels) {
    const std::vector<std::pair<std::string, std::string>> replies = {
        {"Rates", "Re: Rates"}, {"RE: Rates", "RE: Rates"}, {"re:x", "re:x"}, {"Re", "Re: Re"}, {"", "Re: "}};
    for (const auto& [in, out] : replies) {
        EXPECT_EQ(F2MessageDisplayController::replySubject(in), out) << in;
    }
    EXPECT_EQ(F2MessageDisplayController::forwardSubject("Fw: Rates", false), "Fwd: Fw: Rates");
    EXPECT_EQ(F2MessageDisplayController::forwardSubject("FWD: Rates", false), "FWD: Rates");
    EXPECT_EQ(F2MessageDisplayController::forwardSubject("Rates", true), "Rates");
    EXPECT_EQ(F2MessageDisplayController::labelledText(std::nullopt), "Message has been deleted");
    EXPECT_EQ(F2MessageDisplayController::labelledText(std::vector<std::string>{"A", "B", "C"}),
              "Message has been labelled as 'A', 'B', 'C'");
    EXPECT_EQ(F2MessageDisplayController::labelledText(std::vector<std::string>{std::string(30, 'x'), std::string(30, 'y')}),
              "Message has been labelled as '" + std::string(30, 'x') + "' + others");
    // The limit counts characters: 33 here, though their UTF-8 takes 55 bytes.
    std::string umlauts;
    for (int i = 0; i < 20; ++i) umlauts += "\u00c4";
    EXPECT_EQ(F2MessageDisplayController::labelledText(std::vector<std::string>{umlauts, "Z\u00fcrich \u00d6l"}),
              "Message has been labelled as '" + umlauts + "', 'Z\u00fcrich \u00d6l'");
}

// A selection kept past log-off (by a list, the widget or a queued task) does not keep the user's
// message service alive.
TEST_F(MessageReaderTest, TheSelectionDoesNotKeepTheMessageServiceAlive) {
    auto service = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
    ASSERT_TRUE(service);
    std::weak_ptr<F2MessageService> gone = service;
    const auto selection = F2MessageContentDisplayControllerDataSource::initWithMessageService(service, nullptr);
    ASSERT_EQ(selection->messageService(), service);
    service.reset();
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(selection->messageService());
    EXPECT_FALSE(selection->isMainUser());
}

// The selection through list changes, as one table over the real list of the inbox.
TEST_F(MessageReaderTest, TheSelectionFollowsTheList) {
    auto screen = openInbox();
    settle();
    const auto list = screen->list();
    ASSERT_EQ(list->windowLength(), static_cast<std::size_t>(kMessages));
    auto ear = std::make_shared<DataSourceEar>();
    const auto make = [&](std::size_t index) {
        auto ds = F2MessageContentDisplayControllerDataSource::initWithMessageService(service_, list->headerForIndex(index));
        ds->setDelegate(ear);
        ds->setList(list);
        ear->events.clear();
        return ds;
    };
    // Kept: the same header object, no news.
    auto ds = make(2);
    const auto kept = ds->messageHeader();
    ds->listDidChangeUpdateWithOptions(0);
    EXPECT_EQ(ds->messageHeader(), kept);
    EXPECT_TRUE(ear->events.empty());
    // A new object for the same message (a flag changed) replaces the old one, and is told.
    const auto starred = kept->messageHeaderByChangingFlag("STARRED", true);
    list->enqueueUpdate(kept, starred);
    list->processUpdates();
    // The window replaced at the same length and count: news all the same (its rows changed).
    EXPECT_EQ(ear->events, (std::vector<std::string>{"list", "list"}));
    ear->events.clear();
    ds->listDidChangeUpdateWithOptions(0);
    EXPECT_EQ(ds->messageHeader()->messageId(), kept->messageId());
    EXPECT_NE(ds->messageHeader(), kept);
    EXPECT_EQ(ear->events, (std::vector<std::string>{"list", "selected"}));
    // Deleted: its successor in list order takes its place.
    const auto successor = list->headerForIndex(3);
    list->enqueueUpdate(ds->messageHeader(), nullptr);
    list->processUpdates();
    ds->listDidChangeUpdateWithOptions(0);
    EXPECT_EQ(ds->messageHeader(), successor);
    // Previous and next at the edges.
    ds->setIndexForSelectedMessage(0);
    ds->selectPreviousMessage();
    EXPECT_EQ(ds->indexForSelectedMessage(), 0u);
    ds->setIndexForSelectedMessage(list->windowLength() - 1);
    ds->selectNextMessage();
    EXPECT_EQ(ds->indexForSelectedMessage(), list->windowLength() - 1);
    EXPECT_FALSE(ds->hasNextMessage());
    // Moved to top while the selection is outside the window: nothing selected.
    auto outside = make(0);
    list->enqueueUpdate(outside->messageHeader(), nullptr);
    list->processUpdates();
    outside->listDidChangeUpdateWithOptions(F2MessageSelectionProtocol::kListMovedToTop);
    EXPECT_FALSE(outside->messageHeader());
    // An index past the window clears the selection; an id other than none is refused.
    ds->setIndexForSelectedMessage(99);
    EXPECT_FALSE(ds->messageHeader());
    EXPECT_THROW(ds->setSelectedMessageId(KXAMessageID::initWithID("x", 1)), std::logic_error);
    EXPECT_EQ(ds->emptyMessage(), "No message selected.");
}

}  // namespace

namespace {

class HrefEar : public F2MessageDisplayViewDelegate {
public:
    void messageDisplayViewDidTapHref(F2MessageDisplayViewProtocol&, const std::string& command) override { hrefs.push_back(command); }
    void messageDisplayViewDidTapStar(F2MessageDisplayViewProtocol&) override {}
    void messageDisplayViewDidTapPerson(F2MessageDisplayViewProtocol&, const std::shared_ptr<KXAMessagePerson>&,
                                        F2MessageDecoratedPresenceButton&) override {}
    void messageDisplayViewDidTapAttachment(F2MessageDisplayViewProtocol&, const std::shared_ptr<KXAMessageAttachment>&) override {}
    void messageDisplayViewDidTapRetryUploadingAttachment(F2MessageDisplayViewProtocol&, const std::shared_ptr<F2FileUploadDocument>&) override {}
    void messageDisplayViewDidTapDefineWord(F2MessageDisplayViewProtocol&, const std::string&) override {}
    std::vector<std::string> hrefs;
};

// Takes the security commands of the demo bodies ("ABC US Equity"); opens no screen.
class EquityParser : public F2CommandParser {
public:
    EquityParser() : F2CommandParser({}) {}
    bool canParseCommand(const F2Command& command) override { return command.text().find("Equity") != std::string::npos; }
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override {
        followed.push_back(command->text());
        return nullptr;
    }
    std::vector<std::string> followed;
};

class MessageReaderPadTest : public MessageReaderTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// The pad reads plain bodies in the template page: escaped, preformatted for the short style,
// sized from the setting; link taps go where they may and nowhere else.
TEST_F(MessageReaderPadTest, TheTemplatePageShowsTheBodyAndRoutesLinkTaps) {
    context_->commandSystem()->registerParser(F2MessageCommandParser::initWithUserContext(context_));  // the mail commands
    context_->commandSystem()->registerParser(std::make_shared<EquityParser>());
    openInbox();
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    auto page = std::dynamic_pointer_cast<F2MessageDisplayWebView>(screen->displayView());
    ASSERT_TRUE(page);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return page->webView()->html().find("Morning") != std::string::npos;
    }));
    const auto& html = page->webView()->html();
    EXPECT_NE(html.find("<pre>Morning"), std::string::npos);
    EXPECT_NE(html.find("&lt;GO&gt;"), std::string::npos);
    EXPECT_NE(html.find("font-size: 9.750000pt"), std::string::npos);  // 0.75 × 13
    EXPECT_EQ(page->pageHandler()->fontSize().value_or(""), "9.750000pt");
    EXPECT_EQ(page->pageForBody("a\n\nb <i>", true, 0).find("<p>a</p><p></p><p>b &lt;i&gt;</p>") != std::string::npos, true);
    EXPECT_EQ(page->pageForBody("x", false, 1).find(F2MessageDisplayWebView::kNoSelectionStyle) <
                  page->pageForBody("x", false, 1).find("<pre>x</pre>"), true);
    EXPECT_EQ(screen->title(), "Message");
    EXPECT_DOUBLE_EQ(page->msg9Label()->font().size, 11);  // two points under the setting of 13
    harness_->savePng("mail_reader_template_pad");
    const std::string shown = html;
    page->setBody(F2MessageDisplayViewProtocol::Text{}, true, 0);  // no text: the page stays
    EXPECT_EQ(page->webView()->html(), shown);

    auto ear = std::make_shared<HrefEar>();
    page->setDisplayViewDelegate(ear);
    platform::Application::resetForTesting();
    // The braced command of the body becomes a live link once validated, 1.5 s after the body;
    // a person's tap on it reaches the reader as the unescaped command.
    const std::string command = "ABC US Equity <GO>";
    ASSERT_TRUE(harness_->advanceUntil([&] { return page->pageHandler()->linkifiedCount() > 0; }, 3));
    const auto elements = page->webView()->accessibilityElements();
    const auto link = std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.label == command; });
    ASSERT_NE(link, elements.end()) << page->webView()->html();
    harness_->tapAt({link->frame.midX(), link->frame.midY()});
    EXPECT_EQ(ear->hrefs, std::vector<std::string>{command});
    // The other links a page may hold, followed as a tap follows them.
    struct Tap {
        std::string url;
        std::string href;   // what the reader hears ("" nothing)
        bool opened;        // handed to another program
    };
    const std::vector<Tap> taps = {
        {"mailto:bob@stone.test", "MSGE bob@stone.test", false},
        {"kxa://MSGS%20rates%20outlook", "MSGS rates outlook", false},  // the command, unescaped
        {"kxa://MSG2%20X", "", false},                                  // no command parses it: nothing
        {"https://rates.example.com/x", "", true},
        {"kxa-msg-cmd://x", "", false},
        {"javascript:alert(1)", "", false},
        {"data:text/html,hi", "", false},
        {"sms:123", "", false},
        {"rteapp://event/abc", "", false},
    };
    for (const auto& t : taps) {
        ear->hrefs.clear();
        const auto before = platform::Application::shared().openedUrls().size();
        EXPECT_FALSE(page->webView()->followLink(t.url)) << t.url;
        EXPECT_EQ(ear->hrefs.empty() ? std::string() : ear->hrefs.front(), t.href) << t.url;
        EXPECT_EQ(platform::Application::shared().openedUrls().size() > before, t.opened) << t.url;
    }
    EXPECT_TRUE(page->webView()->followLink(platform::Url::fileUrl("/x/page.html")));  // the bundle's own pages load
}

}  // namespace

#include "src/mail/reader/F2MessageRteCodec.h"
#include "src/mail/ui/reader/F2MessageDisplayWebViewV2.h"
#include "src/mail/ui/reader/F2MessagePictureProtocol.h"
#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"
#include "src/mail/ui/reader/F2MessageWebViewAdapter.h"
#include "platform/ui/WebPageDocument.h"

namespace {

std::shared_ptr<KXAMessagePerson> readerPerson(std::uint32_t uuid, const std::string& name) {
    return KXAMessagePerson::personWithUUID(uuid, name);
}

class BridgeEar : public F2MessageWebViewAdapterDelegate {
public:
    void handleKxaCommandLinkSelected(const std::string& value, const std::string&) override { commands.push_back(value); }
    void handleWebCommandLinkSelected(const std::string& value, const std::string& text) override { web.push_back(value + "|" + text); }
    void handleMsgContentInfo(bool external, const std::optional<std::vector<std::string>>& internal, const std::optional<std::string>& body,
                              bool) override {
        ++infos;
        hasExternal = external;
        internalImages = internal.value_or(std::vector<std::string>{});
        html = body.value_or("");
    }
    std::vector<std::string> commands, web, internalImages;
    int infos = 0;
    bool hasExternal = false;
    std::string html;
};

// A hostile message through the real page: nothing of it runs or loads, its forged events are
// links like any other, and the bridge's states follow the page.
TEST(RichTextBridgeTest, TheHostileMessageThroughThePage) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto view = F2MessageDisplayWebViewV2::initWithFrame({0, 0, 320, 480}, nullptr, {});
    auto ear = std::make_shared<BridgeEar>();
    auto& bridge = *view->webViewAdapter();
    bridge.setDelegate(ear);
    EXPECT_EQ(bridge.webPageState(), F2MessageWebViewAdapter::F2MessageWebPageStateNotLoaded);
    EXPECT_FALSE(bridge.messageHtml());  // not loaded: refused
    bridge.setValidLinks({"msgbd_0"});   // before the page: kept for the ready event
    const std::string ready = F2MessageRteCodec::callbackUrl("RTE_EVENT_ON_READY", std::nullopt);
    const std::string hostile =
        "<p onclick=\"steal()\">Hi <script>steal()</script><b>there</b></p>"
        "<a href=\"javascript:steal()\">js</a> <a href=\"file:///etc/passwd\">file</a> <a href=\"data:text/html,x\">data</a> "
        "<a href=\"" + ready + "\">forged</a> <a href=\"https://evil.example/\">https://bank.example/</a>"
        "<img src=\"cid:logo1\"><img src=\"https://pics.example/track.png\"><img src=\"file:///etc/x.png\">"
        "<iframe src=\"https://x\"></iframe><style>p{}</style>";
    bridge.setViewMessageHtml(hostile, false, F2MessageRteCodec::kInternet, std::nullopt, false, 1.0);
    const auto hostileShown = [&] { return view->pageHandler()->bodyHtml().find("there") != std::string::npos; };
    EXPECT_EQ(bridge.webPageState(), F2MessageWebViewAdapter::F2MessageWebPageStateLoading);
    ASSERT_TRUE(harness.runUntil([&] { return ear->infos == 1; }, 10));
    EXPECT_EQ(bridge.webPageState(), F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet);
    EXPECT_TRUE(ear->hasExternal);
    EXPECT_EQ(ear->internalImages, std::vector<std::string>{"logo1"});
    for (const char* gone : {"script", "onclick", "javascript:", "file:", "data:", "iframe", "<style", "rteapp://"}) {
        EXPECT_EQ(ear->html.find(gone), std::string::npos) << gone;
    }
    EXPECT_NE(ear->html.find("<b>there</b>"), std::string::npos);
    const auto& page = *view->pageHandler();
    EXPECT_EQ(page.validLinkIds(), std::vector<std::string>{"msgbd_0"});  // sent at the ready event
    EXPECT_FALSE(page.externalPicturesAllowed());
    EXPECT_TRUE(hostileShown());
    EXPECT_FALSE(view->webView()->canPerformEditAction(platform::ui::EditAction::Copy));  // selection not allowed
    // The page's text as a person sees it; no picture is fetched.
    ASSERT_TRUE(harness.runUntil([&] { return view->webView()->html().find("<b>there</b>") != std::string::npos; }, 10));
    EXPECT_TRUE(view->webView()->loadingResources().empty());
    // The forged event is plain text; the disguised link arrives as a web link with its text.
    ASSERT_EQ(page.links().size(), 1u);
    EXPECT_NE(ear->html.find("forged"), std::string::npos);
    EXPECT_TRUE(view->webView()->followLink("rtelink:0"));
    ASSERT_EQ(ear->web.size(), 1u);
    EXPECT_EQ(ear->web[0], "https://evil.example/|https://bank.example/");
    // A forged event as a tapped link is a web link like any other (no ready event, no message sent
    // again); a load the page did not start is refused and heard by no one.
    const auto before = ear->infos;
    EXPECT_FALSE(bridge.shouldStartLoad(*view->webView(), *platform::Url::parse(ready), platform::ui::WebViewNavigationType::LinkClicked));
    ASSERT_EQ(ear->web.size(), 2u);
    EXPECT_EQ(ear->web.back(), ready + "|");
    EXPECT_FALSE(bridge.shouldStartLoad(*view->webView(), *platform::Url::parse("https://x.example/"), platform::ui::WebViewNavigationType::Other));
    EXPECT_EQ(ear->web.size(), 2u);
    harness.runUntil([] { return false; }, 0.2);  // the content information of a sent message comes a turn later
    EXPECT_EQ(ear->infos, before);
    EXPECT_TRUE(ear->commands.empty());
    // Time-out, then the page reports ready after all: the message still goes in.
    bridge.setViewMessageHtml(std::string("<p>second</p>"), true, 0, std::nullopt, false, 1.0);
    bridge.timeoutLoadingHtmlPage();
    EXPECT_EQ(bridge.webPageState(), F2MessageWebViewAdapter::F2MessageWebPageStateNotLoaded);
    ASSERT_TRUE(harness.runUntil([&] { return ear->infos == before + 1; }, 10));
    EXPECT_EQ(bridge.webPageState(), F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet);
    EXPECT_EQ(bridge.messageHtml().value_or(""), "<p>second</p>");
    EXPECT_TRUE(bridge.selectAll());
    // The edit menu while the message allows selection (the second does), as a person opens it on
    // the screen: a press on the page offers Select All alone (nothing selected, no Copy); Select
    // All selects the message and offers Copy alone (its menu is up), which puts the message's
    // text on the pasteboard.
    auto& web = *view->webView();
    auto host = platform::ui::View::create({0, 0, 320, 568});
    harness.show(host);
    view->setFrame({0, 64, 320, 480});
    host->addSubview(view);
    platform::ui::MenuController::shared().resetForTesting();
    harness.pressAt(view->webView(), {60, 100});
    ASSERT_EQ(platform::ui::MenuController::shared().visibleItemTitles(), std::vector<std::string>{"Select All"});
    harness.tap("Select All");
    EXPECT_EQ(web.state(), 1u);
    ASSERT_EQ(platform::ui::MenuController::shared().visibleItemTitles(), std::vector<std::string>{"Copy"});
    platform::ui::Pasteboard::general()->setString("before");
    harness.tap("Copy");
    EXPECT_EQ(platform::ui::Pasteboard::general()->string().value_or(""), "second");
    platform::ui::MenuController::shared().resetForTesting();
}

// The rich body with pictures not yet allowed: "Show Pictures" over the page until tapped, and the
// choice goes to the page.
TEST(RichTextBridgeTest, ShowPicturesBeforeAndAfter) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto view = F2MessageDisplayWebViewV2::initWithFrame({0, 0, 320, 568}, nullptr, {});
    harness.show(std::static_pointer_cast<platform::ui::View>(view));
    view->headerView()->setSender(readerPerson(5001, "Bob Stone"));
    view->headerView()->setSubject(std::string("Chart of the day"));
    view->headerView()->layoutSubviews();
    view->setBodyHtml(std::make_shared<const std::string>("<p>Chart of the day:</p><p><img src=\"cid:chart1\"></p>"
                                                          "<p><img src=\"https://127.0.0.1:1/banner.png\"></p><p>Regards, Bob</p>"),
                      true, false, false, {});
    const auto webBefore = F2MessagePictureProtocol::webRequests();
    ASSERT_TRUE(harness.runUntil([&] { return view->isShowPictureButtonPresent(); }, 10));
    harness.runUntil([] { return false; }, 0.2);
    EXPECT_FALSE(view->pageHandler()->externalPicturesAllowed());
    EXPECT_EQ(F2MessagePictureProtocol::webRequests(), webBefore);  // nothing asked before the user allows it
    harness.savePng("mail_reader_rich_before_pictures");
    view->didTapShowPictures();
    EXPECT_FALSE(view->isShowPictureButtonPresent());
    EXPECT_TRUE(view->pageHandler()->externalPicturesAllowed());
    EXPECT_TRUE(view->webViewAdapter()->showPicturesSet());
    ASSERT_TRUE(harness.runUntil([&] { return F2MessagePictureProtocol::webRequests() > webBefore; }, 10));
    // Downloaded pictures come only from the user's documents folder.
    EXPECT_FALSE(F2MessagePictureProtocol::allowFile("chart1", "/etc/passwd"));
    EXPECT_FALSE(F2MessagePictureProtocol::allowFile("chart1", platform::DeviceHome::current().documents() / ".." / "x.png"));
    EXPECT_TRUE(F2MessagePictureProtocol::allowFile("chart1", platform::DeviceHome::current().documents() / "chart1.png"));
    harness.savePng("mail_reader_rich_after_pictures");
}

// The page shown is built while the message is rebuilt: it is what the rebuilt HTML would give
// parsed in the page, for every kind of content, and later changes (the third-party text, valid
// links) are made in it without loading the page again.
TEST(RichTextBridgeTest, TheShownPageIsTheRebuiltMessageInThePage) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto view = F2MessageDisplayWebViewV2::initWithFrame({0, 0, 320, 480}, nullptr, {});
    auto& bridge = *view->webViewAdapter();
    auto& web = *view->webView();
    const auto& handler = *view->pageHandler();
    std::string pageFile;
    {
        std::ifstream in(F2MessageWebViewAdapter::msgViewHtmlUrl()->path(), std::ios::binary);
        pageFile.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto expectedPage = [&](const std::string& body, const std::string& msg9) {
        std::string page = pageFile;
        for (const auto& [slot, content] : {std::pair{std::string("rte_body"), body}, std::pair{std::string("rte_msg9"), msg9}}) {
            const std::string empty = "<div id=\"" + slot + "\"></div>";
            page.replace(page.find(empty), empty.size(), "<div id=\"" + slot + "\">" + content + "</div>");
        }
        return platform::ui::WebPageDocument::parse(page)->html();
    };
    struct Case {
        const char* name;
        std::string html;
        unsigned flags;
    };
    const std::vector<Case> cases = {
        {"styled", "<p class=\"x\" style=\"color:red\">A <b>bold</b> <i>move</i>, <font color=\"#f00\" size=\"9\">red</font>.</p>", 0},
        {"internet", "<div><span>Rates</span> &amp; <u>notes</u>&nbsp;\u00e9t\u00e9 \u2014 \u4e2d</div>", F2MessageRteCodec::kInternet},
        {"plain", "line 1\n\n  line <2> & \"3\"\n", F2MessageRteCodec::kPlainTextLong},
        {"table", "<table><tr><th colspan=\"2\">Tenor</th></tr><tr><td rowspan=\"2\" width=\"9\">2Y</td><td>4.1</td></tr>\n</table>", 0},
        {"lists", "<ul><li>one<li>two<ol><li>a</li></ol></ul><blockquote>q<br>r<hr>s</blockquote>", 0},
        {"pictures", "<img src=\"cid:logo1\" alt=\"Logo\" width=\"20\" onerror=\"x()\"><img src=\"https://p.example/b.png\"><img src=\"data:x\">", 0},
        {"dropped", "<custom-tag>kept <x:script>gone</x:script> text</custom-tag><script>gone()</script><style>p{}</style>"
                    "<form><input value=\"v\">gone</form><p onclick=\"x\">after</p>", 0},
        {"unclosed", "<p>one<p>two <b>bold <i>both</b> after</i><div>block", 0},
        {"text only", "just text, no element", 0},
        {"empty", "", 0},
        {"links", "<a href=\" https://x.example/a?b=1&amp;c=2 \">web</a> <a href=\"mailto:a@b.test\"><b>mail</b></a> "
                  "<a id=\"msgbd_0\">{ABC US Equity <GO>}</a> <a href=\"javascript:x()\">js</a> <a name=\"n\">plain</a>", 0},
    };
    for (const auto& c : cases) {
        bridge.setViewMessageHtml(c.html, true, c.flags, std::nullopt, false, 1.0);
        ASSERT_TRUE(harness.runUntil([&] {
            return bridge.webPageState() == F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet && !web.isLoading();
        }, 10)) << c.name;
        EXPECT_EQ(web.document().html(), expectedPage(handler.bodyHtml(), "")) << c.name;
        EXPECT_EQ(web.html(), web.document().html()) << c.name;
    }
    // The third-party text and the valid links go into the page shown: no load, the same page.
    const auto* shown = &web.document();
    view->setMsg9("Sent via the desk");
    EXPECT_FALSE(web.isLoading());
    EXPECT_EQ(&web.document(), shown);
    EXPECT_NE(web.document().text("rte_msg9").value_or("").find("Sent via the desk"), std::string::npos);
    bridge.setValidLinks({"msgbd_0"});
    EXPECT_FALSE(web.isLoading());
    EXPECT_EQ(&web.document(), shown);
    const auto index = std::to_string(std::find_if(handler.links().begin(), handler.links().end(), [](const auto& l) { return l.id == "msgbd_0"; }) -
                                      handler.links().begin());
    EXPECT_EQ(web.document().attribute("msgbd_0", "href").value_or(""), "rtelink:" + index);
    EXPECT_FALSE(web.document().attribute("msgbd_0", "class"));
}

// The style handed with one plain body is for that body: the style kept by setStyle decides the
// next body given without one (short style joins a broken address, long style keeps the text).
TEST(RichTextBridgeTest, TheStyleOfOneBodyIsNotKept) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto view = F2MessageDisplayWebViewV2::initWithFrame({0, 0, 320, 480}, nullptr, {});
    auto& bridge = *view->webViewAdapter();
    const auto shown = [&](const std::string& part) {
        return harness.runUntil([&] {
            return bridge.webPageState() == F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet && !view->webView()->isLoading() &&
                   view->pageHandler()->bodyHtml().find(part) != std::string::npos;
        }, 10);
    };
    view->setStyle(2);
    view->setBody(std::make_shared<const std::string>("see http://a.example/one\ntwo now"), true, 1);
    ASSERT_TRUE(shown("http://a.example/onetwo"));
    view->setBody(std::make_shared<const std::string>("see http://b.example/three\nfour now"), true);
    ASSERT_TRUE(shown("three"));
    EXPECT_EQ(view->pageHandler()->bodyHtml().find("http://b.example/threefour"), std::string::npos);
}

// Link taps of the rich body, each link of a message tapped in the page: where each may go. The
// page keeps no link to another scheme; a tap on what was one does nothing.
TEST(RichTextBridgeTest, LinkTapsOfTheRichBody) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto view = F2MessageDisplayWebViewV2::initWithFrame({0, 0, 320, 480}, nullptr, {});
    auto ear = std::make_shared<HrefEar>();
    view->setDisplayViewDelegate(ear);
    platform::Application::resetForTesting();
    struct Tap {
        std::string href, text;
        std::string heard;
        bool opened;
        bool asks;
    };
    const std::vector<Tap> taps = {
        {"mailto:bob@stone.test", "Bob", "MSGE bob@stone.test", false, false},
        {"MAILTO:Ann@Stone.test", "Ann", "MSGE Ann@Stone.test", false, false},
        {"http://rates.example.com/", "rates.example.com/", "", true, false},
        {"https://rates.example.com/a", "https://rates.example.com/a", "", true, false},
        {"https://evil.example/", "https://bank.example/", "", false, true},
        {"javascript:steal()", "x", "", false, false},
        {"file:///etc/passwd", "x", "", false, false},
        {"sms:1", "x", "", false, false},
    };
    std::string body;
    for (const auto& t : taps) body += "<p><a href=\"" + t.href + "\">" + t.text + "</a></p>";
    view->setBodyHtml(std::make_shared<const std::string>(body), true, false, false, {});
    ASSERT_TRUE(harness.runUntil([&] {
        return view->webViewAdapter()->webPageState() == F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet && !view->webView()->isLoading();
    }, 10));
    const auto& links = view->pageHandler()->links();
    for (const auto& t : taps) {
        ear->hrefs.clear();
        const auto before = platform::Application::shared().openedUrls().size();
        const auto link = std::find_if(links.begin(), links.end(), [&](const auto& l) { return l.value == t.href; });
        if (link != links.end()) {
            EXPECT_TRUE(view->webView()->followLink("rtelink:" + std::to_string(link - links.begin()))) << t.href;
        }
        harness.runUntil([] { return false; }, 0.05);
        EXPECT_EQ(ear->hrefs.empty() ? std::string() : ear->hrefs.front(), t.heard) << t.href;
        EXPECT_EQ(platform::Application::shared().openedUrls().size() > before, t.opened) << t.href;
        const bool asked = harness.find(testing_support::ViewQuery::text("Visiting External Site")) != nullptr;
        EXPECT_EQ(asked, t.asks) << t.href;
        if (asked) harness.tapAlertButton("No");
    }
}

}  // namespace

namespace {

class ReaderToolbarEar : public HrefEar {
public:
    void messageDisplayViewShouldShowToolbar(F2MessageDisplayViewProtocol&) override { ++shows; }
    void messageDisplayViewShouldHideToolbar(F2MessageDisplayViewProtocol&) override { ++hides; }
    int shows = 0, hides = 0;
};

class OfficePhoneApp : public F2App, public F2RingCallApp {
public:
    explicit OfficePhoneApp(const std::shared_ptr<F2UserContext>& context) : F2App(context) {}
    std::string name() const override { return kF2AppNamePeople; }
    bool shouldRegisterWithUserContext(F2UserContext&) const override { return true; }
    bool isPrivilegedForRingCall() const override { return true; }
    std::shared_ptr<platform::ui::ViewController> ringCallViewController(const std::shared_ptr<F2UserContext>&, const std::string&,
                                                                         const std::string&) override {
        return platform::ui::ViewController::create();
    }
};

// A phone number tapped in a message offers the office phone for the in-house short form too.
TEST(RichTextBridgeTest, APhoneLinkOffersTheOfficePhoneForAnInHouseNumber) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto context = F2UserContext::create({});
    context->appRegistry()->registerApp(std::make_shared<OfficePhoneApp>(context));
    auto view = F2MessageDisplayWebViewV2::initWithFrame({0, 0, 320, 480}, context, {});
    harness.show(view);
    view->handleWebCommandLinkSelected("tel:812-3456", "812-3456");
    harness.pump();
    EXPECT_TRUE(harness.find(testing_support::ViewQuery::text("Via Kestrolan")));
    platform::ui::AlertView::cancelAll();
    harness.pump();
}

// On the phone a single tap on the rich body asks for the toolbar half a second later, a double
// tap never does, and dragging the page asks to hide it.
TEST(RichTextBridgeTest, TheToolbarFollowsTapsAndDragsOfTheBody) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto view = F2MessageDisplayWebViewV2::initWithFrame({0, 0, 320, 568}, nullptr, {});
    auto ear = std::make_shared<ReaderToolbarEar>();
    view->setDisplayViewDelegate(ear);
    harness.show(std::static_pointer_cast<platform::ui::View>(view));
    std::string body;
    for (int i = 0; i < 80; ++i) body += "<p>Line " + std::to_string(i) + " of a long message.</p>";
    view->setBodyHtml(std::make_shared<const std::string>(body), true, false, false, {});
    ASSERT_TRUE(harness.runUntil([&] { return view->webViewAdapter()->webPageState() == F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet; }, 10));
    harness.pump();
    harness.tap(view->webView());
    EXPECT_EQ(ear->shows, 0);  // not yet: a second tap may follow
    harness.advance(0.6);
    harness.pump();
    EXPECT_EQ(ear->shows, 1);
    harness.doubleTap(view->webView());
    harness.advance(0.6);
    harness.pump();
    EXPECT_EQ(ear->shows, 1);
    EXPECT_EQ(ear->hides, 0);
    harness.drag(view->webView(), {0, -200});
    EXPECT_EQ(ear->hides, 1);
}

}  // namespace

// The phone reader turns: in landscape its menu button goes and the toolbar gives way while the
// body scrolls; back in portrait both return. The toolbar shows after every turn.
TEST_F(MessageReaderTest, ThePhoneReaderInLandscape) {
    openInbox();
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    screen->changeContentDisplayMode(true);
    auto rich = std::dynamic_pointer_cast<F2MessageDisplayWebViewV2>(screen->displayView());
    ASSERT_TRUE(rich);
    auto item = screen->stackItem();
    ASSERT_TRUE(item);
    using O = platform::ui::InterfaceOrientation;
    for (const auto o : {O::LandscapeRight, O::Portrait, O::LandscapeLeft, O::Portrait}) {
        const bool landscape = platform::ui::isLandscape(o);
        platform::ui::Screen::main().setInterfaceOrientation(o);
        item->setHidesToolbar(true);
        screen->willAnimateRotationToInterfaceOrientation(o, 0);
        EXPECT_EQ(item->hidesMenuButton(), landscape) << static_cast<int>(o);
        EXPECT_FALSE(item->hidesToolbar()) << static_cast<int>(o);
        screen->messageDisplayViewShouldHideToolbar(*rich);
        EXPECT_EQ(item->hidesToolbar(), landscape) << static_cast<int>(o);
        screen->messageDisplayViewShouldShowToolbar(*rich);
        EXPECT_FALSE(item->hidesToolbar()) << static_cast<int>(o);
    }
    platform::ui::Screen::main().clearInterfaceOrientation();
}

// What the reader shows after a move, and the rich body's error display (the bridge's, when the
// page cannot take a message): the label alone, header and "Show Pictures" out of the way.
TEST_F(MessageReaderTest, TheMoveConfirmationAndTheRichErrorDisplay) {
    openInbox();
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    screen->messageDidMoveToFolders({"Clients"});
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Message has been moved to 'Clients'")));
    harness_->savePng("mail_reader_moved_confirmation_phone");
    settle(3);
    screen->changeContentDisplayMode(true);
    auto rich = std::dynamic_pointer_cast<F2MessageDisplayWebViewV2>(screen->displayView());
    ASSERT_TRUE(rich);
    rich->setNoMessagesAvailableText("Unable to display message");
    rich->clear();
    rich->showMessageContentError();
    harness_->pump();
    EXPECT_TRUE(rich->headerView()->isHidden());
    EXPECT_TRUE(rich->showPicturesButton()->isHidden());
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Unable to display message")));
    harness_->savePng("mail_reader_rich_error_phone");
    rich->hideNoMessageAvailableLabel();
    EXPECT_FALSE(rich->headerView()->isHidden());
}

// The phone's more menu of an inbox message: its items in order; "Move" opens the phone picker
// with still pictures of the message and of the screen behind, taken as the menu opened.
TEST_F(MessageReaderTest, TheMoreMenuMovesWithPicturesOfTheMessageAndTheScreen) {
    auto screen = openRatesOutlook();
    ASSERT_TRUE(screen);
    screen->moreButtonPressed(nullptr);
    harness_->pump();
    auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    std::vector<std::string> titles;
    for (const auto& entry : sheet->buttons()) titles.push_back(entry->button()->title(platform::ui::ControlState::Normal).value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string>{"Messages from sender", "Messages with similar subject", "Move", "Label", "Star"}));
    harness_->tap("Move");
    settle();
    auto presented = screen->presentedViewController() ? screen->presentedViewController() : navigation_->presentedViewController();
    auto picker = std::dynamic_pointer_cast<F2MessageTagControllerPhone>(presented);
    ASSERT_TRUE(picker) << (presented ? typeid(*presented).name() : "nothing presented");
    // The message shrinks into the header's thumbnail, a tenth of the body view.
    ASSERT_TRUE(picker->thumbnailView());
    const auto body = screen->displayView()->displayView()->bounds().size;
    EXPECT_NEAR(picker->thumbnailView()->frame().width(), body.width * 0.1, 0.5);
    EXPECT_NEAR(picker->thumbnailView()->frame().height(), body.height * 0.1, 0.5);
}

// The body kind follows the mail setting "HTMLMessageDisplayV2" while a message shows: set on the
// device, the reader switches to the rich body and back, showing the same message.
TEST_F(MessageReaderTest, TheBodyKindFollowsTheMailSetting) {
    auto kvs = F2KeyValueStore::create(owner_->keyStore());
    auto store = F2SettingsStore::create(F2MessageApp::kSettingsDescriptionFileName, platform::Bundle::main(), kvs);
    ASSERT_TRUE(store);
    auto app = F2MessageApp::initWithUserContext(context_);
    app->setSettingsStore(store);
    context_->appRegistry()->registerApp(app);
    ASSERT_EQ(context_->msgSettingsStore(), store);
    {
        // A reader whose view is not loaded (the only one) fetches the kind now in force when it
        // next asks.
        auto dataSource = F2MessageContentDisplayControllerDataSource::initWithMessageService(service_, nullptr);
        auto idle = F2MessageDisplayController::initWithUserContext(context_, dataSource);
        ASSERT_FALSE(dataSource->shouldFetchRTMessageContent());
        store->setBoolForSettingKey(true, F2MessageReaderSettings::kHTMLMessageDisplayV2);
        EXPECT_TRUE(harness_->runUntil([&] { return dataSource->shouldFetchRTMessageContent(); }, 10));
        EXPECT_FALSE(idle->isViewLoaded());
        store->setBoolForSettingKey(false, F2MessageReaderSettings::kHTMLMessageDisplayV2);
        EXPECT_TRUE(harness_->runUntil([&] { return !dataSource->shouldFetchRTMessageContent(); }, 10));
    }
    auto screen = openRatesOutlook();
    ASSERT_TRUE(screen);
    store->setBoolForSettingKey(true, F2MessageReaderSettings::kHTMLMessageDisplayV2);
    ASSERT_TRUE(harness_->runUntil([&] { return std::dynamic_pointer_cast<F2MessageDisplayWebViewV2>(screen->displayView()) != nullptr; }, 10));
    EXPECT_EQ(screen->displayView()->headerView()->subjectLabel()->text(), "Rates outlook");
    store->setBoolForSettingKey(false, F2MessageReaderSettings::kHTMLMessageDisplayV2);
    ASSERT_TRUE(harness_->runUntil([&] { return body(*screen) != nullptr; }, 10));
    EXPECT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("Morning", 0) == 0; }));

}

// A font size synced from another device waits for the next text; a value there that is no
// number leaves the size as it is.
TEST_F(MessageReaderTest, ASyncedFontSizeWaitsForTheNextText) {
    auto screen = openRatesOutlook();
    ASSERT_TRUE(screen);
    auto view = body(*screen);
    ASSERT_TRUE(view);
    auto kvs = F2KeyValueStore::create(owner_->keyStore());
    const auto sync = [&](platform::Value value) {
        platform::Value::Dictionary dictionary;
        dictionary[F2MessageReaderSettings::kBodyFontSize] = std::move(value);
        view->keyValueUpdated(*kvs, F2KeyValueStoreContext::create("F2KeyValueStoreContextMSG", platform::Value(std::move(dictionary))));
    };
    const float before = view->bodySize();
    sync(platform::Value(std::string("huge")));
    EXPECT_FLOAT_EQ(view->bodySize(), before);
    sync(platform::Value());
    EXPECT_FLOAT_EQ(view->bodySize(), before);
    sync(platform::Value(18.0));
    EXPECT_FLOAT_EQ(view->bodySize(), 18);
    const auto shownSize = [&] { return view->bodyLabel()->attributedString()->runs.front().attributes.font->size; };
    EXPECT_DOUBLE_EQ(shownSize(), before);
    view->setBody(std::make_shared<const std::string>("Next text"));
    EXPECT_DOUBLE_EQ(shownSize(), 18);
}

// A word the device dictionary knows opens its screen over the reader; any other word nothing.
TEST_F(MessageReaderTest, AWordToDefineOpensTheDictionaryWhenItKnowsTheWord) {
    platform::ui::ReferenceLibrary::resetForTesting();
    platform::ui::ReferenceLibrary::addTerm("curve");
    openInbox();
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    auto& view = *screen->displayView();
    screen->messageDisplayViewDidTapDefineWord(view, "zzyzx");
    settle();
    EXPECT_FALSE(screen->presentedViewController());
    screen->messageDisplayViewDidTapDefineWord(view, "curve");
    settle();
    auto shown = std::dynamic_pointer_cast<platform::ui::ReferenceLibraryViewController>(screen->presentedViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->term(), "curve");
    EXPECT_EQ(platform::ui::ReferenceLibrary::lookups(), (std::vector<std::string>{"zzyzx", "curve"}));
    platform::ui::ReferenceLibrary::resetForTesting();
}

#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/mail/ui/reader/F2MessageDisplayAttachmentView.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "testing/gateway/DocumentServer.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"

namespace {

// The reader with the user's document downloader over the demo document server.
class MessageReaderDocumentsTest : public MessageReaderTest {
protected:
    void SetUp() override {
        MessageReaderTest::SetUp();
        documents_ = testgateway::DocumentServer::create();
        documents_->start();
        documents_->installSessionService(*gateway_);
        const auto caFile = (dir_.path() / "documents-ca.pem").string();
        documents_->writeCaFile(caFile);
        documents_->setDocument("DOC-R1", {.body = "%PDF-1.4\n% rates outlook\n"});
        research_ = KXAResearchManager::create(kOwner, transport_, owner_->keyStore(), {.documentBaseUrl = {}, .caFile = caFile});
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<KXAResearchManager>::create("documents", research_, {}));
        context_ = F2UserContext::create({.tarvoManager = owner_, .messageService = service_, .userServices = services});
        context_->setMessageManager(
            KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr));
        context_->startServices();
    }
    void TearDown() override {
        navigation_.reset();
        if (context_) context_->stopServices();
        context_.reset();
        research_.reset();
        if (documents_) documents_->stop();
        MessageReaderTest::TearDown();
    }
    // A reader of r3, the inbox's fourth row, once the list has settled.
    std::shared_ptr<F2MessageDisplayController> readerOfDocumentMessage(F2MessageHeaderListViewController& list) {
        settle();
        auto dataSource = F2MessageContentDisplayControllerDataSource::initWithMessageService(service_, list.list()->headerForIndex(3));
        dataSource->setList(list.list());
        return F2MessageDisplayController::initWithUserContext(context_, dataSource);
    }
    std::shared_ptr<testgateway::DocumentServer> documents_;
    std::shared_ptr<KXAResearchManager> research_;
};

// The demo message r3 with a document attachment and one without an id to fetch it by.
void addDocumentAttachments(testgateway::MailServices& mail, std::uint32_t owner) {
    Json::Value item(Json::objectValue);
    item["textPages"].append("The outlook is attached.");
    for (const auto* id : {"DOC-R1", ""}) {
        Json::Value attachment(Json::objectValue);
        attachment["mimeType"] = "application/pdf";
        attachment["descriptor"] = *id ? "rates-outlook.pdf" : "draft-notes.pdf";
        attachment["displayableName"] = *id ? "Rates outlook.pdf" : "Draft notes.pdf";
        if (*id) attachment["documentId"] = id;
        attachment["size"] = 2048;
        item["attachments"].append(attachment);
    }
    mail.addMessageContent(owner, "r3", write(item));
}

// A reader shown in a sheet stays when an attachment that cannot be fetched (no document id) is
// tapped, and nothing opens.
TEST_F(MessageReaderDocumentsTest, AnAttachmentWithoutADocumentLeavesTheSheetAsItIs) {
    addDocumentAttachments(*mail_, kOwner);
    auto list = openInbox();
    auto screen = readerOfDocumentMessage(*list);
    auto sheet = platform::ui::NavigationController::create(screen);
    navigation_->presentViewController(sheet, false);
    settle();
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.find("outlook is attached") != std::string::npos; }));
    const auto& views = screen->displayView()->headerView()->attachmentViews();
    ASSERT_EQ(views.size(), 2u);
    screen->messageDisplayViewDidTapAttachment(*screen->displayView(), views[1]->attachment());
    settle();
    EXPECT_EQ(navigation_->presentedViewController(), sheet) << "the sheet stays";
    EXPECT_EQ(sheet->topViewController(), screen);
    EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "nothing opens";
    EXPECT_TRUE(documents_->requests().empty());
    navigation_->dismissViewController(false);
    settle();
}

class MessageReaderDocumentsPadTest : public MessageReaderDocumentsTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// On the pad the document viewer opens on the detail side where the reader is, and the master
// side keeps the list.
TEST_F(MessageReaderDocumentsPadTest, TheViewerOpensOnTheDetailSide) {
    addDocumentAttachments(*mail_, kOwner);
    auto list = openInbox();
    auto screen = readerOfDocumentMessage(*list);
    auto master = F2MessageHeaderListViewController::controllerWithUserContext(context_, list->list());
    navigation_.reset();
    auto split = F2AppStackControllerSplit::create(nullptr, context_);
    split->setViewController(master, F2AppStackContextMaster, false);
    split->setViewController(screen, F2AppStackContextDetail, false);
    harness_->show(split);
    settle();
    ASSERT_TRUE(waitForBody(*screen, [](const std::string&) { return true; }));
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->displayView()->headerView()->attachmentViews().size() == 2;
    }));
    const auto& views = screen->displayView()->headerView()->attachmentViews();
    screen->messageDisplayViewDidTapAttachment(*screen->displayView(), views[0]->attachment());
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2DocumentViewController>(split->topViewControllerForContext(F2AppStackContextDetail)));
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextMaster), master);
    settle(1);
    harness_->savePng("mail_reader_document_pad");
}

// A document attachment: its tap downloads it through the document downloader and opens the
// document viewer on it; the next tap finds the downloaded record instead of another download.
TEST_F(MessageReaderDocumentsTest, ADocumentAttachmentDownloadsAndOpensInTheViewer) {
    auto item = content({}, "The outlook is attached.", {{static_cast<int>(kOwner), "TO"}});
    Json::Value attachment(Json::objectValue);
    attachment["mimeType"] = "application/pdf";
    attachment["descriptor"] = "rates-outlook.pdf";
    attachment["displayableName"] = "Rates outlook.pdf";
    attachment["documentId"] = "DOC-R1";
    attachment["size"] = 2048;
    item["attachments"].append(attachment);
    mail_->addMessageContent(kOwner, "r3", write(item));
    openInbox();
    settle();
    harness_->tap("Note 3");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.find("outlook is attached") != std::string::npos; }));
    const auto& views = screen->displayView()->headerView()->attachmentViews();
    ASSERT_EQ(views.size(), 1u);
    screen->messageDisplayViewDidTapAttachment(*screen->displayView(), views[0]->attachment());
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2DocumentViewController>(navigation_->topViewController()));
    ASSERT_TRUE(harness_->runUntil([&] {
        auto document = research_->findDocumentForDescriptor("rates-outlook.pdf");
        return document && document->complete;
    }, 20));
    ASSERT_EQ(documents_->requests().size(), 1u);
    EXPECT_EQ(documents_->requests()[0].documentId, "DOC-R1");
    navigation_->popViewController(false);
    settle();
    screen->messageDisplayViewDidTapAttachment(*screen->displayView(), views[0]->attachment());
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2DocumentViewController>(navigation_->topViewController()));
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_EQ(documents_->requests().size(), 1u) << "downloaded once";
}

}  // namespace

namespace {

// The template's own style and script reach the page as written, though braced commands are
// looked for over the whole page: the body's command is the page's first link. A body without
// text leaves the page and the style it was given alone.
TEST_F(MessageReaderPadTest, TheTemplateHeadReachesThePageUnchanged) {
    openInbox();
    settle();
    harness_->tap("Rates outlook");
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    auto page = std::dynamic_pointer_cast<F2MessageDisplayWebView>(screen->displayView());
    ASSERT_TRUE(page);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return page->webView()->html().find("Morning") != std::string::npos;
    }));
    const auto path = platform::Bundle::main().pathForResource("message_template", "html");
    ASSERT_TRUE(path);
    std::ifstream in(*path, std::ios::binary);
    std::string head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    head.erase(head.find("<body>"));
    head.replace(head.find("__FONT_SIZE__"), 13, "9.750000");
    const std::string html = page->webView()->html();
    EXPECT_EQ(html.substr(0, html.find("<body>")), head);
    EXPECT_NE(html.find("<a id=\"link_0\" class=\"plain\">ABC US Equity &lt;GO&gt;</a>"), std::string::npos) << html;
    harness_->savePng("mail_reader_template_head_pad");

    ASSERT_EQ(page->delayedLinkCreator() != nullptr, true);
    page->setBody(F2MessageDisplayViewProtocol::Text{}, true, 0);  // the short style of the message stays
    page->setBody(std::make_shared<const std::string>("a\nb"), true);
    ASSERT_TRUE(harness_->runUntil([&] { return page->webView()->html().find("Morning") == std::string::npos; }, 5));
    EXPECT_NE(page->webView()->html().find("<pre>a\nb</pre>"), std::string::npos) << page->webView()->html();
}

// A long body's completion is styled on its queue without holding the body view: a reader closed
// meanwhile lets its view go at once, on the main thread, whose work it is.
TEST_F(MessageReaderTest, ClosingTheReaderWhileALongBodyCompletesReleasesTheViewOnTheMainThread) {
    std::string huge;
    while (huge.size() < 40000) huge += "Line after line of a long note, see www.rates.example.com or ann@stone.test. ";
    mail_->addMessageContent(kOwner, "r5", write(content({"LONG_STYLE"}, huge, {{static_cast<int>(kOwner), "TO"}})));
    openInbox();
    settle();
    harness_->tap("Note 1");
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) {
        return platform::text::utf16Length(t) == F2MessageDisplayView::kSynchronousCharacters;
    }));
    std::weak_ptr<F2MessageDisplayView> view = body(*screen);
    ASSERT_FALSE(view.expired());
    const auto owners = view.use_count();
    harness_->advance(F2MessageDisplayView::kCompletionDelay);  // the completion goes to its queue
    // Were the queue to hold the view, it would be seen holding it while it styles the text.
    EXPECT_FALSE(harness_->runUntil([&] { return view.use_count() > owners; }, 1.0));
    navigation_->popViewController(false);
    screen.reset();
    harness_->pump();
    EXPECT_TRUE(harness_->runUntil([&] { return view.expired(); }, 10));
}

// A tap on the status bar brings the body back to its top; a word selected there gets its menu
// back once the body stands still, as after any other scroll.
TEST_F(MessageReaderTest, TheSelectionMenuComesBackAfterAScrollToTheTop) {
    openInbox();
    settle();
    harness_->tap("Note 1");  // r5: a body several screens long
    settle();
    auto screen = reader();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("The long style", 0) == 0; }));
    auto view = body(*screen);
    ASSERT_TRUE(view);
    const auto label = view->bodyLabel();
    harness_->pressAt(label, {20, 8});
    ASSERT_FALSE(label->selectedText().empty());
    auto menuShown = [] { return platform::ui::MenuController::shared().isMenuVisible(); };
    ASSERT_TRUE(menuShown());
    const double top = view->contentOffset().y;
    harness_->scroll(view, {0, 150});
    ASSERT_GT(view->contentOffset().y, top + 100);
    view->scrollToTop();  // what a tap on the status bar does
    EXPECT_FALSE(menuShown());
    ASSERT_TRUE(harness_->advanceUntil([&] { return !view->isScrollAnimating(); }, 3));
    EXPECT_DOUBLE_EQ(view->contentOffset().y, top);
    EXPECT_TRUE(menuShown());
}

// A waiting message's server files show their sizes; a stored size that is no signed 64-bit
// count (too large, unsigned beyond it, negative, not a number) shows none, on phone and pad.
class FileRecordsTest : public MessageReaderTest {
protected:
    void showsEveryRecord(const std::string& png) {
        struct Record {
            std::string size;  // the JSON of "totalSize"
            std::string text;  // what the pill shows
        };
        const std::vector<Record> records = {
            {"20480", "20KB"}, {"2048.0", "2048B"}, {"1e19", ""}, {"18446744073709551615", ""}, {"-5", ""}, {"\"12\"", ""},
        };
        std::string files;
        for (std::size_t i = 0; i < records.size(); ++i)
            files += std::string(i ? "," : "") + R"({"displayableName":"File )" + std::to_string(i) + R"(.pdf","documentId":"F)" +
                     std::to_string(i) + R"(","totalSize":)" + records[i].size + "}";
        const auto header = openWaitingMessage(
            R"({"timestamp":1552555800,"pendingType":5,"subject":"Figures","content":"See attached.","state":1,)"
            R"("recipients":[{"uuid":5001,"flags":1}],"fileAttachments":[)" + files + "]}",
            [&](const F2MessageDisplayHeaderView& h) { return h.fileAttachmentViews().size() == records.size(); });
        ASSERT_TRUE(header);
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(header->fileAttachmentViews()[i]->sizeLabel()->text(), records[i].text) << records[i].size;
        settle();
        harness_->savePng(png);
    }
};

class FileRecordsPadTest : public FileRecordsTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(FileRecordsTest, EachShowsTheSizeItHolds) { showsEveryRecord("mail_reader_file_sizes_phone"); }

TEST_F(FileRecordsPadTest, EachShowsTheSizeItHolds) { showsEveryRecord("mail_reader_file_sizes_pad"); }

}  // namespace
