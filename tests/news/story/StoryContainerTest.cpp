// The story container (loading, errors, time-out, retry, viewer choice), the story pager and the
// plain-text screen.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebView.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/ui/story/Container/F2NewsStoryContainerViewController.h"
#include "src/news/ui/story/Container/F2NewsStoryViewControllerFactory.h"
#include "src/news/ui/story/ExternalWeb/F2NewsExternalWebStoryViewController.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/news/ui/story/F2NewsStoryView.h"
#include "src/news/ui/story/F2NewsStoryViewController.h"
#include "src/news/ui/story/Pager/F2NewsStoryNavigatorViewController.h"
#include "src/news/ui/story/PlainText/F2NewsPlainTextStoryViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItemNavigatorOS7.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

// Stories and failures by id; an id in neither never answers. Counts loads and reads.
class TableLoader : public F2NewsStoryContainerLoader {
public:
    // The handle of one load. It is pending until the table has answered or the container cancels
    // it.
    class Task : public F2AsyncTask {
    public:
        bool pending = true;
        void cancel() override { pending = false; }
        bool isPending() const override { return pending; }
    };
    std::map<std::string, std::shared_ptr<F2NewsStory>> stories;
    std::map<std::string, platform::Error> failures;
    // Ids in the order they were asked for, repeats included, so a test can tell a reload from a
    // load that was held back.
    std::vector<std::string> loads;
    std::vector<std::string> reads;
    // Answers inside the call, so the container's callback runs before it has received the task.
    // The stories are searched first: an id in both tables succeeds.
    std::shared_ptr<F2AsyncTask> getStoryForSuid(const std::string& suid, bool, Success success, Failure fail) override {
        loads.push_back(suid);
        auto task = std::make_shared<Task>();
        if (auto it = stories.find(suid); it != stories.end()) {
            // Cleared before the callback, so the task no longer reads as pending once its story
            // is handed over.
            task->pending = false;
            success(it->second);
        } else if (auto f = failures.find(suid); f != failures.end()) {
            task->pending = false;
            fail(f->second);
        }
        // For an id in neither table the callbacks are dropped and the task stays pending, which
        // is what the time-out test needs.
        return task;
    }
    void setStoryWithSuidAsRead(const std::string& suid) override { reads.push_back(suid); }
};

// The two bodies decide the viewer, so callers leave one or both empty on purpose.
std::shared_ptr<F2NewsStory> storyWith(const std::string& suid, std::string body, std::string plain) {
    auto story = F2NewsStory::create();
    story->suid = suid;
    story->headline = "Story " + suid;
    story->body = std::move(body);
    story->plainBody = std::move(plain);
    story->wireClassAttributes.isContentTransferable = true;
    // Tests set isQJ through metadata(), so each story needs a metadata object of its own.
    story->setMetadata(F2NewsStoryMetadata::create());
    return story;
}

// A list whose rows the test may change, as a live list's are.
class LiveList : public F2NewsHeadlineList {
public:
    ArticleInfos rows;
    // Hands out the list's own rows, not a copy, so rows replaced by a test are what the pager
    // finds when it next asks.
    const ArticleInfos& articleInfoList() const override { return rows; }
    // Claims more rows even at the end, yet the pager counts only those held: on the last of three
    // it says "3 of 3" and its down button is off.
    bool moreAvailable() const override { return true; }
};

// Makes one row for each id, in the order given. Duplicates are kept, which the pager test uses to
// see which of two equal ids is found.
std::shared_ptr<LiveList> listOf(const std::vector<std::string>& suids) {
    F2NewsHeadlineList::ArticleInfos rows;
    for (const auto& suid : suids) {
        auto header = F2NewsStoryHeader::create();
        header->setLink(suid);
        header->setHeadline("Headline " + suid);
        rows.push_back(F2NewsArticleListArticleInfo::create(header, false));
    }
    auto list = std::make_shared<LiveList>();
    list->rows = rows;
    return list;
}

