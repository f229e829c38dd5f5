// What a tap on each kind of story address does, and the addresses that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/MoviePlayerViewController.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/WebView.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/ui/story/ActionItems/F2NewsStoryActionItems.h"
#include "src/news/ui/story/Component/F2NewsStoryDataFetcher.h"
#include "src/news/ui/story/Component/F2NewsStoryLinkActionComponent.h"
#include "src/news/ui/story/WebPage/F2NewsWebViewController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerCaptionView.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerViewController.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

using platform::Url;

// Records the commands the story's screen opens; each segue it gives performs by recording.
class RecordingParser : public F2CommandParser {
public:
    // The reference is to the fixture's own vector, so the list must outlive the parser, and a
    // test can empty it between taps without registering a new one.
    explicit RecordingParser(std::vector<std::string>& opened) : F2CommandParser({}, {}), opened_(opened) {}
    // The first token alone decides. NSN, KXDP, MSG and GP are claimed; a command such as "RUN rm"
    // is left without a parser, which the first test relies on. A command without a first token
    // compares as the empty string and is turned away.
    bool canParseCommand(const F2Command& command) override {
        const auto m = command.tokenAtIndex(0).value_or("");
        return m == "NSN" || m == "KXDP" || m == "MSG" || m == "GP";
    }
    // Nothing is recorded here. The text goes into the list only when the segue performs, so an
    // entry proves that the component ran the segue and did not merely ask for one.
    std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command, std::uint32_t) override {
        auto segue = F2Segue::segueWithApp("News");
        // The segue belongs to News, and GP alone is marked as needing the default app. That mark
        // is what makes the GP row of the first test come out as taken with nothing opened.
        segue->setRequiresDefaultApp(command->tokenAtIndex(0).value_or("") == "GP");
        // The text is copied because the block runs later, when the command may be gone. The block
        // also holds the bare parser pointer, so the parser has to be alive when the segue
        // performs.
        const std::string text = command->text();
        segue->setPerform([this, text](F2Segue&) { opened_.push_back(text); });
        return segue;
    }

private:
    std::vector<std::string>& opened_;
};

// Waits for the metrics queue first, so that events still on their way are in the database before
// it is read. Each entry is the metric's name, a space and its metadata, which lets a caller match
// the name at position 0 and search the rest for fields. At most 1000 unsent groups are read.
std::vector<std::string> storedEventNames(F2Metrics& metrics) {
    metrics.waitForQueue();
    std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
    metrics.manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
    std::vector<std::string> out;
    for (const auto& group : groups) out.push_back(group->metricName + " " + group->metaData);
    return out;
}

class StoryLinkActionsTest : public ::testing::Test {
protected:
    // Order matters: the stored user and the metrics exist before the context that is built on
    // them, and the component comes after the screen it acts for is on the stack and shown.
    void SetUp() override {
        shell_frame_test::setStoredUser(4242, 7);
        metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
        context = F2UserContext::create({.metrics = metrics});
        context->commandSystem()->registerParser(std::make_shared<RecordingParser>(opened));
        app = std::make_shared<shell_frame_test::TestApp>(context, "News");
        stack = std::static_pointer_cast<F2AppStackControllerPhone>(app->appStack());
        screen = std::make_shared<F2ViewController>(context);
        // The plain screen is the stack's root. What a tap pushes then shows up as top(), what it
        // presents as presented(), and top() being equal to screen means that nothing was pushed.
        stack->setViewController(screen, false);
        harness.show(stack);
        actions = F2NewsStoryLinkActionComponent::create(context, screen, metrics);
        story = F2NewsStory::create();
        story->suid = "S1";
        story->setMetadata(F2NewsStoryMetadata::create());
        // Just the start of a PNG signature, not a whole picture. The tests here look at the
        // viewer and its caption, not at decoded pixels.
        auto png = platform::Data{0x89, 'P', 'N', 'G'};
        F2NewsEncodedImage picture;
        picture.imageId = "77";
        picture.caption = "Trading floor";
        picture.encodedImageData = DataEncodings::base64EncodedString(png);
        // The picture goes into both places a link can be answered from: this list holds what the
        // story has fetched already, and the fetcher answers the inline addresses.
        encoded.push_back(picture);
        fetcher->images.push_back(picture);
        F2NewsVideoDescription video;
        video.videoId = "8";
        // The tapped address ends in ".m3u8", so this entry is matched only by a comparison that
        // ignores letter case.
        video.deliveryUrl = "https://media.example/v/8.M3U8";
        descriptions.push_back(video);
        fetcher->videos.push_back(video);
    }
    // Returns whether the component took the address, which is not the same as something opening:
    // an unknown picture is taken and shows nothing. The pump lets pushes and presentations settle
    // before the caller looks at them.
    bool tap(const std::string& address) {
        auto url = Url::parse(address);
        // ASSERT cannot be used in a function that returns a value, so a failed parse is reported
        // here and the && below keeps the empty result from being dereferenced.
        EXPECT_TRUE(url) << address;
        bool taken = url && actions->performActionForLink(*url, story, &encoded, &descriptions, fetcher);
        harness.pump();
        return taken;
    }
    std::shared_ptr<platform::ui::ViewController> presented() const { return screen->presentedViewController(); }
    std::shared_ptr<platform::ui::ViewController> top() const { return stack->navigationController()->topViewController(); }

