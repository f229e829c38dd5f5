// The security report end to end, as the program composes it: the report asked for from the quote
// screen's toolbar, generated only once the person confirms, and its mail arriving in the user's
// inbox through the message store, which the quote screen watches: "Report Ready" opens the
// report in the document viewer; a failed report says "Report Failed".

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/AlertView.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchDocumentObserver.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/quote/PIB/F2PIBMessageObserver.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteReportFlow.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/startup/KXAModules.h"
#include "src/startup/KXAShellComposition.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "testing/gateway/DocumentServer.h"
#include "testing/gateway/quote/ReportTopicsServices.h"
#include "tests/mail/ui/MailScreenTestSupport.h"

namespace quote_report_mail_test {
namespace {

using platform::ui::input::ViewQuery;

class QuoteReportMailTest : public mail_test::MailScreenTest {
protected:
    void SetUp() override {
        MailScreenTest::SetUp();
        reports_ = testgateway::ReportTopicsServices::install(*gateway_);
        reports_->setMailServices(mail_);
        documents_ = testgateway::DocumentServer::create();
        documents_->start();
        documents_->installSessionService(*gateway_);
        const auto caFile = (dir_.path() / "documents-ca.pem").string();
        documents_->writeCaFile(caFile);
        startOwner();
        platform::UserDefaults::standard().set("uuidKey", platform::Value(static_cast<std::int64_t>(kOwner)));
        service_ = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
        research_ = KXAResearchManager::create(kOwner, transport_, owner_->keyStore(), {.documentBaseUrl = {}, .caFile = caFile});
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<KXAResearchManager>::create("documents", research_, {}));
        // The program's own module list fills the quote screen's slots, its mail watch among them.
        installShellComposition(modules_);
        registerAllModules(modules_);
        context_ = F2UserContext::create(
            {.transport = transport_, .tarvoManager = owner_, .messageService = service_, .userServices = services});
        context_->startServices();
        app_ = std::make_shared<F2SecurityApp>(context_);
        app_->setup();
        context_->appRegistry()->registerApp(app_);
        // The user's frame, whose toolbar carries the quote's report item.
        user_ = F2UserViewController::controllerWithUserContext(context_);
        harness_->show(user_);
    }
    void TearDown() override {
        platform::ui::AlertView::cancelAll();
        stack_.reset();
        user_.reset();
        app_.reset();
        if (context_) context_->stopServices();
        context_.reset();
        research_.reset();
        service_.reset();
        F2QuoteReportFlow::setMessageSourceMaker({});
        F2QuoteNewsSectionController::setSlots({});
        F2QuoteViewControllerPad::setPanelSlots({});
        MailScreenTest::TearDown();
        documents_.reset();
    }

    // The quote of an equity, opened as the quote command opens it.
    std::shared_ptr<platform::ui::ViewController> openQuote() {
        user_->performSegue(F2QuoteViewController::segueWithTicker("ABC US Equity"), false);
        harness_->advance(1);
        stack_ = app_->appStack();
        return stack_ ? stack_->topViewControllerForContext(1) : nullptr;
    }
    bool shown(const std::string& text) const { return !harness_->findAll(ViewQuery::text(text)).empty(); }
    bool generateEnabled() const {
        for (const auto& view : harness_->findAll(ViewQuery::text("Generate")))
            if (auto button = std::dynamic_pointer_cast<platform::ui::ActionButtonView>(view); button && button->isEnabled()) return true;
        return false;
    }
    std::size_t generateRequests() const {
        const auto all = reports_->requests();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](const std::string& body) {
            return body.find("generateAndSendReportRequest") != std::string::npos;
        }));
    }
    // The report screen from the toolbar, its topics in, "Generate" tapped.
    void askForReport() {
        harness_->tap("Report");
        // Generate is enabled once the topics are in and one is chosen; a person taps it then.
        ASSERT_TRUE(waitFor([&] { return generateEnabled() && shown("Company Overview"); }));
        harness_->pump();
        harness_->tap("Generate");
        ASSERT_TRUE(waitFor([&] { return shown("Generating Report"); }));
    }

    // A report mail with one PDF attachment put in the user's inbox, as the report service mails it.
    void mailReport(const std::string& id, const std::string& subject, const std::string& name, const std::string& descriptor,
                    const std::string& documentId) {
        Json::Value attachment(Json::objectValue);
        attachment["mimeType"] = "application/pdf";
        attachment["displayableName"] = name;
        attachment["descriptor"] = descriptor;
        attachment["documentId"] = documentId;
        Json::Value content(Json::objectValue);
        content["textPages"].append("Your security report is attached.");
        content["attachments"].append(attachment);
        mail_->addMessageContent(kOwner, id, write(content));
        Json::Value event(Json::objectValue);
        event["subject"] = subject;
        event["tags"].append("00000001");
        event["flags"].append("ATTACHMENT");
        services_->putItem(kOwner, "MSG_INBOX", id, write(event), {}, true);
    }
    static std::string write(const Json::Value& value) {
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        return Json::writeString(writer, value);
    }

    KXAModuleRegistry modules_;
    std::shared_ptr<testgateway::ReportTopicsServices> reports_;
    std::shared_ptr<testgateway::DocumentServer> documents_;
    std::shared_ptr<F2MessageService> service_;
    std::shared_ptr<KXAResearchManager> research_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2SecurityApp> app_;
    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<F2UserViewController> user_;
};