class StoryContainerTest : public ::testing::Test {
protected:
    // The harness gets its device here, not in SetUp, because SetUp already asks it for the idiom.
    // The pad fixtures below pass their options up to this constructor.
    explicit StoryContainerTest(testing_support::ScreenHarness::Options options = {}) : harness(options) {}
    void SetUp() override {
        // The theme has to match the device of the harness, so it is chosen from the idiom and set
        // before any screen is built.
        if (harness.options().idiom == platform::Device::Idiom::Pad) {
            KXTheme::setTheme(F2ThemePad::create());
        } else {
            KXTheme::setTheme(F2Theme::create());
        }
        shell_frame_test::setStoredUser(4242, 7);
        // The app, the factory and each container take this same context, so it is made before
        // them.
        context = F2UserContext::create({});
        app = std::make_shared<shell_frame_test::TestApp>(context, "News");
        factory = F2NewsStoryViewControllerFactory::create(context, nullptr, F2NewsStoryComponentFactory::create(context, nullptr),
                                                           std::make_shared<story_test::TableFetcher>());
        // One story for each case of the viewer choice: S1 has both bodies, S2 only plain text and
        // S3 neither. S2's text also carries markup, a web address and a line break for the
        // plain-text test.
        loader->stories["S1"] = storyWith("S1", story_test::storyTemplate("<p>HTML one</p>"), "plain one");
        loader->stories["S2"] = storyWith("S2", "", "Plain only: see https://example.com/x <script>alert(1)</script>\nline two");
        loader->stories["S3"] = storyWith("S3", "", "");
    }
    // The theme is shared by the whole process, so it is cleared before the next test sets its
    // own.
    void TearDown() override { KXTheme::setTheme(nullptr); }
    // Puts a new container on the app's one stack in place of the last. Since the loader answers
    // at once, a story in its tables is already on the screen when this returns.
    std::shared_ptr<F2NewsStoryContainerViewController> show(const std::string& suid) {
        auto container = F2NewsStoryContainerViewController::create(suid, factory, loader, context);
        auto stack = app->appStack();
        stack->setViewController(container, false);
        harness.show(stack);
        return container;
    }

    testing_support::ScreenHarness harness;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<shell_frame_test::TestApp> app;
    std::shared_ptr<F2NewsStoryViewControllerFactory> factory;
    // Shared by all containers of a test, so loads and reads add up over several calls of show().
    std::shared_ptr<TableLoader> loader = std::make_shared<TableLoader>();
};

TEST_F(StoryContainerTest, TheViewerFollowsWhatTheStoryHasAndTheStoryIsMarkedRead) {
    // S3 shows that an empty story goes to the story screen: the plain screen needs a plain body
    // and no HTML body.
    const struct {
        const char* suid;
        bool plain;
    } cases[] = {{"s1", false}, {"S2", true}, {"S3", false}};
    for (const auto& c : cases) {
        auto container = show(c.suid);
        ASSERT_TRUE(container->childViewController()) << c.suid;
        // Checked both ways, so a child that is neither of the two screens fails as well.
        EXPECT_EQ(std::dynamic_pointer_cast<F2NewsPlainTextStoryViewController>(container->childViewController()) != nullptr, c.plain);
        EXPECT_EQ(std::dynamic_pointer_cast<F2NewsStoryViewController>(container->childViewController()) != nullptr, !c.plain);
    }
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"S1", "S2", "S3"}));  // ids are loaded upper-cased
    // Being shown marks a story as read, once each and under the upper-cased id.
    EXPECT_EQ(loader->reads, (std::vector<std::string>{"S1", "S2", "S3"}));
}