    testing_support::ScreenHarness harness;
    // Declared before the context and so destroyed after it, because the parser registered there
    // writes through a reference to this vector.
    std::vector<std::string> opened;
    std::shared_ptr<F2Metrics> metrics;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<shell_frame_test::TestApp> app;
    std::shared_ptr<F2AppStackControllerPhone> stack;
    std::shared_ptr<F2ViewController> screen;
    std::shared_ptr<F2NewsStoryLinkActionComponent> actions;
    std::shared_ptr<F2NewsStory> story;
    // Handed to the component by address on each tap, so an entry that a test adds later is seen
    // by the next tap without a new component.
    std::vector<F2NewsEncodedImage> encoded;
    std::vector<F2NewsVideoDescription> descriptions;
    // Created with the fixture rather than in SetUp, which already fills its pictures and videos.
    std::shared_ptr<story_test::TableFetcher> fetcher = std::make_shared<story_test::TableFetcher>();
};

TEST_F(StoryLinkActionsTest, CommandsAndMailOpenOnlyWhatAStoryLinkCouldOpen) {
    // Taken and opened are separate columns because a command can be consumed without opening
    // anything. For "kestrolan:/NSN%2042" the scheme and slash fall away and %20 becomes a space,
    // so "NSN 42" is recorded. For a mail address, everything after "mailto:" follows "MSG ", its
    // query included. With nothing after the scheme, the address is not taken.
    const struct {
        const char* address;
        bool taken;
        const char* opened;  // the command opened, or "" for none
    } cases[] = {
        {"kestrolan:/NSN%2042", true, "NSN 42"},
        {"kestrolan:/KXDP%2012345?x=1", true, "KXDP 12345?x=1"},  // a query is part of the command
        {"kestrolan:/GP%20IBM%20US%20Equity", true, ""},         // another app's command: taken, nothing opens
        {"kestrolan:/RUN%20rm", true, ""},                         // no parser takes it
        {"kestrolan:/", false, ""},
        {"mailto:someone@example.com?subject=Hi", true, "MSG someone@example.com?subject=Hi"},
        {"mailto:", false, ""},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that a command left from the row before cannot satisfy this
        // one.
        opened.clear();
        EXPECT_EQ(tap(c.address), c.taken) << c.address;
        // The first character is zero for "", and the row then expects an empty list. Otherwise
        // exactly one entry is expected, so a command opened twice would fail too.
        EXPECT_EQ(opened, *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{}) << c.address;
    }
}