TEST_F(QuoteReportMailTest, TheReportMailArrivesAsReportReadyAndViewNowOpensTheReport) {
    auto quote = openQuote();
    ASSERT_TRUE(quote);
    // Cancel closes the report screen and asks for nothing.
    harness_->tap("Report");
    ASSERT_TRUE(waitFor([&] { return shown("Cancel"); }));
    harness_->tap("Cancel");
    EXPECT_FALSE(shown("Generate"));

    ASSERT_NO_FATAL_FAILURE(askForReport());
    harness_->advance(1);
    EXPECT_EQ(generateRequests(), 0u) << "nothing is asked for before the confirmation";
    harness_->tap("Ok");
    ASSERT_TRUE(waitFor([&] { return generateRequests() == 1; }));
    EXPECT_FALSE(shown("Generate"));

    // The mail comes to the inbox; its content is fetched and announced.
    ASSERT_TRUE(waitFor([&] { return shown("Report Ready"); }, 20));
    EXPECT_TRUE(shown("Report.pdf has arrived in your inbox."));
    harness_->savePng("quote-report-ready-phone");
    harness_->tap("View Now");
    auto viewer = std::dynamic_pointer_cast<F2DocumentViewController>(stack_->topViewControllerForContext(1));
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(viewer->document());
    ASSERT_EQ(reports_->tokens().size(), 1u);
    EXPECT_EQ(viewer->document()->headline, "Report.pdf");
    EXPECT_EQ(viewer->document()->documentId.rfind("DOC-REPORT-", 0), 0u) << viewer->document()->documentId;
    EXPECT_EQ(research_->findDocumentForDescriptor(viewer->document()->descriptor), viewer->document());
}

// Counts the downloads of one document started.
struct QueueEar : KXAResearchDocumentObserver {
    void researchDownloadQueued(const std::shared_ptr<KXAResearchDocument>&) override { ++queued; }
    int queued = 0;
};

TEST_F(QuoteReportMailTest, ViewNowDownloadsAgainAReportWhoseDownloadFailed) {
    ASSERT_TRUE(openQuote());
    ASSERT_NO_FATAL_FAILURE(askForReport());
    harness_->tap("Ok");
    ASSERT_TRUE(waitFor([&] { return shown("Report Ready"); }, 20));
    harness_->tap("View Now");
    auto viewer = std::dynamic_pointer_cast<F2DocumentViewController>(stack_->topViewControllerForContext(1));
    ASSERT_TRUE(viewer && viewer->document());
    const auto document = viewer->document();
    auto ear = std::make_shared<QueueEar>();
    research_->addDocumentObserver(ear, document->documentId);
    // The document server does not know the report: its download fails.
    ASSERT_TRUE(waitFor([&] { return document->failed; }));
    stack_->popViewControllerAnimated(false);
    harness_->pump();

    // The same report mailed again for a second request.
    reports_->setMailServices(nullptr);
    ASSERT_NO_FATAL_FAILURE(askForReport());
    harness_->tap("Ok");
    ASSERT_TRUE(waitFor([&] { return reports_->tokens().size() == 2; }));
    mailReport("R2", reports_->tokens().back() + ":0", document->headline, document->descriptor, document->documentId);
    ASSERT_TRUE(waitFor([&] { return shown("Report Ready"); }, 20));
    harness_->tap("View Now");
    ASSERT_TRUE(waitFor([&] { return ear->queued == 1; }));
    auto again = std::dynamic_pointer_cast<F2DocumentViewController>(stack_->topViewControllerForContext(1));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->document(), document);
}

