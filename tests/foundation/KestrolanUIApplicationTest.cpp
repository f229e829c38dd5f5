/*
 * Exercises the shared application object: the network activity indicator, URL routing, version
 * numbers and locale queries. URLs of the program's own scheme travel from openURL to the delegate
 * and on to its pending handler, which keeps them until a real handler is set; other schemes go to
 * the platform application. Both application objects are process-wide, so the fixture resets them
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Locale.h"
#include "src/foundation/URLHandling/F2URLPendingHandler.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/foundation/kxlib/KXUIInterface.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "tests/foundation/TempHomeTestSupport.h"

using platform::Value;

namespace {

// The start-up subsystem's delegate as the application object sees it: own-scheme URLs go to the
// pending handler of the current run level.
class PendingURLAppDelegate : public platform::ApplicationDelegate {
public:
    // Starts without a handler behind it, so a URL that arrives early is held rather than lost.
    std::shared_ptr<F2URLPendingHandler> pendingURLHandler = F2URLPendingHandler::create();
    std::vector<std::string> sources;

    bool openUrl(const platform::Url& url, const std::string& sourceApplication, const Value& annotation) override {
        // Source and annotation are folded into one string, so a single comparison shows that both
        // were absent: an empty entry means no source application and a null annotation.
        sources.push_back(sourceApplication + (annotation.isNull() ? "" : "+annotation"));
        return pendingURLHandler->handleURL(url);
    }
};

// Takes whatever it is given and records it in order, which lets a test see which of several
// waiting URLs was delivered.
class AcceptingURLHandler : public F2URLHandler {
public:
    std::vector<std::string> urls;
    bool handleURL(const platform::Url& url) override {
        urls.push_back(url.string());
        return true;
    }
};

class KestrolanUIApplicationTest : public foundation_test::TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        platform::Application::resetForTesting();
        app().resetForTesting();
    }
    void TearDown() override {
        // The singletons and the current locale outlive the fixture, so they are cleared here,
        // before the base class takes down the home directory it set up.
        platform::Application::resetForTesting();
        app().resetForTesting();
        platform::text::Locale::setCurrent(std::nullopt);
        TempHomeTest::TearDown();
    }
    static KestrolanUIApplication& app() { return KestrolanUIApplication::sharedApplication(); }
};

TEST_F(KestrolanUIApplicationTest, EachRequesterCountsOnceForTheActivityIndicator) {
    EXPECT_EQ(&app(), &KestrolanUIApplication::sharedApplication());
    EXPECT_EQ(&app().application(), &platform::Application::shared());

    app().hideNetworkActivity("nobody");  // no negative count
    EXPECT_FALSE(app().isNetworkActivityIndicatorVisible());

    app().showNetworkActivity("A");
    app().showNetworkActivity("A");
    // Requesters are remembered by name, not by number of calls. Two shows from A are undone by
    // one hide; a plain counter would still stand at 1 here.
    app().hideNetworkActivity("A");
    EXPECT_FALSE(app().isNetworkActivityIndicatorVisible());

    app().showNetworkActivity("A");
    app().showNetworkActivity("F2Authentication.connecting");
    app().hideNetworkActivity("A");
    // C never asked for the indicator, so its hide must not take away the entry of the requester
    // that is still busy.
    app().hideNetworkActivity("C");
    EXPECT_TRUE(app().isNetworkActivityIndicatorVisible());
    app().hideNetworkActivity("F2Authentication.connecting");
    EXPECT_FALSE(app().isNetworkActivityIndicatorVisible());

    EXPECT_FALSE(app().isActive());
    app().setIsActive(true);
    EXPECT_TRUE(app().isActive());
}

TEST_F(KestrolanUIApplicationTest, OwnSchemeURLsGoToTheDelegateAndWaitForAHandler) {
    auto delegate = std::make_shared<PendingURLAppDelegate>();
    platform::Application::shared().setDelegate(delegate);

    // Both calls report success although no handler exists yet, because holding the URL counts as
    // handling it. The scheme is matched without regard to case, and the URL keeps its spelling.
    EXPECT_TRUE(app().openURL(*platform::Url::parse("kxg:quote/ABC")));
    EXPECT_TRUE(app().openURL(*platform::Url::parse("KXG://news?id=7")));
    EXPECT_EQ(delegate->sources, (std::vector<std::string>{"", ""})) << "no source application, no annotation";
    EXPECT_TRUE(platform::Application::shared().openedUrls().empty()) << "nothing went to another application";

    auto handler = std::make_shared<AcceptingURLHandler>();
    delegate->pendingURLHandler->setHandler(handler);
    EXPECT_EQ(delegate->pendingURLHandler->handlePendingURL(), PendingURLHandled);
    // Only one URL can wait: the second open replaced the quote URL, so the handler sees the news
    // URL alone.
    EXPECT_EQ(handler->urls, std::vector<std::string>{"KXG://news?id=7"});

    // Other schemes leave the application.
    EXPECT_TRUE(app().openURL(*platform::Url::parse("https://example.com/a")));
    // A URL the platform refuses returns false and leaves no trace in openedUrls, so the size
    // below stays at 1.
    EXPECT_FALSE(app().openURL(*platform::Url::parse("ftp://example.com/a")));
    ASSERT_EQ(platform::Application::shared().openedUrls().size(), 1u);
    EXPECT_EQ(platform::Application::shared().openedUrls()[0].string(), "https://example.com/a");
    // Still the two entries from the own-scheme URLs: the delegate is not asked about other
    // schemes.
    EXPECT_EQ(delegate->sources.size(), 2u);

    platform::Application::shared().setDelegate(nullptr);
    // With no delegate there is nowhere to hold an own-scheme URL, so the call fails instead of
    // falling back to the platform.
    EXPECT_FALSE(app().openURL(*platform::Url::parse("kxg:x")));
}

TEST_F(KestrolanUIApplicationTest, VersionsComeFromTheInformationList) {
    // The version is the leading integer of the value, whether text or number: 1.0.0 gives 1, a
    // space before 7x is skipped, and text without a leading digit gives 0.
    const struct {
        Value version;
        int expected;
    } cases[] = {
        {Value(), 0}, {Value("410"), 410}, {Value(410), 410}, {Value("1.0.0"), 1}, {Value(" 7x"), 7}, {Value("x"), 0},
    };
    for (const auto& c : cases) {
        Value info = Value::dictionary({{"CFBundleVersion", "1234"}});
        // A null case leaves the key out altogether. The result is then 0, which shows that
        // versionInt does not fall back to CFBundleVersion, here 1234.
        if (!c.version.isNull()) info["KXApplicationVersion"] = c.version;
        setInfo(info);
        EXPECT_EQ(app().versionInt(), c.expected) << c.version.description();
        EXPECT_EQ(KXUIInterface::getApplicationVersion(), c.expected);
        EXPECT_EQ(F2Utils::KXApplicationVersion(), c.expected);
    }
    // The version string is read from CFBundleVersion, so the last table row, whose version is x,
    // has no effect on it.
    EXPECT_EQ(app().versionString(), "1234");
    EXPECT_EQ(F2Utils::appVersionFromBundle(), "1234");
    setInfo(Value::dictionary());
    EXPECT_EQ(app().versionString(), "");
}

TEST_F(KestrolanUIApplicationTest, LocaleAndLanguage) {
    platform::text::Locale::setCurrent(platform::text::Locale("de_DE"));
    EXPECT_EQ(app().localeString(), "de_DE");
    // The language comes from the AppleLanguages default and not from the locale, so de_DE does
    // not make it German. The fallback is en.
    EXPECT_EQ(app().languageString(), "en") << "no preferred language";

    platform::UserDefaults::standard().set("AppleLanguages", Value::array({"fr", "en"}));
    EXPECT_EQ(app().languageString(), "fr");
    platform::UserDefaults::standard().set("AppleLanguages", Value::array({""}));
    EXPECT_EQ(app().languageString(), "en") << "an empty first language";
}

}  // namespace
