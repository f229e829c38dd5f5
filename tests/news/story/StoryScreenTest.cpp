// The HTML story screen on phone and pad: the prepared page in the stand-in, its live links and
// pictures, the toolbar as the script test decides, refused navigations and the orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "platform/dispatch/PoolActivity.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebView.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/news/ui/story/F2NewsStoryView.h"
#include "src/news/ui/story/F2NewsStoryViewController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

using platform::Value;

// Stands between a link's text and its address in the entries of visibleLinks().
const std::string kScreenArrow = " \xE2\x86\x92 ";

// Draws a plain view and encodes it the way the fetcher delivers pictures. At scale 1 a view of
// 240 by 120 gives a picture of as many pixels.
std::string redPng(double w, double h) {
    auto view = platform::ui::View::create({0, 0, w, h});
    view->setBackgroundColor(platform::ui::Color::hex(0xB03030));
    auto png = platform::ui::ViewRenderer::snapshot(*view, 1)->pngData();
    return DataEncodings::base64EncodedString(png);
}

// The spans L1 and L2 carry no address of their own. The links below name them by id, and the
// screen turns them into live links: the function "NSN 42" becomes "kestrolan:/NSN%2042", and the
// story "41" becomes "kestrolan:/NSN%2041".
std::shared_ptr<F2NewsStory> demoStory(bool attachments) {
    auto story = F2NewsStory::create();
    story->suid = "NEWSDEMO0100";
    story->headline = "Copper rallies on supply fears";
    story->wireClassAttributes.isContentTransferable = true;
    auto metadata = F2NewsStoryMetadata::create();
    metadata->timestamp = platform::Date{1552555800};
    metadata->isKestrolanNewsExclusive = true;
    story->setMetadata(metadata);
    story->body = story_test::storyTemplate(
        "<p class=\"storySectionContent\">Copper rose 3% as <span id=\"L1\">Acme Mining</span> halted output; see "
        "<span id=\"L2\">the earlier story</span> and <a href=\"file:///etc/passwd\">the file</a> or "
        "<a href=\"#more\">more below</a>.</p><div class=\"storyImage\" id=\"IMG1\"></div>"
        "<p class=\"storySectionContent\" id=\"more\">Analysts expect prices to stay high.</p>");
    story->links = {story_test::storyLink("L1", "function", Value("NSN 42")), story_test::storyLink("L2", "story", Value("41"))};
    // Two ids meet here: tagId names the empty div in the body where the picture belongs, and
    // imageId is the one that the fixture's fetcher holds a picture for.
    F2NewsStoryImage image;
    image.imageId = "IMG-7";
    image.tagId = "IMG1";
    story->images = {image};
    // One attachment with no details is enough, since the tests look only at whether the toolbar
    // offers the item.
    if (attachments) {
        F2NewsStoryAttachment attachment;
        story->attachments = {attachment};
    }
    return story;
}

class StoryScreenTest : public ::testing::Test {
protected:
    explicit StoryScreenTest(testing_support::ScreenHarness::Options options = {}) : harness(options) {}
    void SetUp() override {
        // The theme is shared by the whole process and has to fit the device, so it is set before
        // a screen is built and cleared in TearDown.
        if (harness.options().idiom == platform::Device::Idiom::Pad) {
            KXTheme::setTheme(F2ThemePad::create());
        } else {
            KXTheme::setTheme(F2Theme::create());
        }
        shell_frame_test::setStoredUser(4242, 7);
        context = F2UserContext::create({});
        context->commandSystem()->registerParser(std::make_shared<story_test::StoryCommandParser>());
        app = std::make_shared<shell_frame_test::TestApp>(context, "News");
        F2NewsEncodedImage picture;
        picture.imageId = "IMG-7";
        picture.caption = "The mine at dawn";
        picture.encodedImageData = redPng(240, 120);
        fetcher->images.push_back(picture);
    }
    // Opens the story as the stack's root, or pushed over `under` as a tap on a headline does.
    void open(bool attachments, std::shared_ptr<F2ViewController> under = nullptr) {
        story = demoStory(attachments);
        screen = F2NewsStoryViewController::storyViewControllerWithNewsStory(story, F2NewsStoryComponentFactory::create(context, nullptr),
                                                                             nullptr, fetcher, context);
        auto stack = app->appStack();
        if (under) {
            stack->setViewController(under, false);
            stack->pushViewController(screen, F2AppStackContextDetail, false);
        } else {
            stack->setViewController(screen, false);
        }
        harness.show(stack);
        // The script test answers late, so this waits for it to come out true. A body without the
        // story script would never get past this line, which is why the test of such a page builds
        // its screen itself.
        ASSERT_TRUE(harness.runUntil([&] { return screen->hasKestrolanJavascript(); }));
        harness.pump();
    }
    void TearDown() override { KXTheme::setTheme(nullptr); }
    // An item that is not an F2ActionItem becomes "?", so it still counts and keeps its place in
    // the comparison.
    std::vector<std::string> toolbarTitles() {
        std::vector<std::string> titles;
        for (const auto& item : screen->stackItem()->toolbarItems()) {
            auto action = std::dynamic_pointer_cast<F2ActionItem>(item->customView());
            titles.push_back(action ? action->accessibilityLabel() : "?");
        }
        return titles;
    }
    std::shared_ptr<platform::ui::WebView> web() { return screen->storyView()->webView(); }
    // A colour as 0xRRGGBB, to the byte.
    static std::uint32_t rgb(const platform::ui::Color& c) {
        // Rounded and not cut off, because a channel that comes back as 175.9999 has to compare as
        // 176.
        const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
        return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
    }
    // The page is its stylesheet's white sheet; below the short demo page the themed background
    // shows, as it does wherever the page does not reach.
    void expectThemedBelowThePage() {
        auto view = screen->storyView();
        // The offset is negative when the page starts below the view's top edge: an offset of -64
        // puts the page's top at 64.
        const double pageTop = -web()->scrollView()->contentOffset().y;
        const double pageEnd = pageTop + web()->scrollView()->contentSize().height;
        // The 20 points of room keep the second sample, taken 10 below the page's end, inside the
        // view.
        ASSERT_LT(pageEnd + 20, view->bounds().height()) << "the demo page must end above the screen's bottom";
        // Taken at scale 1, so that positions in points serve directly as pixel positions.
        auto picture = platform::ui::ViewRenderer::snapshot(*view, 1);
        const int x = static_cast<int>(view->bounds().width() / 2);
        EXPECT_EQ(rgb(picture->pixel(x, static_cast<int>(pageTop + 3))), 0xFFFFFFu);  // in the body's margin
        EXPECT_EQ(rgb(picture->pixel(x, static_cast<int>(pageEnd + 10))), rgb(KXTheme::theme()->generalBackgroundColor()));
    }

