#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/network/HttpCookieStorage.h"
#include "platform/network/UrlRequest.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewDelegate.h"
#include "platform/webload/HttpsWebPageHandler.h"
#include "testing/gateway/TestCertificates.h"
#include "testing/gateway/terminal/TerminalWebHost.h"
#include "testing/support/TempDir.h"

using namespace platform::ui;
using platform::Url;
using testgateway::TerminalWebHost;

namespace {

class Recorder : public WebViewDelegate {
public:
    std::vector<std::string> calls;
    bool finished = false;
    void didFinishLoad(WebView& view) override {
        calls.push_back("finish " + view.request()->string());
        finished = true;
    }
    void didFailLoad(WebView&, const platform::Error& error) override {
        calls.push_back("fail " + std::to_string(error.code));
        finished = true;
    }
};

class HttpsPages : public ::testing::Test {
protected:
    void SetUp() override {
        const auto certificates = testgateway::TestCertificates::generate("localhost");
        caFile = (dir.path() / "ca.pem").string();
        std::ofstream(caFile) << certificates.caCertificatePem;
        TerminalWebHost::Options options;
        options.certificates = certificates;
        options.passwords = {{"WEBTERM", "p&ss=w+rd %"}};
        host = TerminalWebHost::create(options);
        host->start();
        cookies = std::make_shared<platform::HttpCookieStorage>();
        view = WebView::create({0, 0, 320, 480});
        HttpsWebPageHandler::Configuration configuration;
        configuration.caFile = caFile;
        configuration.cookies = cookies;
        handler = HttpsWebPageHandler::create(configuration);
        view->setPageHandler(handler);
        recorder = std::make_shared<Recorder>();
        view->setDelegate(recorder);
    }
    void TearDown() override { host->stop(); }

    std::string address(const std::string& path) const { return "https://" + host->host() + path; }
    bool waitForLoad() {
        const bool done = platform::RunLoop::main().runUntil([&] { return recorder->finished; }, 20);
        recorder->finished = false;
        return done;
    }

    testing_support::TempDir dir;
    std::string caFile;
    std::shared_ptr<TerminalWebHost> host;
    std::shared_ptr<platform::HttpCookieStorage> cookies;
    std::shared_ptr<WebView> view;
    std::shared_ptr<HttpsWebPageHandler> handler;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(HttpsPages, FormPostFollowsTheRedirectWithTheCookieItSet) {
    view->loadRequest(*Url::parse(address(std::string(TerminalWebHost::kLoginPath) + "?user=WEBTERM")));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(view->stringByEvaluatingJavaScript("document.title"), "Terminal Web Login");

    WebRequest post;
    post.url = *Url::parse(address(TerminalWebHost::kLoginPath));
    post.method = "POST";
    post.body = "LoginType=Explicit&user=WEBTERM&password=" + Url::percentEncode("p&ss=w+rd %");
    view->loadRequest(post);
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(recorder->calls.back(), "finish " + address(TerminalWebHost::kLoginPath));
    EXPECT_EQ(handler->lastUrl(), address(TerminalWebHost::kHomePath));
    EXPECT_EQ(view->stringByEvaluatingJavaScript(" document.title; "), "Your Desktop");

    const auto kept = cookies->cookies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, TerminalWebHost::kCookieName);
    EXPECT_TRUE(kept[0].secure);
    EXPECT_EQ(kept[0].path, "/default");
    const auto received = host->received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received[1].status, 302);
    EXPECT_EQ(received[2].method, "GET");  // a 302 after a POST goes on as a GET
    EXPECT_EQ(received[2].headers.at("cookie"), std::string(TerminalWebHost::kCookieName) + "=" + kept[0].value);
}

TEST_F(HttpsPages, WhatIsNotASecureHtmlPageFails) {
    struct Case {
        std::string url;
        std::size_t maxBytes;
        std::int64_t code;
        bool reachesHost;
    };
    const std::vector<Case> cases = {
        {"http://" + host->host() + TerminalWebHost::kLoginPath, 1 << 20, platform::UrlErrorUnsupportedURL, false},
        {"file:///etc/passwd", 1 << 20, platform::UrlErrorUnsupportedURL, false},
        {address(TerminalWebHost::kHelpIndexPath), 1 << 20, HttpsWebPageHandler::kNotHtmlError, true},
        {address("/nothing/here"), 1 << 20, HttpsWebPageHandler::kNotHtmlError, true},
        {address(TerminalWebHost::kLoginPath), 100, HttpsWebPageHandler::kTooLargeError, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpsWebPageHandler::Configuration configuration;
        configuration.caFile = caFile;
        configuration.cookies = cookies;
        configuration.maxBytes = c.maxBytes;
        view->setPageHandler(HttpsWebPageHandler::create(configuration));
        const auto before = host->received().size();
        view->loadRequest(*Url::parse(c.url));
        ASSERT_TRUE(waitForLoad());
        EXPECT_EQ(recorder->calls.back(), "fail " + std::to_string(c.code));
        EXPECT_EQ(host->received().size() > before, c.reachesHost);
    }
}

TEST_F(HttpsPages, AnUntrustedServerIsRefused) {
    HttpsWebPageHandler::Configuration configuration;
    configuration.caFile = (dir.path() / "other.pem").string();
    std::ofstream(configuration.caFile) << testgateway::TestCertificates::generate("localhost").caCertificatePem;
    view->setPageHandler(HttpsWebPageHandler::create(configuration));
    view->loadRequest(*Url::parse(address(TerminalWebHost::kLoginPath)));
    ASSERT_TRUE(waitForLoad());
    EXPECT_NE(recorder->calls.back().rfind("fail ", 0), std::string::npos);
    EXPECT_TRUE(view->html().empty());
}

TEST_F(HttpsPages, ANewLoadCancelsTheFetchUnderWay) {
    view->loadRequest(*Url::parse(address(TerminalWebHost::kLoginPath)));
    platform::RunLoop::main().pump();  // the first fetch has started
    view->loadRequest(*Url::parse(address("/default/help/ipad/en/keys.html")));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return recorder->calls.size() == 2; }, 20));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"fail -999", "finish " + address("/default/help/ipad/en/keys.html")}));
    EXPECT_EQ(view->stringByEvaluatingJavaScript("document.title"), "keys.html");
}

TEST(HttpsPageTitle, TitleTextIsDecodedAndCollapsed) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<html><head><TITLE>  Log\n  In &amp; Go </TITLE></head></html>", "Log In & Go"},
        {"<title lang=\"en\">&lt;b&gt; &quot;x&quot;</title>", "<b> \"x\""},
        {"<p>no title</p>", ""},
        {"<title>never closed", ""},
    };
    for (const auto& [html, title] : cases) EXPECT_EQ(HttpsWebPageHandler::titleOf(html), title) << html;
}

}  // namespace