// All steps share one screen and one stack. Each controller that opens is popped or dismissed
// before the next tap; otherwise a later check could find the earlier controller and pass for the
// wrong reason.
TEST_F(StoryLinkActionsTest, WebPicturesAndVideosOpenTheirScreens) {
    // A web address, also behind the external prefix, opens the in-app web page.
    EXPECT_TRUE(tap("kestrolan:external:https://example.com/a"));
    auto page = std::dynamic_pointer_cast<F2NewsWebViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url()->string(), "https://example.com/a");
    stack->navigationController()->popViewController(false);
    harness.pump();
    // Behind the external prefix the address is taken although ftp opens nothing; the bare ftp
    // address in OtherAddressesAreNotTaken is not taken at all.
    EXPECT_TRUE(tap("kestrolan:external:ftp://example.com/a"));  // consumed, nothing opens
    EXPECT_EQ(top(), screen);

    // A story picture fetched already opens the viewer with its caption; before that, nothing.
    EXPECT_TRUE(tap("kestrolan-news-media://image/99"));
    EXPECT_FALSE(presented());
    // 77 is the id of a picture, not of a video. The kind in the address chooses the list that is
    // searched, so this finds nothing.
    EXPECT_TRUE(tap("kestrolan-news-media://video/77"));
    EXPECT_FALSE(presented());
    EXPECT_TRUE(tap("kestrolan-news-media://image/77"));
    // The viewer is presented inside a navigation controller, so the presented object is the sheet
    // and the viewer is the sheet's top controller.
    auto sheet = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->modalPresentationStyle(), platform::ui::ModalPresentationStyle::FormSheet);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ImageViewerViewController>(sheet->topViewController()));
    screen->dismissViewController(false);
    harness.pump();

    // A story video plays and, matched in another letter case, is counted.
    platform::media::AudioSession::shared().resetForTesting();
    // The video's whole address follows the prefix. The player must get it as tapped, in lower
    // case, and not as the story's description spells it.
    EXPECT_TRUE(tap("kestrolan-multimedia-video-https://media.example/v/8.m3u8"));
    auto player = std::dynamic_pointer_cast<platform::ui::MoviePlayerViewController>(presented());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->contentUrl().string(), "https://media.example/v/8.m3u8");
    // The audio session was reset just before the tap, so the playback category can only have been
    // set by opening this player.
    EXPECT_EQ(platform::media::AudioSession::shared().category(), platform::media::AudioSession::kCategoryPlayback);
    screen->dismissViewController(false);
    harness.pump();
    const auto events = storedEventNames(*metrics);
    // The "8" is the videoId of the matched description and "S1" the story's suid, so the event
    // shows that the tapped address was traced back to its video. Other events may be stored as
    // well, hence any_of.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& e) {
        return e.rfind("NEWS_WATCH_VIDEO", 0) == 0 && e.find("\"kestrolanID\":\"8\"") != std::string::npos &&
               e.find("\"articleID\":\"S1\"") != std::string::npos;
    })) << testing::PrintToString(events);

    // An inline video that cannot be fetched says so.
    EXPECT_TRUE(tap("kestrolan-news-inline://video/404"));
    // The fetcher holds video 8 and no 404, so the fetch fails. The count is asserted before the
    // first alert is indexed.
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Video unavailable");
    EXPECT_EQ(alerts[0]->message(), "This video is not available on this device");
    harness.tapAlertButton("Ok");
    EXPECT_TRUE(tap("kestrolan-news-inline://video/8"));
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::ui::MoviePlayerViewController>(presented()));
    screen->dismissViewController(false);
    harness.pump();
    EXPECT_TRUE(tap("kestrolan-news-inline://image/77"));
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::ui::NavigationController>(presented()));
    screen->dismissViewController(false);
    harness.pump();
    // Exact order and count: the three inline addresses alone reached the fetcher. The media and
    // multimedia taps were answered from the two lists passed with the tap and leave no entry.
    EXPECT_EQ(fetcher->asked, (std::vector<std::string>{"video 404", "video 8", "image 77"}));
}