    testing_support::ScreenHarness harness;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<shell_frame_test::TestApp> app;
    std::shared_ptr<story_test::TableFetcher> fetcher = std::make_shared<story_test::TableFetcher>();
    std::shared_ptr<F2NewsStory> story;
    std::shared_ptr<F2NewsStoryViewController> screen;
};

TEST_F(StoryScreenTest, ThePhonePageShowsItsLinksAndPictureAndTheToolbarFollowsTheScriptTest) {
    open(true);
    EXPECT_FALSE(web()->isHidden());
    auto links = web()->visibleLinks();
    EXPECT_NE(std::find(links.begin(), links.end(), "Acme Mining" + kScreenArrow + "kestrolan:/NSN%2042"), links.end()) << testing::PrintToString(links);
    EXPECT_NE(std::find(links.begin(), links.end(), "the earlier story" + kScreenArrow + "kestrolan:/NSN%2041"), links.end());
    // The div's picture came through the fetcher and is now among the fetched ones, the list that
    // picture links are answered from.
    ASSERT_EQ(screen->encodedImages().size(), 1u);
    // "Font" is there because the page has the story script, and "Attachments" because the story
    // was made with one.
    EXPECT_EQ(toolbarTitles(), (std::vector<std::string>{"Message", "Bookmark", "Font", "Attachments"})) << testing::PrintToString(toolbarTitles());
    EXPECT_TRUE(web()->refusedResources().empty()) << testing::PrintToString(web()->refusedResources());
    harness.savePng("story-html-phone");
    expectThemedBelowThePage();

    // Server HTML's other addresses are refused; a place in the story scrolls to it.
    const auto before = web()->request();
    // A refused address and a jump within the page must both leave the current request alone. It
    // was kept above and is compared below, where the web view must not be loading either.
    EXPECT_FALSE(web()->followLink(std::string("file:///etc/passwd")));
    EXPECT_FALSE(web()->followLink(std::string("data:text/html,x")));
    EXPECT_TRUE(web()->followLink(std::string("#more")));
    harness.pump();
    EXPECT_EQ(web()->request(), before);
    EXPECT_FALSE(web()->isLoading());

    // Turning to landscape hides the toolbar, back to portrait shows it.
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(screen->stackItem()->hidesToolbar());
    harness.rotate(platform::DeviceOrientation::Portrait);
    EXPECT_FALSE(screen->stackItem()->hidesToolbar());
}

