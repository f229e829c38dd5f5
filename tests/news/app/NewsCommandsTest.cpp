/*
 * Checks the ways into News: typed commands, the segue launcher, news URLs and opened files.
 * Command text goes through the user context's command system to a segue, the segue is performed
 * on the fixture's stack, and the screen on top is compared by type and by a short description.
 * The derived fixtures rerun this set-up with another firm or on a pad, where lists sit in a
 * sidebar container. The URL and file tests need no app: they feed a handler and read from a
 * recording launcher what it would have opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <typeinfo>

#include "platform/foundation/Url.h"
#include "src/news/App/URL/F2NewsLauncher.h"
#include "src/news/App/URL/F2NewsURLHandler.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloader.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineSidebarViewController.h"
#include "src/news/ui/App/F2NewsCommandParsers.h"
#include "src/news/ui/App/F2NewsSegueLauncher.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsBookmarkedHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsCommandHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsMissedHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsMostReadHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsPageHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsRecentlyReadHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsSidebarContainerViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsVelotakeHeadlineListViewController.h"
#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"
#include "src/news/ui/story/Pager/F2NewsStoryNavigatorViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2SeguePerformer.h"
#include "src/shell/core/Commands/F2Command.h"
#include "testing/support/TempDir.h"
#include "tests/news/app/NewsAppTestSupport.h"

namespace news_app_test {
namespace {

// The list screen a command opened (the sidebar container's main screen on the pad).
std::shared_ptr<platform::ui::ViewController> listScreen(const std::shared_ptr<platform::ui::ViewController>& shown) {
    // On the phone the screen is the list itself and passes through, as does null, so the same
    // checks serve both devices.
    if (auto container = std::dynamic_pointer_cast<F2NewsSidebarContainerViewController>(shown)) return container->mainViewController();
    return shown;
}

// False for null, and true for subclasses of T too. As a plain function it can stand in a table of
// cases by its address.
template <typename T>
bool is(const std::shared_ptr<platform::ui::ViewController>& screen) {
    return std::dynamic_pointer_cast<T>(screen) != nullptr;
}

// What a list screen shows: its page, its command, else its title.
std::string shows(const std::shared_ptr<platform::ui::ViewController>& screen) {
    if (!screen) return "nothing";
    if (auto page = std::dynamic_pointer_cast<F2NewsPageHeadlineListViewController>(screen)) return "page " + page->ticl();
    // Subclasses land here as well: the screen for FIRST has a type of its own and still reads
    // "command NH KZW".
    if (auto list = std::dynamic_pointer_cast<F2NewsCommandHeadlineListViewController>(screen))
        return "command " + (list->commandParameters() ? list->commandParameters()->commandString() : std::string("none"));
    return "titled " + screen->title();
}

class NewsCommandsTest : public NewsAppTest {
protected:
    // Takes the two steps a typed command goes through: text to command, then command to segue.
    // Null comes back when either step yields nothing, which is how tests see that a text is no
    // command here.
    std::shared_ptr<F2Segue> segueFor(const std::string& text, std::uint32_t landingMode = 0) {
        const auto& manager = userContext_->commandSystem();
        auto command = manager->commandWithString(text);
        return command ? manager->segueForCommandLandingMode(command, landingMode) : nullptr;
    }
    // The screen the command's segue shows on top of the News stack.
    std::shared_ptr<platform::ui::ViewController> open(const std::string& text) {
        auto segue = segueFor(text);
        if (!segue) return nullptr;
        stack().performSegue(segue, false);
        harness_->pump();
        return listScreen(stack().topViewController());
    }
};

TEST_F(NewsCommandsTest, TypedCommandsOpenTheirScreens) {
    using Check = bool (*)(const std::shared_ptr<platform::ui::ViewController>&);
    // Each case pairs a type check with the expected result of shows(), as neither is enough
    // alone: TOP and N JN open the same type of screen and differ in the page.
    const struct {
        const char* command;
        Check screen;
        const char* shows;
    } cases[] = {
        {"TOP", &is<F2NewsPageHeadlineListViewController>, "page PAGE::CATEGORY::WW"},
        {"TOPW", &is<F2NewsPageHeadlineListViewController>, "page PAGE::CATEGORY::WW"},
        {"N JN", &is<F2NewsPageHeadlineListViewController>, "page PAGE::CATEGORY::JN"},
        {"NI OIL", &is<F2NewsCommandHeadlineListViewController>, "command NI OIL"},
        {"NH ABC", &is<F2NewsCommandHeadlineListViewController>, "command NH ABC"},
        {"ERH", &is<F2NewsCommandHeadlineListViewController>, "command ERH"},
        {"NSE OIL", &is<F2NewsCommandHeadlineListViewController>, "command NSE OIL"},
        {"IBM US Equity CN", &is<F2NewsCommandHeadlineListViewController>, "command IBM US Equity CN"},
        {"MYN", &is<F2NewsPageHeadlineListViewController>, "page PAGE::CUSTOM::MY"},  // the first personal page
        {"READ", &is<F2NewsMostReadHeadlineListViewController>, "titled Most Read (8 Hours)"},
        {"BKMK", &is<F2NewsBookmarkedHeadlineListViewController>, "titled Bookmarks"},
        {"RECE", &is<F2NewsRecentlyReadHeadlineListViewController>, "titled Recently Read"},
        {"MIS", &is<F2NewsMissedHeadlineListViewController>, "titled Missed"},
        {"FIRST", &is<F2NewsVelotakeHeadlineListViewController>, "command NH KZW"},
        {"NSE", &is<F2NewsSearchHeadlineListViewController>, "titled News Search"},
        {"NSN NEWSDEMO0001", &is<F2NewsStoryNavigatorViewController>, "titled 1 of 1"},
    };
    // Keeps the last screen alive, so that its address can't be reused by the next one and mislead
    // the comparison below. It matters for TOPW: it shows the same page as TOP, and nothing but
    // the pointer tells a new screen from the old. In the first round it is null, so a command
    // that opens nothing fails there too.
    std::shared_ptr<platform::ui::ViewController> previous;
    for (const auto& c : cases) {
        auto screen = open(c.command);
        EXPECT_TRUE(screen && c.screen(screen)) << c.command << " opened " << (screen ? typeid(*screen).name() : "nothing");
        // A screen of its own, showing what the command asked for.
        EXPECT_NE(screen, previous) << c.command;
        EXPECT_EQ(shows(screen), c.shows) << c.command;
        previous = screen;
    }
    // NSN takes exactly one story id, so none and two are refused; the download command is unknown
    // to this fixture's firm 7.
    for (const char* text : {"NSN", "NSN A B", "XYZZY", "/DOWNLOAD_NEWS"}) EXPECT_FALSE(segueFor(text)) << text;
}

TEST_F(NewsCommandsTest, TitlesAndLandings) {
    auto nse = open("NSE OIL");
    ASSERT_TRUE(nse);
    EXPECT_EQ(nse->title(), "NSE OIL");
    // A typed command lands hard on the News app; one followed from a page opens where it was.
    auto hard = segueFor("NI OIL", F2CommandParser::kLandingModeNormal);
    auto soft = segueFor("NI OIL", F2CommandParser::kLandingModeSoft);
    ASSERT_TRUE(hard && soft);
    EXPECT_TRUE(hard->requiresDefaultApp());
    EXPECT_FALSE(soft->requiresDefaultApp());
    // A story turns to landscape on the phone (both sides, never upside down), where a plain News
    // segue stays upright.
    auto story = segueFor("NSN NEWSDEMO0001");
    ASSERT_TRUE(story);
    // The value is a bit mask: 26 is 2 + 8 + 16, upright and both landscape sides. The plain
    // segue's 2 is upright alone, and the pad's 30 further down adds 4, upside down.
    EXPECT_EQ(story->supportedInterfaceOrientations(), 26u);
    EXPECT_EQ(F2NewsSegue::segue()->supportedInterfaceOrientations(), 2u);
    EXPECT_FALSE(story->requiresDefaultApp());
    EXPECT_TRUE(F2NewsStorySegue::segueWithSuid("S1", true)->requiresDefaultApp());
}

TEST_F(NewsCommandsTest, CompanyNewsTakesTheLastViewedSecurity) {
    // No security viewed: the command as typed.
    userContext_->lastViewedSecurity()->setTicker("");
    EXPECT_EQ(shows(open("CN")), "command CN");
    // The viewed ticker is put before the typed command: "ABC US Equity" and "CN" give the same
    // form as a fully typed "IBM US Equity CN".
    userContext_->lastViewedSecurity()->setTicker("ABC US Equity");
    auto screen = std::dynamic_pointer_cast<F2NewsCommandHeadlineListViewController>(open("CN"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->commandParameters());
    EXPECT_EQ(screen->commandParameters()->commandString(), "ABC US Equity CN");
    const auto& tickers = screen->commandParameters()->tickers();
    ASSERT_TRUE(tickers && !tickers->empty());
    EXPECT_EQ(tickers->front(), "ABC US Equity");
}

class NewsDownloadFirmTest : public NewsCommandsTest {
protected:
    // SetUp writes this to the defaults ahead of the app's creation, so the app is set up under
    // this firm.
    std::int64_t firmId() const override { return 9001; }
};

// Firm 9001 types "/DOWNLOAD_NEWS": a download run starts at once (its bookmarks list reaches the
// service) and no screen changes. Other firms have no such command (TypedCommandsOpenTheirScreens).
TEST_F(NewsDownloadFirmTest, TheForcedDownloadIsACommandOfFirm9001Only) {
    const auto downloader = app_->autoDownloader();
    ASSERT_TRUE(downloader);
    // Only the command may start a run here, not the one planned a few seconds after setup.
    downloader->cancelScheduledAutoDownload();
    auto segue = segueFor("/DOWNLOAD_NEWS");
    ASSERT_TRUE(segue);
    EXPECT_FALSE(segue->requiresAppStack());
    EXPECT_FALSE(segue->requiresDefaultApp());
    const auto shown = stack().topViewController();
    // Both readings are taken after stack() has put News on screen and right before the segue, so
    // a later rise in the count and an unchanged screen can be set against them.
    const auto asked = listRequestCount("BookmarkRequest");
    perform(segue);
    EXPECT_TRUE(waitUntil([&] { return listRequestCount("BookmarkRequest") > asked; }));
    EXPECT_EQ(stack().topViewController(), shown);
}

class NewsCommandsPadTest : public NewsCommandsTest {
protected:
    // Lists now appear in the detail context inside a container, so the pad tests ask the stack
    // for that context rather than call open().
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(NewsCommandsPadTest, ListsSitBesideTheirSidebarAndSoftLandingsAreModal) {
    auto segue = segueFor("READ");
    ASSERT_TRUE(segue);
    stack().performSegue(segue, false);
    harness_->pump();
    auto container = std::dynamic_pointer_cast<F2NewsSidebarContainerViewController>(stack().topViewControllerForContext(F2AppStackContextDetail));
    ASSERT_TRUE(container);
    EXPECT_EQ(container->sidebarViewController()->sidebarTitle(), "MISSED");
    EXPECT_EQ(container->newsApp(), app_);

    auto top = segueFor("TOP");
    stack().performSegue(top, false);
    harness_->pump();
    // The variable is filled anew, and the other sidebar title below shows that the container of
    // READ is no longer on top.
    container = std::dynamic_pointer_cast<F2NewsSidebarContainerViewController>(stack().topViewControllerForContext(F2AppStackContextDetail));
    ASSERT_TRUE(container);
    EXPECT_EQ(container->sidebarViewController()->sidebarTitle(), "MOST READ");

    // Not in the browse tree: a modal panel with "Done".
    stack().performSegue(F2NewsSegue::articleListIdWithTitleHardLand(
                             F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::create("NI OIL")), "Oil", false),
                         false);
    harness_->pump();
    EXPECT_TRUE(waitUntil([&] { return harness_->find(testing_support::ViewQuery::text("Done")) != nullptr; }, 5));
}

TEST_F(NewsCommandsPadTest, AHardLandingStoryGoesOverTheWorldwidePageAndAModalOneGetsDone) {
    stack().performSegue(F2NewsStorySegue::segueWithSuid("NEWSDEMO0001", true), false);
    harness_->pump();
    auto detail = stack().viewControllersForContext(F2AppStackContextDetail);
    // With one screen, size() - 2 would wrap round to a huge index further down, so the test stops
    // here.
    ASSERT_GE(detail.size(), 2u);
    EXPECT_TRUE(is<F2NewsStoryNavigatorViewController>(detail.back()));
    EXPECT_TRUE(is<F2NewsPageHeadlineListViewController>(listScreen(detail[detail.size() - 2])));
    // Every way up on the pad.
    EXPECT_EQ(F2NewsStorySegue::segueWithSuid("S")->supportedInterfaceOrientations(), 30u);

    stack().performSegue(F2NewsStorySegue::segueWithSuid("NEWSDEMO0002", nullptr, true), false);
    harness_->pump();
    EXPECT_TRUE(waitUntil([&] { return harness_->find(testing_support::ViewQuery::text("Done")) != nullptr; }, 5));
}

// What news URLs and opened files launch, on the News stack: each launch first closes any modal
// screen; a story lands hard, over the Worldwide page; a topic's command is upper-cased, a source's
// keeps the source's own spelling.
struct StackPerformer : F2SeguePerformer {
    // Holds the stack by reference, so the stack must outlive the performer; in the test below the
    // fixture owns it.
    explicit StackPerformer(F2AppStackController& stack) : stack(stack) {}
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override {
        std::string call = animated ? "perform animated" : "perform";
        // A segue without a command adds nothing, so a launched story is recorded as plain
        // "perform animated".
        if (segue && segue->command()) call += " " + segue->command()->text();
        calls.push_back(call);
        // The animated flag is recorded above and not passed on: the stack changes without
        // animation, so the test can look at it after one pump.
        stack.performSegue(segue, false);
    }
    // Records the call and closes nothing. The completion isn't run either, so a launcher must go
    // on to perform its segue by itself for the expected pair of "dismiss animated" and "perform
    // animated" to appear.
    void dismissAnyVisibleModalScreensAnimated(bool animated, std::function<void()>) override {
        calls.push_back(animated ? "dismiss animated" : "dismiss");
    }
    F2AppStackController& stack;
    std::vector<std::string> calls;
};

TEST_F(NewsCommandsPadTest, LaunchedNewsClosesModalScreensThenOpensItsScreen) {
    auto performer = std::make_shared<StackPerformer>(stack());
    F2NewsSegueLauncher launcher;
    launcher.setCommandManager(userContext_->commandSystem());
    launcher.launchNewsTopic("oil");
    EXPECT_TRUE(performer->calls.empty()) << "no performer yet: nothing happens";
    launcher.setSeguePerformer(performer);
    const struct {
        std::function<void()> launch;
        const char* performed;
        bool story;  // shown over the Worldwide page
    } cases[] = {
        {[&] { launcher.launchNewsTopic("oil prices"); }, "perform animated NI OIL PRICES", false},
        {[&] { launcher.launchNewsSource("Kestrolan First"); }, "perform animated NH Kestrolan First", false},
        {[&] {
             // From another list: the story still lands on the Worldwide page.
             stack().performSegue(segueFor("READ"), false);
             harness_->pump();
             // READ went straight to the stack, not through the performer, so it leaves no entry
             // in calls.
             launcher.launchNewsStory("NEWSDEMO0001");
         },
         "perform animated", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.performed);
        performer->calls.clear();
        c.launch();
        harness_->pump();
        EXPECT_EQ(performer->calls, (std::vector<std::string>{"dismiss animated", c.performed}));
        if (c.story) {
            auto detail = stack().viewControllersForContext(F2AppStackContextDetail);
            ASSERT_GE(detail.size(), 2u);
            EXPECT_TRUE(is<F2NewsStoryNavigatorViewController>(detail.back()));
            EXPECT_TRUE(is<F2NewsPageHeadlineListViewController>(listScreen(detail[detail.size() - 2]))) << "landed hard";
        }
    }
}

// --- URLs and opened files.

struct RecordingLauncher : F2NewsLauncher {
    // The leading word names the method that was called, so one comparison checks both the choice
    // and the text handed over.
    void launchNewsStory(const std::string& id) override { launched.push_back("story " + id); }
    void launchNewsTopic(const std::string& topic) override { launched.push_back("topic " + topic); }
    void launchNewsSource(const std::string& source) override { launched.push_back("source " + source); }
    std::vector<std::string> launched;
};

TEST(NewsURLsTest, NewsURLsNameAStoryATopicOrASource) {
    // The table fixes the URL rules. Host and kind match as "NEWS/Topics" too, while the scheme
    // "KXG" is refused. Exactly one path part follows the kind, and underscores in topics and
    // sources become spaces: "/topics/oil_prices" launches "topic oil prices". Another host, an
    // unknown kind or an encoded line break (%0A) is refused.
    const struct {
        const char* url;
        const char* launched;  // none: not handled
    } cases[] = {
        {"kxg://news/topics/oil_prices", "topic oil prices"},
        {"kxg://NEWS/Topics/oil_prices", "topic oil prices"},
        {"kxg://news/sources/Kestrolan_First", "source Kestrolan First"},
        {"kxg://news/stories/NEWSDEMO0001", "story NEWSDEMO0001"},
        {"KXG://news/topics/oil_prices", nullptr},
        {"kxg://news/stories", nullptr},
        {"kxg://news/stories/a/b", nullptr},
        {"kxg://mail/stories/a", nullptr},
        {"kxg://news/charts/a", nullptr},
        {"kxg://news/topics/oil%0Aprices", nullptr},
        {"https://news/topics/oil", nullptr},
    };
    for (const auto& c : cases) {
        auto launcher = std::make_shared<RecordingLauncher>();
        F2NewsURLHandler handler(launcher);
        const auto url = platform::Url::parse(c.url);
        // Refused URLs must parse as well, so that the refusal is the handler's and not the
        // parser's.
        ASSERT_TRUE(url) << c.url;
        EXPECT_EQ(handler.handleURL(*url), c.launched != nullptr) << c.url;
        if (c.launched) {
            EXPECT_EQ(launcher->launched, std::vector<std::string>{c.launched}) << c.url;
        } else {
            EXPECT_TRUE(launcher->launched.empty()) << c.url;
        }
    }
}

TEST(NewsURLsTest, AnOpenedFileOpensItsStoryWhenItIsASmallRegularAttachment) {
    testing_support::TempDir dir;
    const auto write = [&](const std::string& name, const std::string& text) {
        const auto path = dir.path() / name;
        // Binary mode keeps "\r\n" as written, and the temporary stream closes the file at the end
        // of the statement, before a handler reads it.
        std::ofstream(path, std::ios::binary) << text;
        return platform::Url::fileUrl(path);
    };
    const auto fifo = dir.path() / "fifo";
    // Opening a FIFO for reading normally blocks while nobody writes to it, so a handler that
    // simply opened this path would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The third word is the story id if the second is 26; text after it and a line ending are
    // dropped. "KLP 26 " has an empty third word and is refused. The big file begins like a valid
    // one, 20 characters followed by 1,048,576 of filler, so its size is what rules it out. The
    // FIFO, the directory, the missing path and the kxg URL name no regular file.
    const struct {
        platform::Url url;
        const char* story;
    } cases[] = {
        {write("story", "KLP 26 NEWSDEMO0001"), "NEWSDEMO0001"},
        {write("story-line", "KLP 26 NEWSDEMO0002 more\n"), "NEWSDEMO0002"},
        {write("story-newline", "KLP 26 NEWSDEMO0003\r\n"), "NEWSDEMO0003"},
        {write("type25", "KLP 25 NEWSDEMO0001"), nullptr},
        {write("two", "KLP 26"), nullptr},
        {write("empty-id", "KLP 26 "), nullptr},
        {write("big", "KLP 26 NEWSDEMO0001 " + std::string(1 << 20, 'x')), nullptr},
        {platform::Url::fileUrl(fifo), nullptr},
        {platform::Url::fileUrl(dir.path()), nullptr},
        {platform::Url::fileUrl(dir.path() / "missing"), nullptr},
        {*platform::Url::parse("kxg://news/stories/X"), nullptr},
    };
    for (const auto& c : cases) {
        auto launcher = std::make_shared<RecordingLauncher>();
        F2NewsURLFileHandler handler(launcher);
        EXPECT_EQ(handler.handleURL(c.url), c.story != nullptr) << c.url.string();
        if (c.story) {
            EXPECT_EQ(launcher->launched, std::vector<std::string>{std::string("story ") + c.story});
        }
    }
    // Words are split at spaces: the fourth is ignored here, and with two words data() is empty.
    const F2KLPFileAttachment attachment("A B C D");
    EXPECT_EQ(attachment.klpMagicNumber(), "A");
    EXPECT_EQ(attachment.attachmentType(), "B");
    EXPECT_EQ(attachment.data(), "C");
    EXPECT_FALSE(F2KLPFileAttachment("A B").data());
}

}  // namespace
}  // namespace news_app_test
