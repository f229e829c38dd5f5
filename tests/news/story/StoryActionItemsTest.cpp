// The story's send and font-size items and the mail form.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/Screen.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/news/Model/Story/F2NewsStoryMailFormatGenerator.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/ui/story/ActionItems/F2NewsStoryActionItems.h"
#include "src/news/ui/story/Component/F2NewsStoryFontSizeAdjusterComponent.h"
#include "src/theme/Components/F2Slider.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

// Builds a new story on each call, so a test can change its copy freely. The headline carries an
// HTML entity, which the mail form keeps and the mail subject decodes.
std::shared_ptr<F2NewsStory> mailStory() {
    auto story = F2NewsStory::create();
    story->suid = "NEWSDEMO0101";
    story->headline = "Copper &amp; Zinc Rally";
    story->wireMnemonic = "KZN";
    story->wireClassAttributes.isContentTransferable = true;
    // The bookmark test registers this metadata with a notifier, so it has to be present.
    story->setMetadata(F2NewsStoryMetadata::create());
    story->body = "<html><head><link rel=\"stylesheet\" href=\"kx_news_story.css\"/><script src=\"kx_news_story.js\"></script></head><body>"
                  "<p class=\"storyHeadline\">Copper &amp; Zinc Rally</p><p>See <span id=\"l1\">mining news</span> and "
                  "<span id=\"l2\">a quote</span>.</p><div class=\"storyImage\"><img src=\"x\"><div class=\"storyCaption\">Cap</div></div>"
                  "</body></html>";
    // Each link is tied to the span in the body with the same id. The first holds a news command
    // and the second does not, which gives one span that becomes a link and one that stays text.
    story->links = {story_test::storyLink("l1", "function", platform::Value("NI MINING")),
                    story_test::storyLink("l2", "function", platform::Value("IBM US Equity DES"))};
    return story;
}

TEST(StoryMailFormTest, LinksPointAtTheApplicationAndPagePartsAreTakenOut) {
    const std::string html = F2NewsStoryMailFormatGenerator::generateMailFormtHTMLFromNewsStory(*mailStory());
    // The command's argument is lower-cased into the path, so "NI MINING" leads to topics/mining.
    EXPECT_NE(html.find("<span id=\"l1\"><a href='kxg://news/topics/mining'>mining news</a></span>"), std::string::npos) << html;
    EXPECT_NE(html.find("<span id=\"l2\">a quote</span>"), std::string::npos);  // not a news command: plain
    // The headline links to the story through its suid, and its entity must not be escaped a
    // second time.
    EXPECT_NE(html.find("<a href='kxg://news/stories/NEWSDEMO0101'>Copper &amp; Zinc Rally</a>"), std::string::npos);
    EXPECT_EQ(html.find("storyImage"), std::string::npos);
    // The caption sits inside the image block and has to go with it.
    EXPECT_EQ(html.find("Cap"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find(".css"), std::string::npos);
    EXPECT_NE(html.find("<p><a href='kxg://news/stories/NEWSDEMO0101'>Click here to view story in Kestrolan</a></p> </body>"), std::string::npos);

    // A plain body is escaped text, with the view link after two breaks.
    auto plain = mailStory();
    // With the HTML body empty the generator falls back to the plain one, so the body has to be
    // cleared and not merely left beside it.
    plain->body.clear();
    plain->plainBody = "Rates <b>held</b> & more";
    const std::string text = F2NewsStoryMailFormatGenerator::generateMailFormtHTMLFromNewsStory(*plain);
    // A search for the last match starting at position 0 tests for a prefix, so nothing may come
    // before the text. The tags turn into visible characters and the bare ampersand into an
    // entity.
    EXPECT_EQ(text.rfind("Rates &lt;b&gt;held&lt;/b&gt; &amp; more <br/> <br/> <a href='kxg://news/stories/NEWSDEMO0101'>", 0), 0u) << text;
}

TEST(StoryMailFormTest, NewsCommandLinksBecomeLowerCaseApplicationPaths) {
    // The first word picks the kind of page and the rest becomes its name: "OIL PRICES" gives
    // oil_prices, lower-cased with the space as an underscore. "NI" alone has no name to link to,
    // so it stays text.
    const struct {
        const char* command;
        const char* link;  // none: left as plain text
    } cases[] = {
        {"NI OIL PRICES", "kxg://news/topics/oil_prices"},
        {"NH BN", "kxg://news/sources/bn"},
        {"NSN ABC123XY", "kxg://news/stories/abc123xy"},
        {"NI", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        auto story = mailStory();
        story->body = "<html><body><p>See <span id=\"l1\">this</span>.</p></body></html>";
        // Replaces both of the sample story's links, because the short body has a single span.
        story->links = {story_test::storyLink("l1", "function", platform::Value(c.command))};
        const std::string html = F2NewsStoryMailFormatGenerator::generateMailFormtHTMLFromNewsStory(*story);
        const std::string expected =
            c.link ? std::string("<span id=\"l1\"><a href='") + c.link + "'>this</a></span>" : std::string("<span id=\"l1\">this</span>");
        // The expected text runs from the opening to the closing span tag, so a linked span cannot
        // pass for a plain one.
        EXPECT_NE(html.find(expected), std::string::npos) << html;
    }
}

class StoryActionItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored before the metrics and the user context are created, as they are built for a user
        // who is already there.
        shell_frame_test::setStoredUser(4242, 7);
        // No transport is given; the tests read recorded events from the metrics database.
        metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
        context = F2UserContext::create({});
        app = std::make_shared<shell_frame_test::TestApp>(context, "News");
        screen = std::make_shared<F2ViewController>(context);
        // The app holds its stack weakly: the test keeps it.
        stack = app->appStack();
        stack->setViewController(screen, false);
        harness.show(stack);
    }
    // The factory is static and the test's version captures a local vector by reference. It has to
    // be removed before another test can call it with that vector gone.
    void TearDown() override { F2NewsStorySendStoryActionItem::setComposeSegueFactory({}); }

    // How many of the events stored so far are `name` with a text holding `text`.
    std::size_t eventsNamed(const std::string& name, const std::string& text) const {
        // Recording goes through a queue, so a count taken without waiting could miss the latest
        // events.
        metrics->waitForQueue();
        std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
        metrics->manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
        std::size_t n = 0;
        for (const auto& group : groups) {
            // A group can hold several occurrences of one event, so its times are counted instead
            // of the group. Two sends give 2 whether they share a group or not.
            if (group->metricName == name && group->metaData.find(text) != std::string::npos) n += group->times.size();
        }
        return n;
    }

    // First among the members, so it is built before the objects that use it and destroyed after
    // them.
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2Metrics> metrics;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<shell_frame_test::TestApp> app;
    std::shared_ptr<F2AppStackController> stack;
    std::shared_ptr<F2ViewController> screen;
};