// An attached document opens its screen on the app stack, made for the story and queued for
// download.
TEST_F(StoryLinkActionsTest, AnInlineDocumentOpensItsScreenAndIsQueued) {
    // The fixture's context has no user services, so this test builds a second one around a
    // document manager registered as "documents". The key store is unlocked before the manager
    // receives it.
    auto keys = Tarvo::Key::Store::create(4242);
    ASSERT_TRUE(keys->unlock());
    auto research = KXAResearchManager::create(4242, nullptr, keys, {.documentBaseUrl = {}, .caFile = {}});
    auto services = std::make_shared<KXAUserServiceRegistry>();
    services->add(KXAObjectUserService<KXAResearchManager>::create("documents", research, {}));
    auto withDocuments = F2UserContext::create({.metrics = metrics, .userServices = services});
    withDocuments->startServices();
    // Replaces the fixture's component, so that tap() goes through the context with the document
    // service. The screen stays the same, and the document still arrives on the fixture's stack.
    actions = F2NewsStoryLinkActionComponent::create(withDocuments, screen, metrics);
    // Looked up before the tap as well, so that the document found afterwards must have been made
    // by it. The address spells the id "DOC%201", and the lookup uses the decoded "DOC 1".
    EXPECT_FALSE(research->findDocumentForID("DOC 1"));
    EXPECT_TRUE(tap("kestrolan-news-inline://document/DOC%201"));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2DocumentViewController>(top()));
    auto document = research->findDocumentForID("DOC 1");
    ASSERT_TRUE(document);
    // A set queue time is the sign that the document was queued for download and not merely
    // created.
    EXPECT_TRUE(document->queueTime);
    stack->navigationController()->popViewController(false);
    harness.pump();
    // The services are stopped, and the component and this test's hold on the manager are let go,
    // before the files are wiped. The wipe is a static call and needs no manager.
    withDocuments->stopServices();
    actions.reset();
    research.reset();
    KXAResearchManager::wipeAllFiles();
}

// A picture the reply gives no caption opens without the caption band; one with a caption shows it;
// "Done" closes the viewer.
TEST_F(StoryLinkActionsTest, APictureShowsItsCaptionOnlyWhenItHasOneAndDoneClosesIt) {
    // A copy of picture 77 that differs in id and caption alone, so the band's absence can only
    // come from the empty caption. It goes into the fetched list, where the media addresses are
    // looked up.
    F2NewsEncodedImage bare = encoded.front();
    bare.imageId = "78";
    bare.caption.clear();
    encoded.push_back(bare);
    for (const auto& [address, caption] : std::vector<std::pair<std::string, std::string>>{
             {"kestrolan-news-media://image/78", ""}, {"kestrolan-news-media://image/77", "Trading floor"}}) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(tap(address));
        auto sheet = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented());
        ASSERT_TRUE(sheet);
        auto viewer = std::dynamic_pointer_cast<F2ImageViewerViewController>(sheet->topViewController());
        ASSERT_TRUE(viewer);
        // A viewer without a band is written as "(no band)", which keeps it apart from a band that
        // is there but empty: the latter would give "" and fail.
        EXPECT_EQ(viewer->captionView() ? viewer->captionView()->caption() : std::string("(no band)"),
                  caption.empty() ? std::string("(no band)") : caption);
        harness.savePng(caption.empty() ? "story-picture-without-caption" : "story-picture-with-caption");
        harness.tap("Done");
        // Closing can take some time, so the harness advances until nothing is presented. The
        // second round needs this too, since its tap must not find the first sheet.
        EXPECT_TRUE(harness.advanceUntil([&] { return !presented(); })) << "closed";
    }
}

// What the component does not take goes back to the screen (whose refusal the story screen's
// tests show).
TEST_F(StoryLinkActionsTest, OtherAddressesAreNotTaken) {
    // Each address has to parse, even the relative path, so that the refusal comes from the
    // component and not from the parser. The audio address has a scheme that the component handles
    // but a kind that it does not.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "kestrolan-news-inline://audio/1",
                                "../../secret.html", "ftp://example.com/"}) {
        auto url = Url::parse(address);
        ASSERT_TRUE(url) << address;
        EXPECT_FALSE(actions->performActionForLink(*url, story, &encoded, &descriptions, fetcher)) << address;
    }
    EXPECT_FALSE(presented());
    EXPECT_EQ(top(), screen);
    EXPECT_TRUE(opened.empty());
}

}  // namespace

