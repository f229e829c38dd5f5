/*
 * Plays the bundle's demo pages in a real web view on a simulated phone and pad, tapping controls
 * by their text and reading the results from the visible page. show() builds the view, puts it on
 * the harness screen and starts it; a test then waits until the page is ready before it touches
 * anything. Scripts sent to the page pass through a player that counts those it refuses, and the
 * tests use that count to check both sides. Screenshots are saved along the way under names that
 * carry the idiom.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebView.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/web/ui/TarvoWeb/TarvoPackagePageHandler.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/TarvoWeb/TarvoWebViewDelegate.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using testing_support::ScreenHarness;

// Records each title in order and allows every command, which is why the page later shows "Can
// WDEMO run? true".
class TitleOwner : public TarvoWebViewDelegate {
public:
    void setPageTitle(const std::string& title) override { titles.push_back(title); }
    bool canUseCommand(const std::optional<std::string>&) override { return true; }
    std::vector<std::string> titles;
};

// The bundle's own demo pages, played by the package player in a web view on each idiom.
class PagePlayerTest : public ::testing::TestWithParam<platform::Device::Idiom> {
protected:
    PagePlayerTest() : harness_(GetParam() == platform::Device::Idiom::Pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone()) {
        // The load queue is shared by all web views, so it is cleared before and after each test;
        // a load left by one test could otherwise hold up or disturb the next.
        TarvoWebView::resetLoadQueueForTesting();
        keyStore_ = Tarvo::Key::Store::create(1000);
        EXPECT_TRUE(keyStore_->unlock());
    }
    ~PagePlayerTest() override { TarvoWebView::resetLoadQueueForTesting(); }
    std::string idiom() const { return GetParam() == platform::Device::Idiom::Pad ? "pad" : "phone"; }

    // Builds and starts a view for user 1000 with the fixture's key store. Loading goes on after
    // the return, so the caller has to advance the harness before reading the page.
    std::shared_ptr<TarvoWebView> show(const std::string& package, const std::optional<std::string>& file,
                                       const std::optional<std::string>& data, const std::optional<std::string>& linkedFrom) {
        TarvoWebView::Options options;
        options.ownerUuid = 1000;
        options.keyStore = keyStore_;
        options.packageName = package;
        options.filename = file;
        options.data = data;
        options.linkedFrom = linkedFrom;
        auto view = TarvoWebView::create(harness_.options().screenSize ? platform::ui::Rect{} : platform::ui::Rect{}, std::move(options));
        auto root = platform::ui::View::create();
        root->setBackgroundColor(platform::ui::Color::black());
        harness_.show(root);
        // The root goes on screen first, so that its bounds have the screen's size when the view
        // takes them.
        view->setFrame(root->bounds());
        root->addSubview(view);
        // The delegate is set before start, so that a title reported early in the load is not
        // missed.
        view->setDelegate(owner_);
        view->start();
        return view;
    }
    // Gives only the visible lines, each closed by a line break, so a search text must fit within
    // one line.
    std::string pageText(const TarvoWebView& view) const {
        std::string text;
        for (const auto& line : view.webView()->visibleLines()) text += line + "\n";
        return text;
    }

    ScreenHarness harness_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<TitleOwner> owner_ = std::make_shared<TitleOwner>();
};

TEST_P(PagePlayerTest, TheDemoPageSavesFetchesAndShowsItsData) {
    auto view = show("appt", std::string("index.html"), std::string(R"({"greeting":"Hello"})"), std::string("WDEMO"));
    ASSERT_TRUE(harness_.advanceUntil([&] { return view->ready(); }));
    harness_.pump();
    // The cast is unchecked and relies on the view having a package page handler. The reference is
    // kept to read the refusal count once all taps are done.
    auto& player = static_cast<TarvoPackagePageHandler&>(*view->webView()->pageHandler());
    EXPECT_NE(pageText(*view).find(R"(Start data: {"greeting":"Hello"})"), std::string::npos) << pageText(*view);
    EXPECT_NE(pageText(*view).find("Linked from: WDEMO"), std::string::npos);
    // Comparing the whole list also shows that the title was reported just once.
    EXPECT_EQ(owner_->titles, std::vector<std::string>{"Web Demo Services"});

    harness_.tap("Save a value");
    harness_.tap("Fetch the value");
    harness_.tap("Can WDEMO run?");
    const std::string text = pageText(*view);
    // The label and its result stand on one line, so this finds the saved value next to its own
    // button. The value has gone to the store and back.
    EXPECT_NE(text.find("Fetch the value Saved by the web"), std::string::npos) << text;
    EXPECT_NE(text.find("Can WDEMO run? true"), std::string::npos) << text;
    harness_.savePng("web-demo-page-" + idiom());

    // A question through the module bridge, answered by a person.
    harness_.tap("Ask a question");
    harness_.savePng("web-demo-dialog-" + idiom());
    harness_.tap("Yes");
    harness_.pump();
    // The answer comes back to the page as a status word and a JSON object; for the prompt below
    // the object also carries the typed text.
    EXPECT_EQ(view->webView()->document().text("ask-result"), std::optional<std::string>(R"(ok {"cause":"positive_button"})"));
    // A prompt whose OK waits for an e-mail address.
    harness_.tap("Ask for an e-mail address");
    auto alert = platform::ui::AlertView::visibleAlerts().at(0);
    // The delegate is asked directly, first with the field empty and then with a full address,
    // since the OK button depends on its answer.
    EXPECT_FALSE(alert->delegate()->alertViewShouldEnableFirstOtherButton(*alert));
    alert->textFieldAtIndex(0)->insertText("desk@example.com");
    EXPECT_TRUE(alert->delegate()->alertViewShouldEnableFirstOtherButton(*alert));
    harness_.savePng("web-demo-prompt-" + idiom());
    harness_.tap("OK");
    harness_.pump();
    EXPECT_EQ(view->webView()->document().text("mail-result"),
              std::optional<std::string>(R"(ok {"cause":"positive_button","input":"desk@example.com"})"));
    // The count covers the load and every tap above, so one refused statement anywhere in the test
    // shows up here.
    EXPECT_EQ(player.refusedScripts(), 0u) << "every statement the view wrote was one the player takes: " << player.lastRefused();
}

TEST_P(PagePlayerTest, MissingPackageLabelAndRefusedScripts) {
    auto view = show("nowhere", std::nullopt, std::nullopt, std::nullopt);
    // A package that doesn't exist gives a message label in place of a page, so there is nothing
    // to wait for and one pump is enough.
    ASSERT_TRUE(view->messageLabel());
    harness_.pump();
    harness_.savePng("web-missing-package-" + idiom());

    auto page = show("pros", std::nullopt, std::string("{\"prospect\":\"<b>Acme</b>\"}"), std::string("PROS 123 1 2"));
    ASSERT_TRUE(harness_.advanceUntil([&] { return page->ready(); }));
    auto& player = static_cast<TarvoPackagePageHandler&>(*page->webView()->pageHandler());
    // Markup in native text stays text.
    EXPECT_NE(pageText(*page).find(R"(Data: {"prospect":"<b>Acme</b>"})"), std::string::npos) << pageText(*page);
    EXPECT_NE(pageText(*page).find("Command line: PROS 123 1 2"), std::string::npos);
    // The third script starts with a call in the form the app uses but adds a second statement,
    // and must be refused as a whole. Each refusal gives an empty text.
    for (const char* script : {"alert(1);", "document.cookie", "TarvoApp.onInit(1); alert(2);", "window.location = 'https://x';"})
        EXPECT_EQ(page->evaluate(script), "");
    // Exactly four means that the page's own start added no refusals.
    EXPECT_EQ(player.refusedScripts(), 4u);
    harness_.savePng("web-prospect-page-" + idiom());
}

// Runs each test once per idiom, with Phone or Pad at the end of the test name in place of an
// index.
INSTANTIATE_TEST_SUITE_P(Idioms, PagePlayerTest, ::testing::Values(platform::Device::Idiom::Phone, platform::Device::Idiom::Pad),
                         [](const auto& info) { return info.param == platform::Device::Idiom::Pad ? std::string("Pad") : std::string("Phone"); });

}  // namespace