TEST_F(StoryActionItemsTest, SendingGoesThroughTheServiceOrTheDevicesMail) {
    std::vector<std::string> composed;
    // Stands in for the service's mail screen: it records subject and suid and returns no segue,
    // so nothing is presented.
    F2NewsStorySendStoryActionItem::setComposeSegueFactory([&](const std::string& subject, const std::string& suid) {
        composed.push_back(subject + " / " + suid);
        return std::shared_ptr<F2Segue>();
    });
    auto story = mailStory();
    // One object plays both roles the item asks for, acting on the fixture's screen.
    const auto roles = std::make_shared<story_test::ScreenRoles>(screen);
    auto item = F2NewsStorySendStoryActionItem::itemWithSeguePerformer(roles, roles, story, metrics);
    EXPECT_TRUE(item->isEnabled());
    // Without a frame in the screen's view the item could not be tapped.
    item->setFrame({20, 200, 60, 44});
    screen->view()->addSubview(item);
    harness.pump();

    // No mail account: straight to the service's mail.
    harness.tap(item);
    harness.pump();
    EXPECT_FALSE(harness.find(testing_support::ViewQuery::text("Send article via")));
    // The subject is plain text: the mnemonic in brackets, then the headline with "&amp;" turned
    // back into "&".
    EXPECT_EQ(composed, (std::vector<std::string>{"(KZN) Copper & Zinc Rally / NEWSDEMO0101"}));

    // With one: the choice between the service's mail and the device's.
    platform::ui::MailComposeViewController::configureAccount("reader@example.test");
    harness.tap(item);
    harness.pump();
    EXPECT_TRUE(harness.find(testing_support::ViewQuery::text("Send article via")));
    harness.tap("Kestrolan");
    harness.pump();
    // One entry from the direct send and one from the choice just made.
    EXPECT_EQ(composed.size(), 2u);
    EXPECT_FALSE(screen->presentedViewController());

    // The device's mail: the composer with the story as HTML, the status bar light over it; it
    // goes away whatever the person does with it.
    harness.tap(item);
    harness.pump();
    harness.tap("Mail");
    harness.pump();
    // The composer is presented by the screen itself, so the cast also shows that the sheet with
    // the choice has gone.
    auto composer = std::dynamic_pointer_cast<platform::ui::MailComposeViewController>(screen->presentedViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->subject(), "(KZN) Copper & Zinc Rally");
    EXPECT_NE(composer->messageBody().find("Click here to view story in Kestrolan"), std::string::npos) << composer->messageBody();
    EXPECT_EQ(platform::ui::Screen::main().statusBarStyle(), platform::ui::StatusBarStyle::LightContent);
    harness.tap("Cancel");
    // Dismissal takes time to finish, so the harness runs until the screen presents nothing.
    ASSERT_TRUE(harness.runUntil([&] { return screen->presentedViewController() == nullptr; }));
    EXPECT_EQ(composed.size(), 2u);
    // The two ways are counted under separate names: two sends through the service, one through
    // the device. Cancelling the composer does not take that event back.
    EXPECT_EQ(eventsNamed("NEWS_MAIL_FRIEND", "NEWSDEMO0101"), 2u);
    EXPECT_EQ(eventsNamed("NEWS_NATIVE_MAIL_FRIEND", "NEWSDEMO0101"), 1u);

    // Without a wire mnemonic the subject is the headline alone.
    auto unmarked = mailStory();
    unmarked->wireMnemonic.clear();
    EXPECT_EQ(F2NewsStorySendStoryActionItem::subjectForStory(*unmarked), "Copper & Zinc Rally");

    // A wire that does not allow passing on: the button is off.
    auto licensed = mailStory();
    licensed->wireClassAttributes.isContentTransferable = false;
    // The item is built without metrics here, as only its enabled state is read.
    EXPECT_FALSE(F2NewsStorySendStoryActionItem::itemWithSeguePerformer(roles, roles, licensed, nullptr)->isEnabled());
}