TEST_F(StoryScreenTest, WithoutTheStoryScriptThereIsNoFontItem) {
    story = demoStory(false);
    // The body has no script source, so the script test comes out false. That is also the value
    // before the test has run, and the waits below exist to tell the two apart.
    story->body = "<html><head></head><body><p>Plain page</p></body></html>";
    screen = F2NewsStoryViewController::storyViewControllerWithNewsStory(story, F2NewsStoryComponentFactory::create(context, nullptr),
                                                                         nullptr, fetcher, context);
    auto stack = app->appStack();
    stack->setViewController(screen, false);
    harness.show(stack);
    ASSERT_TRUE(screen->storyView());
    // Visible text shows that the page itself has loaded, but says nothing yet about the script
    // test, which runs separately.
    ASSERT_TRUE(harness.runUntil([&] { return !web()->visibleLines().empty(); }));
    // The page is read for the script on a worker, which hands its answer to the main queue: once
    // the workers are idle, one more turn of the main queue has applied it.
    ASSERT_TRUE(harness.runUntil([] { return platform::dispatch::waitForPoolIdle(std::chrono::milliseconds(0)); }));
    // Blocks on the main queue run in order, so once this one has run, an answer queued before it
    // has been applied. The wait also keeps the local flag alive until the block has written to
    // it.
    bool applied = false;
    platform::dispatch::Queue::main()->async([&] { applied = true; });
    ASSERT_TRUE(harness.runUntil([&] { return applied; }));
    EXPECT_FALSE(screen->hasKestrolanJavascript());
    EXPECT_EQ(toolbarTitles(), (std::vector<std::string>{"Message", "Bookmark"}));
}

// Keeps inline video fetches waiting until the test fails them.
class WaitingVideoFetcher : public story_test::TableFetcher {
public:
    std::vector<Failure> waiting;
    // Records the request like the table fetcher, but keeps the failure callback instead of
    // calling it and drops the success one. The test thus chooses the moment of failure, after the
    // screen has gone if it wants.
    std::shared_ptr<F2AsyncTask> getVideoDescriptionForId(const std::string& id, bool, VideoSuccess, Failure fail) override {
        asked.push_back("video " + id);
        waiting.push_back(std::move(fail));
        return nullptr;
    }
};

// A tapped inline video that cannot be fetched says so while the story is shown; once the person
// has gone back from the story, the late failure shows nothing over the screen they went back to.
TEST_F(StoryScreenTest, AnInlineVideoFailureAlertsOnlyWhileTheStoryIsShown) {
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "left the story" : "still on the story");
        auto waiting = std::make_shared<WaitingVideoFetcher>();
        // Replaced before open(), which hands the fetcher to the screen.
        fetcher = waiting;
        auto headlines = std::make_shared<F2ViewController>(context);
        headlines->setTitle("Headlines");
        open(false, headlines);
        // The web view does not follow the link itself, hence false. The tap still reaches the
        // link actions, as the one waiting fetch shows.
        EXPECT_FALSE(web()->followLink(std::string("kestrolan-news-inline://video/404")));
        harness.pump();
        ASSERT_EQ(waiting->waiting.size(), 1u);
        if (leave) {
            harness.tap("Headlines");  // the back button
            // The pop may take a few turns, so this waits until the headlines are on top again
            // before the story's screen is checked.
            ASSERT_TRUE(harness.runUntil([&] { auto navigation = headlines->navigationController();
                return navigation && navigation->topViewController() == headlines; }));
            // With the test's own reference dropped, the screen must be gone, although the failure
            // callback is still held. A callback that kept the screen alive would fail here.
            std::weak_ptr<F2NewsStoryViewController> gone = screen;
            screen.reset();
            ASSERT_TRUE(gone.expired());
        }
        // Fails the fetch by hand. In the second round this runs after the screen has been
        // destroyed, so the callback must cope with its absence.
        waiting->waiting.front()(platform::Error("test", 1));
        harness.pump();
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), leave ? 0u : 1u);
        if (!leave) {
            EXPECT_EQ(alerts[0]->title(), "Video unavailable");
            // Closed so that the second round begins without an alert; one left open would be
            // counted there as the late failure's.
            harness.tapAlertButton("Ok");
        }
    }
}

// Passing the pad options is enough: the inherited SetUp reads the idiom from the harness and
// chooses the pad theme.
class StoryScreenPadTest : public StoryScreenTest {
protected:
    StoryScreenPadTest() : StoryScreenTest(testing_support::ScreenHarness::Options::pad()) {}
};

TEST_F(StoryScreenPadTest, ThePadPutsItsItemsInTheActionBar) {
    open(false);
    auto right = screen->stackItem()->rightActionItems();
    // The action items come through a pointer, which is asserted before the size and the second
    // entry are read.
    ASSERT_TRUE(right);
    ASSERT_EQ(right->size(), 3u);
    EXPECT_EQ((*right)[1]->accessibilityLabel(), "Bookmark");
    EXPECT_TRUE(screen->stackItem()->hidesMasterView());
    // The demo page names the phone's stylesheet, so finding the pad's name in the loaded document
    // shows that the pad steps were applied to it.
    EXPECT_NE(web()->document().html().find("kx_news_story_iPad_new.css"), std::string::npos);
    harness.savePng("story-html-pad");
    expectThemedBelowThePage();
}

}  // namespace
