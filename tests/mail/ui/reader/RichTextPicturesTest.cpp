#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/ui/reader/F2Dwnld.h"
#include "src/mail/ui/reader/F2MessageDisplayWebViewV2.h"
#include "src/mail/ui/reader/F2MessagePictureProtocol.h"
#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/gateway/DocumentServer.h"
#include "testing/gateway/mail/MailPictureServer.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

std::string bundlePicture(const std::string& name) {
    const auto path = platform::Bundle::main().pathForResource(name, {}, "images");
    if (!path) return {};
    std::ifstream in(*path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An HTML message whose pictures are real: its inline one on the document server, its outside ones
// on a web server of its own, both over loopback HTTPS with authorities made for this test only.
class RichTextPicturesTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        auto options = testing_support::ScreenHarness::Options::phone();
        options.start = platform::Date{static_cast<double>(std::time(nullptr))};
        harness_ = std::make_unique<testing_support::ScreenHarness>(options);
        TransactionLayerScenario::SetUp();
        documents_ = testgateway::DocumentServer::create();
        documents_->start();
        documents_->installSessionService(*gateway_);
        const auto documentsCa = (dir_.path() / "documents-ca.pem").string();
        documents_->writeCaFile(documentsCa);
        chart_ = bundlePicture("home_customize_with_banner.png");
        ASSERT_FALSE(chart_.empty());
        documents_->setDocument("DOC-CHART-1", {.body = chart_, .contentType = "image/png"});
        documents_->setDocument("DOC-BROKEN", {.body = "never", .failTimes = 1000, .failStatus = 500});
        pictures_ = testgateway::MailPictureServer::create();
        pictures_->start();
        const auto picturesCa = (dir_.path() / "pictures-ca.pem").string();
        pictures_->writeCaFile(picturesCa);
        pictures_->setPicture("banner.png", {.bytes = bundlePicture("notification_banners.png")});
        F2MessagePictureProtocol::setCaFile(picturesCa);
        ASSERT_TRUE(login());
        keyStore_ = Tarvo::Key::Store::create(4242);
        ASSERT_TRUE(keyStore_->unlock());
        research_ = KXAResearchManager::create(4242, transport_, keyStore_, {.documentBaseUrl = {}, .caFile = documentsCa});
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<KXAResearchManager>::create("documents", research_, {}));
        context_ = F2UserContext::create({.userServices = services});
        context_->startServices();
    }
    void TearDown() override {
        view_.reset();
        if (context_) context_->stopServices();
        context_.reset();
        research_.reset();
        F2MessagePictureProtocol::setCaFile({});
        F2MessagePictureProtocol::clearAllowed();
        if (pictures_) pictures_->stop();
        if (documents_) documents_->stop();
        TransactionLayerScenario::TearDown();
        harness_.reset();
    }

    static std::shared_ptr<KXAMessageAttachment> inlinePicture(const std::string& documentId, const std::string& descriptor,
                                                               const std::string& contentId) {
        MSG::cAttachment a("image/png", descriptor, descriptor);
        a.documentId = documentId;
        a.imageContentId = contentId;
        a.hidden = true;
        return KXAMessageAttachment::initWithAttachment(a);
    }
    void open(const std::string& html, bool showPictures, std::vector<std::shared_ptr<KXAMessageAttachment>> attachments) {
        view_ = F2MessageDisplayWebViewV2::initWithFrame({0, 0, 320, 568}, context_, {});
        harness_->show(std::static_pointer_cast<platform::ui::View>(view_));
        view_->headerView()->setSender(KXAMessagePerson::personWithUUID(5001, "Bob Stone"));
        view_->headerView()->setSubject(std::string("Chart of the day"));
        view_->headerView()->layoutSubviews();
        view_->setBodyHtml(std::make_shared<const std::string>(html), true, true, showPictures, attachments);
        ASSERT_TRUE(harness_->runUntil([&] { return view_->webViewAdapter()->webPageState() ==
                                                   F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet; }, 10));
    }
    std::vector<std::string> pictureRequests() const {
        std::vector<std::string> out;
        for (const auto& r : pictures_->requests()) out.push_back(r.name + " " + std::to_string(r.status));
        return out;
    }
    // Every picture of the page fetched, the inline one from its downloaded file.
    bool allShown(const std::string& contentId) const {
        const auto& files = view_->pageHandler()->imageFiles();
        return files.count(contentId) && pictures_->requests().size() >= 2 && view_->webView()->loadingResources().empty();
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::DocumentServer> documents_;
    std::shared_ptr<testgateway::MailPictureServer> pictures_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<KXAResearchManager> research_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2MessageDisplayWebViewV2> view_;
    std::string chart_;
};

std::string html(const std::string& base) {
    return "<p>Chart of the day:</p><p><img src=\"cid:chart1\"></p><p><img src=\"" + base + "/banner.png\"></p>"
           "<p><img src=\"" + base + "/gone.png\"></p><p>Regards, Bob</p>";
}