// Hears the slider's value.
class FontEar : public F2NewsStoryAdjustFontSizeActionItemDelegate {
public:
    // Keeps every report in order, so a test can check how many came as well as their value.
    std::vector<float> heard;
    void didUpdateFontSizeFactor(float factor) override { heard.push_back(factor); }
};

TEST_F(StoryActionItemsTest, TheFontSliderSetsAnyFactorBetweenItsLimits) {
    auto adjuster = F2NewsStoryFontSizeAdjusterComponent::create(nullptr);
    // Set before the item is made and away from both limits, so the slider is seen to start at the
    // story's factor.
    adjuster->updateFontSizeFactor(0.8f);
    auto item = F2NewsStoryAdjustFontSizeActionItem::itemWithFontSizeAdjusterComponent(adjuster);
    // Held by the test for as long as the slider is in use.
    auto ear = std::make_shared<FontEar>();
    item->setDelgate(ear);
    item->setFrame({20, 200, 60, 44});
    screen->view()->addSubview(item);
    harness.pump();
    harness.tap(item);
    harness.pump();
    ASSERT_TRUE(item->sliderController());
    const auto& slider = item->sliderController()->slider();
    // A slider that is not continuous reports when the knob is let go, which is why the drag below
    // yields a single value.
    EXPECT_FALSE(slider->isContinuous());
    EXPECT_FLOAT_EQ(static_cast<float>(slider->minimumValue()), 0.6f);
    EXPECT_FLOAT_EQ(static_cast<float>(slider->maximumValue()), 1.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(slider->value()), 0.8f);  // where the story stands now

    // The knob dragged to the right and let go: one report, of the value where it stopped.
    const auto bounds = slider->bounds();
    // The knob's place is computed from the current value, so the drag starts on the knob and not
    // elsewhere on the track.
    const auto thumb = slider->thumbRect(bounds, slider->trackRect(bounds), slider->value());
    harness.dragIn(slider, {thumb.midX(), thumb.midY()}, {thumb.midX() + 97, thumb.midY()});
    harness.pump();
    // Read back from the slider instead of being worked out from the 97 points of travel, which
    // would tie the test to the track's length.
    const auto released = static_cast<float>(slider->value());
    EXPECT_GT(released, 0.8f);
    EXPECT_FLOAT_EQ(adjuster->fontSizeFactor(), released);
    // Compares the whole list, so a second report during the drag would fail as surely as a wrong
    // value.
    EXPECT_EQ(ear->heard, (std::vector<float>{released}));
}

}  // namespace

namespace {

TEST_F(StoryActionItemsTest, TheStarFollowsTheStorysBookmark) {
    auto story = mailStory();
    auto star = F2NewsStoryBookmarkActionItem::itemWithNewsStory(story, nullptr);
    EXPECT_EQ(star->title(), "Bookmark");
    EXPECT_FALSE(star->isSelected());
    // A bookmark set elsewhere (another screen, a list) reaches the star through the notifier
    // the story's metadata is registered with.
    auto notifier = F2NewsStoryStateNotifier::create();
    // Ties the metadata to the suid. The notifications below name just the suid, and the star
    // hears them through its story's metadata.
    notifier->addObserver(story->metadata(), story->suid);
    notifier->notifyObserversOfBookmarkedStatusChange(story->suid, true);
    EXPECT_TRUE(star->isSelected());
    // Goes both ways: the star has to clear as well as light up.
    notifier->notifyObserversOfBookmarkedStatusChange(story->suid, false);
    EXPECT_FALSE(star->isSelected());
}

}  // namespace