// The gateway test shows a failed story loading again when the connection really comes back; here,
// which running starts load.
TEST_F(StoryContainerTest, FailuresSayWhyAndOnlyAStoryNotShownLoadsOnARunningStart) {
    // Code 1 is the connectivity text and codes 2 to 4 the general one. With code 0 the first
    // argument is read as JSON, and its "error" text decides: the privilege message gives the
    // permission text, and other text or no JSON gives the general one.
    const struct {
        platform::Error error;
        const char* text;
    } cases[] = {
        {platform::Error("any", 1), F2NewsStoryContainerViewController::kConnectivityText},
        {platform::Error("any", 2), F2NewsStoryContainerViewController::kFailedText},
        {platform::Error("any", 3), F2NewsStoryContainerViewController::kFailedText},
        {platform::Error("any", 4), F2NewsStoryContainerViewController::kFailedText},
        {platform::Error(R"({"error":"Not privileged for this story"})", 0), F2NewsStoryContainerViewController::kPermissionText},
        {platform::Error(R"({"error":"Something else"})", 0), F2NewsStoryContainerViewController::kFailedText},
        {platform::Error("not json", 0), F2NewsStoryContainerViewController::kFailedText},
    };
    for (const auto& c : cases) EXPECT_EQ(F2NewsStoryContainerViewController::messageForError(c.error), c.text);

    loader->failures["F1"] = platform::Error("net", 1);
    auto failed = show("F1");
    EXPECT_EQ(failed->errorText(), F2NewsStoryContainerViewController::kConnectivityText);
    EXPECT_FALSE(failed->childViewController());
    // A story that failed to load must not count as read.
    EXPECT_TRUE(loader->reads.empty());
    loader->failures.erase("F1");
    // The same id now answers with a story. The container is not rebuilt, so only a load of its
    // own can find it.
    loader->stories["F1"] = storyWith("F1", story_test::storyTemplate("<p>Back</p>"), "");
    failed->transportRunningStateDidStart();
    harness.pump();
    EXPECT_TRUE(failed->childViewController());
    failed->transportRunningStateDidStart();  // shown: no new load
    // The first entry is the failure and the second the reload. A third would mean that a running
    // start had loaded a story already shown.
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"F1", "F1"}));
}

TEST_F(StoryContainerTest, ALoadThatNeverAnswersTimesOutAndFreesTheNextRefresh) {
    // This id is in neither table, so the load stays in flight.
    auto silent = show("SILENT");
    // A refresh that finds the load in flight starts nothing new, but still stops an auto-refresh.
    silent->setAutoRefreshTimer(platform::Timer::create(30, true, [](platform::Timer&) {}));
    silent->refresh(true);
    EXPECT_EQ(loader->loads.size(), 1u);
    EXPECT_FALSE(silent->autoRefreshTimer());
    // The harness moves the time forward, so nothing really waits. The extra second goes past the
    // deadline instead of landing on it.
    harness.advance(F2NewsStoryContainerViewController::kLoadTimeout + 1);
    EXPECT_EQ(silent->errorText(), F2NewsStoryContainerViewController::kFailedText);
    // The timed-out load no longer counts as in flight, so this refresh asks the loader again,
    // where the earlier one did not.
    silent->refresh(true);
    EXPECT_EQ(loader->loads.size(), 2u);
    // Takes the second load past its time-out too, so the test does not end with it still waiting.
    harness.advance(F2NewsStoryContainerViewController::kLoadTimeout + 1);
}

TEST_F(StoryContainerTest, ThePlainTextScreenShowsTheBodyAsTextWithLiveWebAddresses) {
    // Added before the story is shown, because the third toolbar button checked below is the one
    // for attachments.
    loader->stories["S2"]->attachments.push_back({});
    auto container = show("S2");
    auto screen = std::dynamic_pointer_cast<F2NewsPlainTextStoryViewController>(container->childViewController());
    ASSERT_TRUE(screen);
    auto web = screen->storyView()->webView();
    auto lines = web->visibleLines();
    ASSERT_GE(lines.size(), 2u);
    // The text may wrap on the narrow screen, so the lines are joined without a separator. The
    // markup searched for has no spaces, so a wrap within it does not hide it.
    std::string shown;
    for (const auto& line : lines) shown += line;
    EXPECT_NE(shown.find("<script>alert(1)</script>"), std::string::npos) << shown;  // text, not markup
    EXPECT_EQ(lines.back(), "line two");
    // Only the web address becomes a link, with itself as the text; the rest of the body, markup
    // included, gives none.
    EXPECT_EQ(web->visibleLinks(), (std::vector<std::string>{"https://example.com/x \xE2\x86\x92 https://example.com/x"}));
    EXPECT_EQ(screen->stackItem()->toolbarItems().size(), 3u);  // send, bookmark, attachments
    // Followed directly, without a link on the page, so the refusal is the screen's own and does
    // not rest on what the body contains.
    EXPECT_FALSE(web->followLink(std::string("file:///etc/passwd")));
    harness.savePng("story-plain-text");
}