// Nothing is fetched before the user allows it; "Show Pictures" downloads the inline picture that
// matches by content id through the document downloader and loads the outside ones from their
// server, which the test's own authority vouches for.
TEST_F(RichTextPicturesTest, ShowPicturesDownloadsTheInlineOnesAndLoadsTheOutsideOnes) {
    open(html(pictures_->baseUrl()), false,
         {inlinePicture("DOC-CHART-1", "chart1.png", "chart1"), inlinePicture("DOC-OTHER", "other.png", "other")});
    ASSERT_TRUE(harness_->runUntil([&] { return view_->isShowPictureButtonPresent(); }, 10));
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(documents_->requests().empty());
    EXPECT_TRUE(pictures_->requests().empty());
    EXPECT_TRUE(view_->imageDownloads().empty());

    harness_->tap(testing_support::ViewQuery::text("Show Pictures"));
    EXPECT_FALSE(view_->isShowPictureButtonPresent());
    ASSERT_EQ(view_->imageDownloads().size(), 1u);  // only the attachment the page names
    ASSERT_TRUE(harness_->runUntil([&] { return allShown("chart1"); }, 20));
    ASSERT_EQ(documents_->requests().size(), 1u);
    EXPECT_EQ(documents_->requests()[0].documentId, "DOC-CHART-1");
    // (The page is drawn again when the inline picture arrives, and asks for the others again.)
    const auto requests = pictureRequests();
    EXPECT_EQ(std::set<std::string>(requests.begin(), requests.end()), (std::set<std::string>{"banner.png 200", "gone.png 404"}));
    // The downloaded file is the server's picture, inside the documents folder.
    const auto file = view_->pageHandler()->imageFiles().at("chart1");
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), chart_);
    harness_->savePng("mail_reader_rich_pictures_loaded");

    // The same message shown again with its pictures allowed: the inline picture comes from the
    // downloader's store, not from the server again.
    open(html(pictures_->baseUrl()), true, {inlinePicture("DOC-CHART-1", "chart1.png", "chart1")});
    ASSERT_TRUE(harness_->runUntil([&] { return view_->pageHandler()->imageFiles().count("chart1") > 0; }, 20));
    EXPECT_EQ(documents_->requests().size(), 1u);
    EXPECT_EQ(view_->pageHandler()->imageFiles().at("chart1"), file);

    // The next message withdraws the downloads of this one.
    view_->setBodyHtml(std::make_shared<const std::string>("<p>No pictures</p>"), true, false, false, {});
    EXPECT_TRUE(view_->imageDownloads().empty());
    ASSERT_TRUE(harness_->runUntil([&] { return !view_->isShowPictureButtonPresent() &&
                                                view_->pageHandler()->bodyHtml().find("No pictures") != std::string::npos; }, 10));
    // Every message and picture loaded the page anew; none of those pages is kept behind it.
    EXPECT_FALSE(view_->webView()->canGoBack());
}

// A message whose pictures were allowed before starts its downloads at once, a picture matched by
// descriptor as well; a download that fails leaves the picture missing and changes nothing else;
// the outside server is trusted only through the authority given for it.
TEST_F(RichTextPicturesTest, AllowedBeforeFailingDownloadsAndAnUntrustedServer) {
    F2MessagePictureProtocol::setCaFile({});  // the system's trust: the test's server is unknown to it
    open("<p><img src=\"cid:broken.png\"></p><p><img src=\"cid:chart1\"></p><p><img src=\"" + pictures_->baseUrl() + "/banner.png\"></p>",
         true, {inlinePicture("DOC-BROKEN", "broken.png", "x1"), inlinePicture("DOC-CHART-1", "chart1.png", "chart1")});
    EXPECT_FALSE(view_->isShowPictureButtonPresent());
    ASSERT_TRUE(harness_->runUntil([&] { return view_->imageDownloads().size() == 2; }, 10));
    ASSERT_TRUE(harness_->runUntil([&] { return view_->pageHandler()->imageFiles().count("chart1") &&
                                                research_->failedItems().size() == 1 &&
                                                view_->webView()->loadingResources().empty(); }, 20));
    EXPECT_FALSE(view_->isShowPictureButtonPresent());
    EXPECT_EQ(view_->pageHandler()->imageFiles().size(), 1u);
    EXPECT_TRUE(pictures_->requests().empty());  // no TLS session was completed with an untrusted peer
    // Dropping a download withdraws its document from the queue.
    auto held = F2Dwnld::initWithResearchManger(research_, inlinePicture("DOC-CHART-2", "c2.png", "c2"));
    ASSERT_TRUE(held);
    EXPECT_EQ(research_->downloadQueue().size(), 1u);
    held.reset();
    EXPECT_TRUE(research_->downloadQueue().empty());
    EXPECT_FALSE(F2Dwnld::initWithResearchManger(research_, KXAMessageAttachment::attachmentWithCommand("GO", "x")));
}

}  // namespace