namespace {

TEST_F(StoryLinkActionsTest, TheInAppWebPageLoadsOnceWhenShownAndOnlyWebAddresses) {
    auto handler = platform::ui::RecordingWebPageHandler::create();
    // The factory is a static setting, so it has to be in place before the page builds its web
    // view, and it is put back below so that later tests do not load through this handler.
    platform::ui::WebView::setDefaultPageHandlerFactory([handler] { return handler; });
    auto page = F2NewsWebViewController::create(context);
    page->setURL(*Url::parse("https://example.com/a"));
    page->setURL(*Url::parse("https://example.com/a"));
    EXPECT_FALSE(page->isViewLoaded());  // nothing loads before the view exists
    // Pushing the page makes its view, and the address kept from before is loaded then. The two
    // earlier calls with the same address must end in a single load.
    stack->pushViewController(page, F2AppStackContextDetail, false);
    harness.pump();
    ASSERT_TRUE(page->webView());
    EXPECT_EQ(page->webView()->request()->string(), "https://example.com/a");
    page->setURL(*Url::parse("https://example.com/a"));
    harness.pump();
    EXPECT_EQ(handler->fetches().size(), 1u);  // the same address again loads nothing
    platform::ui::WebView::setDefaultPageHandlerFactory(nullptr);

    // Web addresses may be followed, with a fragment too. The app's own "kestrolan:" address,
    // which a story link opens as a command, is refused on this page.
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {{"https://example.com/b", true}, {"http://example.com/", true},  {"https://example.com/a#part", true},
                 {"file:///etc/passwd", false},   {"data:text/html,x", false},    {"kestrolan:/NSN%201", false},
                 {"ftp://example.com/", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(page->webView()->followLink(std::string(c.address)), c.allowed) << c.address;
        harness.pump();
    }
    EXPECT_FALSE(page->webView()->followLink(std::string("javascript:alert(1)")));
    EXPECT_EQ(page->supportedInterfaceOrientations(), platform::InterfaceOrientationMask::AllButUpsideDown);
}

}  // namespace

namespace {

TEST_F(StoryLinkActionsTest, TheDevicesMailGetsTheStoryAsAnHtmlBodyAndTheSendIsCounted) {
    platform::ui::MailComposeViewController::configureAccount("reader@example.test");
    // The entity is written out so that both uses can be told apart: the subject is plain text and
    // must read "Copper & Zinc", while the link in the HTML body has to keep "&amp;".
    story->headline = "Copper &amp; Zinc";
    story->wireMnemonic = "KZN";
    story->wireClassAttributes.isContentTransferable = true;
    story->body = "<html><body><p class=\"storyHeadline\">Copper &amp; Zinc</p></body></html>";
    // One object built on the screen fills both roles that the item asks for, so the composer is
    // presented on that screen and presented() finds it.
    const auto roles = std::make_shared<story_test::ScreenRoles>(screen);
    auto item = F2NewsStorySendStoryActionItem::itemWithSeguePerformer(roles, roles, story, metrics);
    item->sendStoryViaMail(*story, F2NewsStorySendStoryActionItem::subjectForStory(*story));
    harness.pump();
    auto composer = std::dynamic_pointer_cast<platform::ui::MailComposeViewController>(presented());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->subject(), "(KZN) Copper & Zinc");
    EXPECT_NE(composer->messageBody().find("<a href='kxg://news/stories/S1'>Copper &amp; Zinc</a>"), std::string::npos)
        << composer->messageBody();
    // Read while the composer is still open. The event is stored by then, with no tap on a send
    // button.
    const auto events = storedEventNames(*metrics);
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& e) { return e.rfind("NEWS_NATIVE_MAIL_FRIEND", 0) == 0; }))
        << testing::PrintToString(events);
}

}  // namespace