// Stands in for the industry-research module's chapter viewer: a plain screen, and the fallback the
// viewer would call when it cannot show a story's chapter.
class ChapterViewerStandIn {
public:
    ChapterViewerStandIn() {
        // The maker belongs to the factory class, not to one factory, and holds a pointer to this
        // object. The object must therefore outlive each show() that may call it.
        F2NewsStoryViewControllerFactory::setQJChapterMaker([this](const auto&, const auto&, const auto& userContext, auto fallback) {
            // Kept instead of called, so the test decides when the viewer fails and which story id
            // it reports.
            fallbacks.push_back(std::move(fallback));
            return std::make_shared<F2ViewController>(userContext);
        });
    }
    // Takes the maker away before the object it points to is gone.
    ~ChapterViewerStandIn() { F2NewsStoryViewControllerFactory::setQJChapterMaker(nullptr); }
    // One entry for each viewer made, so an empty list means that the factory did not ask for one.
    std::vector<F2NewsStoryViewControllerFactory::QJChapterFallback> fallbacks;
};

TEST_F(StoryContainerTest, ThePhoneShowsAnIndustryResearchStoryInTheStoryScreen) {
    ChapterViewerStandIn chapters;
    // Set on the very story object the loader hands out, so it has to come before show().
    loader->stories["S1"]->metadata()->isQJ = true;
    auto container = show("S1");
    EXPECT_TRUE(chapters.fallbacks.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsStoryViewController>(container->childViewController()));
}

class StoryContainerPadTest : public StoryContainerTest {
protected:
    StoryContainerPadTest() : StoryContainerTest(testing_support::ScreenHarness::Options::pad()) {}
};

// On the pad the chapter viewer shows it; the viewer's failure for the shown story gives the story
// screen instead, while a failure it reports for another story changes nothing.
TEST_F(StoryContainerPadTest, AChapterFailureOnlyForTheShownStoryGivesTheStoryScreen) {
    ChapterViewerStandIn chapters;
    loader->stories["S1"]->metadata()->isQJ = true;
    auto container = show("S1");
    // Must hold before the first entry is used, and shows that the pad made exactly one viewer.
    ASSERT_EQ(chapters.fallbacks.size(), 1u);
    // Held for comparing identity: after the failure for S9 it must be the same object, not a new
    // viewer of the same kind.
    const auto viewer = container->childViewController();
    ASSERT_TRUE(viewer);
    chapters.fallbacks[0]("S9");
    harness.pump();
    EXPECT_EQ(container->childViewController(), viewer);
    // The id now matches the story on the screen, so the container replaces the viewer.
    chapters.fallbacks[0]("S1");
    harness.pump();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsStoryViewController>(container->childViewController()));
    harness.savePng("story-container-chapter-fallback-pad");
}

class StoryPagerTest : public StoryContainerTest {
protected:
    explicit StoryPagerTest(testing_support::ScreenHarness::Options options = {}) : StoryContainerTest(options) {}
    // Without an id the pager starts at the first row. The list may be null, and the story is then
    // shown alone.
    std::shared_ptr<F2NewsStoryNavigatorViewController> open(std::shared_ptr<F2NewsHeadlineList> list, std::optional<std::string> suid) {
        auto pager = F2NewsStoryNavigatorViewController::create(std::move(list), std::move(suid), factory, loader, context);
        auto stack = app->appStack();
        stack->setViewController(pager, false);
        harness.show(stack);
        return pager;
    }
    // What the person sees: the title, the buttons that can be tapped and the story shown.
    static std::string seen(const F2NewsStoryNavigatorViewController& pager) {
        // A missing control gives a text that matches no expected one, so the test fails with a
        // readable message instead of using a null pointer.
        auto item = std::dynamic_pointer_cast<F2BarButtonItemNavigatorOS7>(pager.navigator());
        if (!item) return "no up/down control";
        const auto& shown = pager.storyContainerViewController();
        // On the second of three this reads "2 of 3 up down S2". A button that is off leaves its
        // word out, and "-" stands for no story.
        return pager.title() + (item->upButton()->isEnabled() ? " up" : "") + (item->downButton()->isEnabled() ? " down" : "") + " " +
               (shown ? shown->suid() : "-");
    }
    // A tap on the up ("Previous") or down ("Next") button of the navigation bar.
    void press(const std::string& label) {
        // The label is the button's name for the harness. A tap on a button that is off is allowed
        // and must change nothing, which the steps at both ends of the list use.
        harness.tap(label);
        harness.pump();
    }
};

