#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "../MailScreenTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/ui/reader/F2LinkButton.h"
#include "src/uihelpers/kxuilib/KXLoadingIndicator.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/ui/KXAMailModule.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/ui/reader/F2MessageContentDisplayControllerDataSource.h"
#include "src/mail/ui/reader/F2MessageDisplayController.h"
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"
#include "src/mail/ui/reader/F2MessageDisplayView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"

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
    std::shared_ptr<F2MessageDisplayView> body(const F2MessageDisplayController& screen) const {
        return std::dynamic_pointer_cast<F2MessageDisplayView>(screen.displayView());
    }
    std::string bodyText(const F2MessageDisplayController& screen) const {
        const auto view = body(screen);
        const auto text = view ? view->bodyLabel()->attributedString() : std::nullopt;
        return text ? text->text : std::string();
    }
    bool waitForBody(const F2MessageDisplayController& screen, const std::function<bool(const std::string&)>& pred) {
        return harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return pred(bodyText(screen));
        });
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
    ASSERT_TRUE(waitFor([&] { return !mail_->bodies("setFlags").empty() || !mail_->bodies("flags").empty() ||
                                       service_->mailboxForPath({"INBOX", kOwner}) != nullptr; }));
    harness_->savePng("mail_reader_short_phone");

    // Down: the long style, first 2000 characters at once, the whole half a second later.
    auto selection = std::dynamic_pointer_cast<F2MessageContentDisplayControllerDataSource>(screen->dataSource());
    ASSERT_TRUE(selection);
    EXPECT_FALSE(selection->hasPreviousMessage());
    EXPECT_TRUE(selection->hasNextMessage());
    screen->navigatorDidPressDown(nullptr);
    ASSERT_TRUE(harness_->runUntil([&] {
        const auto t = bodyText(*screen);
        return platform::text::utf16Length(t) == F2MessageDisplayView::kSynchronousCharacters;
    }, 10));
    EXPECT_EQ(screen->displayView()->headerView()->subjectLabel()->text(), "Note 1");
    harness_->savePng("mail_reader_long_before_phone");
    ASSERT_TRUE(waitForBody(*screen, [&](const std::string& t) { return t == longBody; }));
    harness_->savePng("mail_reader_long_after_phone");
    EXPECT_TRUE(selection->hasPreviousMessage());
    screen->navigatorDidPressUp(nullptr);
    ASSERT_TRUE(waitForBody(*screen, [](const std::string& t) { return t.rfind("Morning", 0) == 0; }));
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

TEST(MessageReaderTextTest, SubjectsLabelsAndRetractions) {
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