// The store tells of a mail leaving the inbox without a header: the watch passes it by and the
// report that comes after is still recognised.
TEST_F(QuoteReportMailTest, AMailLeavingTheInboxWhileTheReportIsAwaitedIsPassedBy) {
    reports_->setMailServices(nullptr);
    int arrived = 0;
    int left = 0;
    auto ear = std::make_shared<int>();
    service_->notifications()->addMessageUpdateObserver(ear, [&](const platform::Notification& notification) {
        const auto& info = F2MessageNotificationInfo::from(notification);
        if (!info.indexPath || info.indexPath->messageId() != "L1") return;
        ++(info.header ? arrived : left);
    });
    ASSERT_TRUE(openQuote());
    ASSERT_NO_FATAL_FAILURE(askForReport());
    harness_->tap("Ok");
    ASSERT_TRUE(waitFor([&] { return reports_->tokens().size() == 1; }));
    Json::Value lunch(Json::objectValue);
    lunch["subject"] = "Lunch?";
    lunch["tags"].append("00000001");
    services_->putItem(kOwner, "MSG_INBOX", "L1", write(lunch), {}, true);
    ASSERT_TRUE(waitFor([&] { return arrived > 0; }, 20));
    services_->eraseItem(kOwner, "MSG_INBOX", "L1", true);
    ASSERT_TRUE(waitFor([&] { return left > 0; }, 20));

    mailReport("R1", reports_->tokens().back() + ":0", "Report.pdf", "descriptor-R1", "DOC-REPORT-R1");
    ASSERT_TRUE(waitFor([&] { return shown("Report Ready"); }, 20));
    EXPECT_TRUE(shown("Report.pdf has arrived in your inbox."));
}

// The store's content error names no message; the watch still asks for the report's content
// again, late enough for the store to fetch it anew, and the report comes.
TEST_F(QuoteReportMailTest, AReportWhoseContentFailsOnceStillArrives) {
    int errors = 0;
    auto ear = std::make_shared<int>();
    service_->notifications()->addMessageContentObserver(ear, [&](const platform::Notification& notification) {
        if (F2MessageNotificationInfo::from(notification).contentError) ++errors;
    });
    mail_->script("fetchMessageContent", testgateway::MailServices::Script::NotAnObject);
    ASSERT_TRUE(openQuote());
    ASSERT_NO_FATAL_FAILURE(askForReport());
    harness_->tap("Ok");
    ASSERT_TRUE(waitFor([&] { return errors > 0; }, 20));
    mail_->script("fetchMessageContent", testgateway::MailServices::Script::Answer);
    harness_->advance(F2PIBMessageObserver::kContentRetryDelays[0] + 1);
    EXPECT_TRUE(waitFor([&] { return shown("Report Ready"); }, 20));
    EXPECT_TRUE(shown("Report.pdf has arrived in your inbox."));
}

TEST_F(QuoteReportMailTest, AFailedReportMailSaysReportFailed) {
    reports_->setMailFails(true);
    ASSERT_TRUE(openQuote());
    ASSERT_NO_FATAL_FAILURE(askForReport());
    harness_->tap("Ok");
    ASSERT_TRUE(waitFor([&] { return shown("Report Failed"); }, 20));
    EXPECT_FALSE(shown("Report Ready"));
    harness_->tap("OK");
    EXPECT_FALSE(shown("Report Failed"));
}

}  // namespace
}  // namespace quote_report_mail_test