TEST_F(StoryPagerTest, TheUpAndDownButtonsStepThroughTheListAndCountThePosition) {
    auto list = listOf({"S1", "S2", "S3"});
    auto pager = open(list, "S2");
    EXPECT_EQ(seen(*pager), "2 of 3 up down S2");
    harness.savePng("story-pager-2-of-3");
    const struct {
        const char* press;
        const char* seen;
    } steps[] = {
        {"Next", "3 of 3 up S3"},
        {"Next", "3 of 3 up S3"},  // off: nothing
        {"Previous", "2 of 3 up down S2"},
        {"Previous", "1 of 3 down S1"},
        {"Previous", "1 of 3 down S1"},
    };
    for (const auto& step : steps) {
        press(step.press);
        EXPECT_EQ(seen(*pager), step.seen) << step.press;
    }

    // Rows added while the pager is open count from the next step on.
    list->rows = listOf({"S1", "S2", "S3", "S4"})->rows;
    // Replacing the rows alone does not touch the title; the new count of 4 appears only with the
    // step below.
    EXPECT_EQ(seen(*pager), "1 of 3 down S1");
    press("Next");
    EXPECT_EQ(seen(*pager), "2 of 4 up down S2");
}

class StoryPagerPadTest : public StoryPagerTest {
protected:
    StoryPagerPadTest() : StoryPagerTest(testing_support::ScreenHarness::Options::pad()) {}
};

TEST_F(StoryPagerPadTest, ThePadStepsAlikeAndKeepsItsToolbarInLandscape) {
    auto pager = open(listOf({"S1", "S2", "S3"}), "S1");
    press("Next");
    EXPECT_EQ(seen(*pager), "2 of 3 up down S2");
    harness.savePng("story-pager-2-of-3-pad");
    press("Next");
    EXPECT_EQ(seen(*pager), "3 of 3 up S3");
    // Turned only after the steps, so the toolbar is checked with a story open in the pager.
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_FALSE(pager->stackItem()->hidesToolbar());
    EXPECT_EQ(pager->supportedInterfaceOrientations(), platform::InterfaceOrientationMask::All);
}

// The list's rows are replaced under the pager, as an industry-research query's are on each
// reload. Steps onto positions without a story keep the page but move on, so that the pager finds
// the stories again.
TEST_F(StoryPagerTest, StepsCarryOnPastPositionsWithoutAStory) {
    // The pager holds this same list object, so giving it three rows leaves the pager at position
    // 8, past the end.
    auto eight = listOf({"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"});
    auto pager = open(eight, "S8");
    eight->rows = listOf({"S1", "S2", "S3"})->rows;
    // Each press lowers the position by one, even with no row there. S8 stays on the screen from 7
    // down to 4, and at 3 the row S3 exists again. Down stays off while the position is at or past
    // the count.
    for (const char* expected : {"7 of 3 up S8", "6 of 3 up S8", "5 of 3 up S8", "4 of 3 up S8", "3 of 3 up S3", "2 of 3 up down S2"}) {
        press("Previous");
        EXPECT_EQ(seen(*pager), expected);
    }

    auto gap = listOf({"S1", "S2", "S3"});
    gap->rows[1] = F2NewsArticleListArticleInfo::create(nullptr, false);  // a row without a header
    pager = open(gap, "S1");
    // The row without a header takes up a position but shows nothing new, so position 2 keeps the
    // page the step came from: S1 on the way down and S3 on the way back.
    for (const auto& [label, expected] : std::vector<std::pair<std::string, std::string>>{
             {"Next", "2 of 3 up down S1"}, {"Next", "3 of 3 up S3"}, {"Previous", "2 of 3 up down S3"}, {"Previous", "1 of 3 down S1"}}) {
        press(label);
        EXPECT_EQ(seen(*pager), expected) << label;
    }
}

