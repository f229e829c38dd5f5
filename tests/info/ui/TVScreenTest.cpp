/*
 * Runs the TV screen against a local media server, as a phone and as a pad, and follows it from
 * the configuration request through the stream address to the movie player. The fixture points the
 * shared media settings at that server before a screen opens and resets them afterwards. Answers
 * arrive later, so the tests run the harness until a player is playable or the error label shows,
 * and only then check the rest. The plain tests at the end cover address parsing and the command
 * word without a server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/media/AudioSession.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/info/TV/F2KTVConfiguration.h"
#include "src/info/ui/TV/F2KTVViewController.h"
#include "src/info/ui/TV/F2KestrolanTVApp.h"
#include "src/news/Model/Media/F2GenericWebRequest.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "testing/gateway/news/NewsMediaServer.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TempDir.h"

namespace {

using testgateway::NewsMediaServer;
using testing_support::ScreenHarness;

// The TV screen of a phone or a pad against the demo media server.
class TVScreenTest : public ::testing::TestWithParam<bool> {
protected:
    bool pad() const { return GetParam(); }
    // The media settings are static, so the certificate file and the base address must be in place
    // before open() creates a screen that asks for its configuration.
    void SetUp() override {
        harness_ = std::make_unique<ScreenHarness>(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        server_ = NewsMediaServer::create();
        server_->start();
        const auto ca = (dir_.path() / "media-ca.pem").string();
        server_->writeCaFile(ca);
        F2NewsMediaServiceSettings::setMediaCaFile(ca);
        F2NewsMediaServiceSettings::setTvConfigurationBaseUrl(server_->baseUrl());
        context_ = F2UserContext::create({});
    }
    // The screen and its window are released while the server still runs, and the harness that
    // showed them goes last. The settings, the audio session and the idle timer are shared by the
    // whole process, so a value left behind would reach the next test.
    void TearDown() override {
        navigation_.reset();
        screen_.reset();
        window_.reset();
        server_->stop();
        F2NewsMediaServiceSettings::resetForTesting();
        platform::media::AudioSession::shared().resetForTesting();
        platform::Application::shared().setIdleTimerDisabled(false);
        harness_.reset();
    }
    // Each call replaces the previous screen, navigation and window. The error test relies on this
    // when it opens a new screen for each fault, as errorShown() reads whichever screen was opened
    // last.
    std::shared_ptr<F2KTVViewController> open() {
        screen_ = F2KTVViewController::initWithUserContext(context_);
        navigation_ = platform::ui::NavigationController::create(screen_);
        window_ = harness_->show(navigation_);
        return screen_;
    }
    // The label may not exist yet, so a missing one counts as not shown, just like a hidden one.
    bool errorShown() { return screen_->errorLabel() && !screen_->errorLabel()->isHidden(); }
    std::string picture(const std::string& name) { return harness_->savePng(name + (pad() ? "-pad" : "-phone")).string(); }

    testing_support::TempDir dir_;
    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<NewsMediaServer> server_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2KTVViewController> screen_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::Window> window_;
};

// The idiom's configuration names the stream, which plays full size; the spinner stops once the
// first bytes came; the device stays awake while the screen shows and not after.
TEST_P(TVScreenTest, TheConfiguredStreamPlays) {
    open();
    EXPECT_EQ(screen_->title(), "Kestrolan TV");
    EXPECT_TRUE(platform::Application::shared().isIdleTimerDisabled());
    // There is no player until the configuration has been answered, hence the null check. The load
    // state is a set of flags, so one bit is tested rather than the whole value.
    ASSERT_TRUE(harness_->runUntil([&] {
        const auto& player = screen_->moviePlayer();
        return player && (player->loadState() & platform::media::MoviePlayerController::kLoadStatePlayable);
    }));
    harness_->pump();
    const auto& player = screen_->moviePlayer();
    // The stream may already have run to its end by now, so finished is accepted as well as
    // playing.
    EXPECT_TRUE(player->isPlaying() || player->isFinished());
    EXPECT_EQ(player->contentUrl()->string(), server_->baseUrl() + NewsMediaServer::kTvStreamPath);
    EXPECT_FALSE(screen_->spinner()->isAnimating());
    EXPECT_FALSE(errorShown());
    EXPECT_EQ(player->view()->superview(), screen_->contentView());
    EXPECT_EQ(platform::media::AudioSession::shared().category(), platform::media::AudioSession::kCategoryPlayback);
    const auto requests = server_->requests();
    ASSERT_FALSE(requests.empty());
    // The first request is the configuration, and its path carries the idiom: "ipad" for the pad,
    // "iphone" for the phone.
    EXPECT_EQ(requests[0].target, pad() ? "/mobapi/v2/ipad/media/tv/config?region=us" : "/mobapi/v2/iphone/media/tv/config?region=us");
    picture("tv-playing");

    // Leaving stops the player and lets the device lock again.
    navigation_->pushViewController(platform::ui::ViewController::create(), false);
    harness_->pump();
    EXPECT_FALSE(screen_->moviePlayer());
    EXPECT_FALSE(platform::Application::shared().isIdleTimerDisabled());
}

// Every configuration that does not name a playable stream stops the spinner and shows the label.
TEST_P(TVScreenTest, ConfigurationsWithoutAStreamShowTheErrorLabel) {
    using Fault = NewsMediaServer::TvFault;
    for (const Fault fault : {Fault::EmptyLiveStream, Fault::NoStream3G, Fault::NotJson, Fault::NotFound, Fault::FileStream}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Set before open(), because the screen asks for its configuration as soon as it shows.
        server_->setTvFault(fault);
        open();
        ASSERT_TRUE(harness_->runUntil([&] { return errorShown(); }));
        EXPECT_FALSE(screen_->spinner()->isAnimating());
        EXPECT_FALSE(screen_->moviePlayer());
        // One picture is enough: the name does not include the fault, so each further one would
        // have the same name.
        if (fault == Fault::EmptyLiveStream) picture("tv-error");
    }
    // A server that cannot be reached at all shows it too.
    server_->setTvFault(Fault::None);
    // The fault is cleared first, so the error label can come only from the address that does not
    // answer.
    F2NewsMediaServiceSettings::setTvConfigurationBaseUrl("https://localhost:1");
    open();
    ASSERT_TRUE(harness_->runUntil([&] { return errorShown(); }));
}

// Leaving while the configuration is out cancels it: nothing shows later.
TEST_P(TVScreenTest, LeavingCancelsTheConfigurationRequest) {
    server_->setTvFault(NewsMediaServer::TvFault::Silence);
    open();
    // The server holds the request unanswered. Waiting for it to arrive makes sure that the screen
    // is left while the request is really out.
    ASSERT_TRUE(harness_->runUntil([&] { return server_->heldCount() == 1; }));
    // Kept here because the screen drops its own reference on leaving, while the test still has to
    // ask whether the request was cancelled.
    const auto request = screen_->configurationRequest();
    ASSERT_TRUE(request);
    navigation_->pushViewController(platform::ui::ViewController::create(), false);
    harness_->pump();
    EXPECT_TRUE(request->isCancelled());
    EXPECT_FALSE(screen_->configurationRequest());
    server_->release();
    // Letting the held answer go gives a late reply its chance to do harm. The result of this wait
    // is not checked; it only gives the request time to finish before the label and the player are
    // looked at.
    harness_->runUntil([&] { return request->isFinished(); }, 5);
    harness_->pump();
    EXPECT_FALSE(errorShown());
    EXPECT_FALSE(screen_->moviePlayer());
}

// On its side the screen hides the navigation bar and the toolbar; upright it shows them.
TEST_P(TVScreenTest, BarsFollowTheOrientation) {
    open();
    EXPECT_FALSE(screen_->stackItem()->hidesNavigationBar());
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(screen_->stackItem()->hidesNavigationBar());
    EXPECT_TRUE(screen_->stackItem()->hidesToolbar());
    harness_->rotate(platform::DeviceOrientation::Portrait);
    EXPECT_FALSE(screen_->stackItem()->hidesNavigationBar());
    EXPECT_FALSE(screen_->stackItem()->hidesToolbar());
}

// A refresh stops the running player and asks for the configuration again; a player in full
// screen stays when the screen is covered, and coming back shows it without a new request.
TEST_P(TVScreenTest, RefreshRestartsAndFullScreenStays) {
    // Asks the screen for its player on every call, so the same check follows the replacement
    // after a refresh.
    const auto playable = [&] {
        const auto& player = screen_->moviePlayer();
        return player && (player->loadState() & platform::media::MoviePlayerController::kLoadStatePlayable);
    };
    open();
    ASSERT_TRUE(harness_->runUntil(playable));
    // A copy of the pointer, so the old player can still be examined after the screen has let go
    // of it.
    const auto first = screen_->moviePlayer();
    const std::size_t asked = server_->requests().size();
    screen_->refresh(true);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(first->view()->superview());
    // Being playable is not enough, as the old player was playable too; it must also be a
    // different object.
    ASSERT_TRUE(harness_->runUntil([&] { return playable() && screen_->moviePlayer() != first; }));
    EXPECT_GT(server_->requests().size(), asked);

    const auto fullScreen = screen_->moviePlayer();
    // Full screen is what keeps the player here: in the playing test, the same push without it
    // leaves the screen with no player.
    fullScreen->setFullscreen(true);
    // Counted just before leaving, so a request made on the way out or on the way back would show
    // as a difference.
    const std::size_t before = server_->requests().size();
    navigation_->pushViewController(platform::ui::ViewController::create(), false);
    harness_->pump();
    EXPECT_EQ(screen_->moviePlayer(), fullScreen);
    navigation_->popViewController(false);
    harness_->pump();
    EXPECT_EQ(screen_->moviePlayer(), fullScreen);
    EXPECT_EQ(server_->requests().size(), before) << "no new request on coming back";
}

// The parameter is true for the pad, so each TEST_P runs twice, with names ending in "Phone" and
// "Pad".
INSTANTIATE_TEST_SUITE_P(Idioms, TVScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pad" : "Phone"; });

// Only "result" . "liveStream" . "stream3G" counts, and only an http or https address plays.
TEST(TVConfigurationTest, StreamAddresses) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {R"({"result":{"liveStream":{"stream3G":"https://tv.test/live.m3u8"}}})", "https://tv.test/live.m3u8"},
        {R"({"result":{"liveStream":{"stream3G":"HTTP://tv.test/live.m3u8","other":1}}})", "HTTP://tv.test/live.m3u8"},
        {R"({"result":{"liveStream":{"stream3G":"file:///etc/passwd"}}})", std::nullopt},
        {R"x({"result":{"liveStream":{"stream3G":"javascript:alert(1)"}}})x", std::nullopt},
        {R"({"result":{"liveStream":{"stream3G":""}}})", std::nullopt},
        {R"({"result":{"liveStream":{"stream3G":7}}})", std::nullopt},
        {R"({"result":{"liveStream":{"streamWifi":"https://tv.test/live"}}})", std::nullopt},
        {R"({"result":{"liveStream":{}}})", std::nullopt},
        {R"({"result":{"liveStream":["https://tv.test/live"]}})", std::nullopt},
        {R"({"result":[]})", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    // The body goes in as pointer and length, so the empty row is a call with length 0.
    for (const auto& [body, address] : cases) EXPECT_EQ(F2KTVConfiguration::streamAddress(body.data(), body.size()), address) << body;
    // The base ends in a slash, yet the result has a single one before "mobapi"; true selects the
    // "ipad" path.
    EXPECT_EQ(F2KTVConfiguration::configurationUrl("https://m.test/", true), "https://m.test/mobapi/v2/ipad/media/tv/config?region=us");
}

// "TV" is the TV parser's; other words are not.
TEST(TVConfigurationTest, Parser) {
    ScreenHarness harness;
    auto context = F2UserContext::create({});
    F2KTVCommandParser parser(context);
    // "TVX" shows that the whole word has to match, not just its beginning.
    for (const auto& [text, taken] : std::initializer_list<std::pair<const char*, bool>>{{"TV", true}, {"tv", true}, {"TVX", false}, {"RADIO", false}}) {
        auto command = F2Command::commandWithString(text);
        ASSERT_TRUE(command) << text;
        EXPECT_EQ(parser.canParseCommand(*command), taken) << text;
        EXPECT_EQ(parser.segueForCommand(command) != nullptr, taken) << text;
    }
}

}  // namespace