TEST_F(StoryPagerTest, AStoryTheListDoesNotHoldIsShownAlone) {
    // A story that is not found gets a count of its own, "1 of 1", with both buttons off. Of two
    // rows with the same id the first is taken: S2, S1, S2 opens at 1 of 3. "s2" misses the row
    // S2, although its container then shows the id upper-cased.
    const struct {
        std::shared_ptr<F2NewsHeadlineList> list;
        std::optional<std::string> suid;
        const char* seen;
    } cases[] = {
        {listOf({"S1", "S2"}), std::string("S3"), "1 of 1 S3"},
        {listOf({"S1", "S2"}), std::string("s2"), "1 of 1 S2"},  // ids differing in case do not match
        {nullptr, std::string("S3"), "1 of 1 S3"},
        {listOf({"S1"}), std::string("S1"), "1 of 1 S1"},
        {listOf({"S2", "S1", "S2"}), std::string("S2"), "1 of 3 down S2"},
        {listOf({"S1", "S2"}), std::nullopt, "1 of 2 down S1"},
    };
    for (const auto& c : cases) {
        auto pager = open(c.list, c.suid);
        EXPECT_EQ(seen(*pager), c.seen);
    }
}

}  // namespace

namespace {

// Hears a web story's failure.
class WebStoryFailures : public F2NewsExternalWebStoryViewControllerDelegate {
public:
    std::vector<std::string> failed;
    void externalWebStoryViewControllerDidFailToLoadStory(F2NewsExternalWebStoryViewController&,
                                                          const std::shared_ptr<F2NewsStory>& story) override {
        // Notes the story's id, not the address that failed, so the test can see which story the
        // report was about.
        failed.push_back(story->suid);
    }
};

TEST_F(StoryContainerTest, AWebStoryLoadsItsAddressReportsAFailureAndRefusesOtherSchemes) {
    auto pages = platform::ui::RecordingWebPageHandler::create();
    // Fixed answers for two addresses, so nothing goes over the network. The page carries a file
    // link for the refusal check below.
    pages->setPage("https://news.example.test/stories/S1", "<html><body><p>From the web</p><a href=\"file:///etc/passwd\">x</a></body></html>");
    pages->setFailure("https://news.example.test/stories/S9", platform::Error("NSURLErrorDomain", -1004));
    // Set before show(), because a web view made earlier would not have this handler. The lambda's
    // copy of the pointer keeps the handler alive as long as the factory is set.
    platform::ui::WebView::setDefaultPageHandlerFactory([pages] { return pages; });
    auto container = show("S1");
    // The container already shows S1 in the usual way; this puts the web page in its place for the
    // same story.
    container->showExternalWebNewsStory(container->newsStory(), *platform::Url::parse("https://news.example.test/stories/S1"));
    harness.pump();
    auto web = std::dynamic_pointer_cast<F2NewsExternalWebStoryViewController>(container->childViewController());
    ASSERT_TRUE(web);
    std::vector<std::string> items;
    for (const auto& item : web->stackItem()->toolbarItems()) {
        // An item without an action inside is listed as "?", so an unexpected button shows up in
        // the comparison instead of being skipped.
        auto action = std::dynamic_pointer_cast<F2ActionItem>(item->customView());
        items.push_back(action ? action->accessibilityLabel() : "?");
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Message", "Bookmark"}));
    auto view = web->storyView()->webView();
    EXPECT_EQ(view->visibleLines().front(), "From the web");
    EXPECT_FALSE(view->followLink(std::string("file:///etc/passwd")));

    auto failures = std::make_shared<WebStoryFailures>();
    // S9 is only the address that fails; the story passed along is S2, and that is the id the
    // delegate must hear.
    auto failing = F2NewsExternalWebStoryViewController::externalWebStoryViewControllerWithUserContext(
        context, *platform::Url::parse("https://news.example.test/stories/S9"), loader->stories["S2"], nullptr);
    // Set before the controller goes on the stack, so a failure reported while the page opens is
    // not missed.
    failing->setDelegate(failures);
    // The harness already shows this stack from the earlier show(), so a pump is enough to run the
    // load.
    app->appStack()->setViewController(failing, false);
    harness.pump();
    EXPECT_EQ(failures->failed, (std::vector<std::string>{"S2"}));
    // The factory is shared by all web views, so it is cleared to keep these fixed answers out of
    // later tests.
    platform::ui::WebView::setDefaultPageHandlerFactory(nullptr);
}

}  // namespace
