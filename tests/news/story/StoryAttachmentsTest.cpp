// A story's attachments: the phone's list and the pad's panel with its summing button, over the
// user's research manager and the document server beside the test gateway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebView.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/news/F2DocumentDownloadController.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentViews.h"
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentsViewController.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/news/ui/story/F2NewsStoryView.h"
#include "src/news/ui/story/F2NewsStoryViewController.h"
#include "src/news/ui/story/PlainText/F2NewsPlainTextStoryViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "testing/gateway/DocumentServer.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

using testgateway::DocumentServer;

// The extension is "pdf" for every attachment, whatever the server really sends. An empty id makes
// an attachment with no document behind it.
F2NewsStoryAttachment storyAttachment(const std::string& id, const std::string& name) {
    F2NewsStoryAttachment attachment;
    attachment.attachmentId = id;
    attachment.extension = "pdf";
    attachment.attachmentDescription = name;
    return attachment;
}

// A colour as 0xRRGGBB, to the byte.
std::uint32_t rgb(const platform::ui::Color& c) {
    // Rounds instead of truncating, so 59.0 / 255.0 gives 59 again and does not slip to 58.
    const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}
// The colour drawn at a point of the view.
std::uint32_t colourAt(platform::ui::View& view, platform::ui::Point point) {
    // Drawn at scale 1, so a point's coordinates are also its pixel's.
    return rgb(platform::ui::ViewRenderer::snapshot(view, 1)->pixel(static_cast<int>(point.x), static_cast<int>(point.y)));
}

class StoryAttachmentsTest : public dataservices_test::TransactionLayerScenario {
protected:
    // Called from SetUp and not from a constructor, so the pad fixture's override takes effect.
    virtual testing_support::ScreenHarness::Options deviceOptions() const { return testing_support::ScreenHarness::Options::phone(); }

    void SetUp() override {
        auto options = deviceOptions();
        // Starts the harness at the real time in place of its own fixed day.
        options.start = platform::Date{static_cast<double>(std::time(nullptr))};
        harness = std::make_unique<testing_support::ScreenHarness>(options);
        TransactionLayerScenario::SetUp();
        // The theme is global and must match the device before a screen is built. TearDown clears
        // it.
        if (options.idiom == platform::Device::Idiom::Pad) {
            KXTheme::setTheme(F2ThemePad::create());
        } else {
            KXTheme::setTheme(F2Theme::create());
        }
        server = DocumentServer::create();
        // Started before it is tied to the gateway. The certificate file written next is what the
        // research manager is given, so it has to exist before the manager is made.
        server->start();
        server->installSessionService(*gateway_);
        const auto caFile = (dir_.path() / "documents-ca.pem").string();
        server->writeCaFile(caFile);
        // One document for each outcome: one that downloads and opens, one that arrives with a
        // type the viewer does not support, and one that fails. A thousand failures are far more
        // than a test asks for, so that document's body is never delivered.
        server->setDocument("DOC-ANNUAL", {.body = "%PDF-1.4\n% annual report\n"});
        server->setDocument("DOC-EXE", {.body = "MZ\x90", .contentType = "application/x-msdownload"});
        server->setDocument("DOC-FAIL", {.body = "never", .failTimes = 1000, .failStatus = 500});
        // A fatal failure here skips the test body but not TearDown, which therefore checks the
        // context and the server before using them.
        ASSERT_TRUE(login());
        shell_frame_test::setStoredUser(4242, 7);
        // Key store, manager and stored user share the id 4242. The store is unlocked before the
        // manager receives it.
        keyStore = Tarvo::Key::Store::create(4242);
        ASSERT_TRUE(keyStore->unlock());
        manager = KXAResearchManager::create(4242, transport_, keyStore, {.documentBaseUrl = {}, .caFile = caFile});
        auto services = std::make_shared<KXAUserServiceRegistry>();
        // Attachment screens reach the manager through the user context's services, while the
        // tests hold the same object to prepare and inspect documents.
        services->add(KXAObjectUserService<KXAResearchManager>::create("documents", manager, {}));
        context = F2UserContext::create({.userServices = services});
        context->startServices();
        app = std::make_shared<shell_frame_test::TestApp>(context, "News");
    }
    void TearDown() override {
        // Takes things down from the outside in: the screen and the app, then the context with its
        // services, then the manager, and the server after its client.
        screen.reset();
        app.reset();
        if (context) context->stopServices();
        context.reset();
        manager.reset();
        if (server) server->stop();
        TransactionLayerScenario::TearDown();
        // The condition is never true, so this runs for the full 0.1 and lets work still pending
        // finish while the harness exists.
        harness->runUntil([] { return false; }, 0.1);
        platform::ui::AlertView::cancelAll();
        harness.reset();
        KXTheme::setTheme(nullptr);
    }

    // Shows a story with these attachments. Document states set with enter have to be in place
    // before this call, because the screen reads them as it opens. The controller that comes back
    // fits the device, which the casts in the tests rely on.
    void open(std::vector<F2NewsStoryAttachment> attachments) {
        story = F2NewsStory::create();
        story->suid = "NEWSDEMO0105";
        story->headline = "Story With Attachments";
        story->body = story_test::storyTemplate("<p class=\"storySectionContent\">Three files follow.</p>");
        story->attachments = std::move(attachments);
        screen = F2NewsStoryViewController::storyViewControllerWithNewsStory(story, F2NewsStoryComponentFactory::create(context, nullptr),
                                                                             nullptr, std::make_shared<story_test::TableFetcher>(), context);
        auto stack = app->appStack();
        stack->setViewController(screen, false);
        harness->show(stack);
        harness->pump();
    }
    // A document of the story's attachment, its download state set without the server.
    void enter(const std::string& id, const std::string& state) {
        // The id serves as the name too. A state without a branch below leaves the document as
        // created.
        auto document = manager->createDocumentForNewsStory(newsStoryResearchInfo(*F2NewsStory::create()), id, id);
        // A queue time alone makes the document count as queued; no download is started, so the
        // state holds still for the test.
        if (state == "queued") document->queueTime = platform::Date{1700000000};
        if (state == "done") {
            document->complete = true;
            document->filename = id + ".pdf";
        }
        if (state == "failed") document->failed = true;
        // Unsupported is a failure together with a type that cannot be shown; the type is what
        // sets it apart from a failure that can be retried.
        if (state == "unsupported") {
            document->failed = true;
            document->mimeType = "application/x-msdownload";
        }
    }
    int stateOf(const std::shared_ptr<F2NewsStoryAttachmentViewController>& controller) const {
        return controller->downloadController()->state();
    }
    // Counts over the server's whole life, so a retry is seen by comparing with a count taken
    // before it.
    std::size_t requestsFor(const std::string& id) const {
        std::size_t n = 0;
        for (const auto& request : server->requests()) n += request.documentId == id ? 1 : 0;
        return n;
    }

    std::unique_ptr<testing_support::ScreenHarness> harness;
    std::shared_ptr<DocumentServer> server;
    std::shared_ptr<Tarvo::Key::Store> keyStore;
    std::shared_ptr<KXAResearchManager> manager;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<shell_frame_test::TestApp> app;
    std::shared_ptr<F2NewsStory> story;
    std::shared_ptr<F2NewsStoryViewController> screen;
};

class StoryAttachmentsPadTest : public StoryAttachmentsTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
    std::shared_ptr<F2NewsStoryAttachmentsViewControllerPad> panel() const {
        // The unchecked cast holds because the pad options make the screen a pad controller. The
        // panel exists only after open has been called.
        return std::static_pointer_cast<F2NewsStoryViewControllerPad>(screen)->attachmentsViewController();
    }
};

TEST_F(StoryAttachmentsTest, ThePhoneListDownloadsRetriesOpensAndCloses) {
    open({storyAttachment("DOC-ANNUAL", "Annual report 2026"), storyAttachment("", "No document"),
          storyAttachment("DOC-FAIL", "Report that fails to download")});
    auto phone = std::static_pointer_cast<F2NewsStoryViewControllerPhone>(screen);
    // Fires the item's action directly. The list comes up inside its own navigation controller, so
    // that a document can be pushed onto it later.
    phone->attachmentActionItem()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    harness->pump();
    auto sheet = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    auto list = std::dynamic_pointer_cast<F2NewsStoryAttachmentsViewControllerPhone>(sheet->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "News Attachments");
    EXPECT_EQ(list->navigationItem()->leftBarButtonItem()->title(), "Close");
    EXPECT_EQ(colourAt(*list->view(), {300, 400}), 0x000000u);  // below the tiles

    // The attachment without a document id is left out; the others are full-width tiles.
    const auto& tiles = list->attachmentViewControllers();
    // Three attachments went in and the one with the empty id is dropped, so index 1 below is the
    // failing report.
    ASSERT_EQ(tiles.size(), 2u);
    harness->pump();
    EXPECT_EQ(tiles[0]->attachmentView()->frame(), (platform::ui::Rect{10, 10, 300, 50}));
    // The second tile starts at 10 + 50 + 10 = 70. The content ends at 70 + 50 + 10 = 130, well
    // above the point at y 400 whose colour was read.
    EXPECT_EQ(tiles[1]->attachmentView()->frame(), (platform::ui::Rect{10, 70, 300, 50}));
    EXPECT_EQ(list->attachmentsView()->contentSize().height, 130);
    EXPECT_EQ(tiles[0]->attachmentView()->nameLabel()->text(), "Annual report 2026");
    // Opening the list enters its documents with the manager, but nothing is fetched before a tap.
    ASSERT_TRUE(manager->findDocumentForID("DOC-FAIL"));  // entered, not queued
    EXPECT_EQ(stateOf(tiles[1]), F2DocumentDownloadController::kStateNone);

    // A tap downloads; the tile spins meanwhile and is then the file's.
    harness->tap(tiles[0]->attachmentView());
    // The download may already be over when the tap returns, so either state is accepted.
    EXPECT_TRUE(tiles[0]->attachmentView()->spinnerView()->isAnimating() || stateOf(tiles[0]) == F2DocumentDownloadController::kStateComplete);
    ASSERT_TRUE(harness->runUntil([&] { return stateOf(tiles[0]) == F2DocumentDownloadController::kStateComplete; }));
    EXPECT_FALSE(tiles[0]->attachmentView()->spinnerView()->isAnimating());
    EXPECT_TRUE(tiles[0]->attachmentView()->isUserInteractionEnabled());
    // Named after its id, the file takes its type's extension, so the viewer can show it.
    const auto annual = manager->findDocumentForID("DOC-ANNUAL");
    ASSERT_TRUE(annual);
    EXPECT_EQ(annual->filename, "DOC-ANNUAL.pdf");
    EXPECT_EQ(tiles[0]->attachmentView()->iconView()->image(), F2ImageCache::sharedCache()->documentImageWithExtension("pdf"));
    EXPECT_TRUE(std::filesystem::is_regular_file(annual->fullPath()));

    // A failure shows red and stays tappable: a tap asks the server again.
    harness->tap(tiles[1]->attachmentView());
    ASSERT_TRUE(harness->runUntil([&] { return stateOf(tiles[1]) == F2DocumentDownloadController::kStateFailed; }));
    EXPECT_EQ(tiles[1]->attachmentView()->nameLabel()->textColor(), platform::ui::Color::rgb(1.0, 59.0 / 255.0, 48.0 / 255.0));
    // Counted before the tap; the check after it looks for a higher number.
    const auto asked = requestsFor("DOC-FAIL");
    harness->tap(tiles[1]->attachmentView());
    // The tile is already in the failed state, so waiting for that state alone would succeed at
    // once. The new request has to be seen first.
    ASSERT_TRUE(harness->runUntil([&] { return requestsFor("DOC-FAIL") > asked; }));
    ASSERT_TRUE(harness->runUntil([&] { return stateOf(tiles[1]) == F2DocumentDownloadController::kStateFailed; }));
    harness->pump();
    harness->savePng("story-attachments-phone");

    // The downloaded one opens in the document viewer, on the list's own navigation controller.
    harness->tap(tiles[0]->attachmentView());
    harness->pump();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2DocumentViewController>(sheet->topViewController()));

    // "Close" dismisses the whole list.
    list->cancelButton()->performAction();
    ASSERT_TRUE(harness->runUntil([&] { return screen->presentedViewController() == nullptr; }));
}

TEST_F(StoryAttachmentsPadTest, TheButtonSumsTheAttachmentsUp) {
    // One row for a mix of attachment states and what the panel makes of it. The tile count covers
    // settled files, those that came down or cannot be shown.
    struct Case {
        std::vector<std::string> states;  // per attachment: "noid", "none", "queued", "failed", "unsupported", "done"
        std::string title;                 // empty: the button is hidden
        bool enabled, warning;
        std::size_t tiles;
    };
    // Anything queued wins: the title counts the queued files and the button is off. Otherwise
    // files not yet fetched and failed ones are counted together, so "failed, none" gives
    // "Download files (2)" with no warning. Just failures give "Retry" and the warning.
    // Unsupported files are not offered again.
    const std::vector<Case> cases = {
        {{"noid", "noid"}, "", true, false, 0},
        {{"none", "none", "none"}, "Download files (3)", true, false, 0},
        {{"failed", "none"}, "Download files (2)", true, false, 0},
        {{"failed"}, "Retry file (1)", true, true, 0},
        {{"failed", "failed"}, "Retry files (2)", true, true, 0},
        {{"failed", "queued", "queued"}, "Downloading files (2)", false, false, 0},
        {{"queued", "none"}, "Downloading file", false, false, 0},
        {{"done", "unsupported", "noid"}, "", true, false, 2},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.states));
        std::vector<F2NewsStoryAttachment> attachments;
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            // The cases share one manager, so ids carry the case's number: the second file of the
            // last case is "DOC-7-1". Without it a state entered for one case would show up in the
            // next.
            const std::string id = c.states[i] == "noid" ? std::string() : "DOC-" + std::to_string(run) + "-" + std::to_string(i);
            // Entered before the story opens. "none" is left for the screen to enter itself.
            if (!id.empty() && c.states[i] != "none") enter(id, c.states[i]);
            attachments.push_back(storyAttachment(id, "File " + std::to_string(i)));
        }
        ++run;
        open(attachments);
        auto button = panel()->attachmentsButton();
        EXPECT_EQ(button->isHidden(), c.title.empty());
        if (!c.title.empty()) {
            EXPECT_EQ(button->title(), c.title);
            // Sized to its contents, the button leaves its title room beside the spinner or the
            // warning icon: nothing is cut.
            button->setFrame({{0, 0}, button->sizeThatFits({})});
            button->layoutIfNeeded();
            // Text widths can be fractional, so the measured width is rounded up to whole points.
            EXPECT_GE(button->titleLabel()->frame().width(), std::ceil(platform::ui::measureText(c.title, button->titleLabel()->font()).width));
        }
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_EQ(!button->iconView()->isHidden(), c.warning);
        // The spinner turns exactly when the button is off.
        EXPECT_EQ(button->spinnerView()->isAnimating(), !c.enabled);
        EXPECT_EQ(panel()->attachmentsView()->attachmentViews().size(), c.tiles);
        // An empty panel keeps a height of 8; one row of tiles makes it 8 + 50 + 8 = 66.
        EXPECT_EQ(panel()->attachmentsView()->frame().height(), c.tiles == 0 ? 8 : 66);
        // The button stays the stack item's left action even when hidden, so the item need not
        // change with the downloads.
        EXPECT_EQ(screen->stackItem()->leftActionItems().value_or(F2AppStackItem::ActionItems{}),
                  F2AppStackItem::ActionItems{button});
    }
    // The last case: the unsupported file is grey and cannot be tapped; the downloaded one shows
    // its type at once.
    const auto& tiles = panel()->attachmentViewControllers();
    // Tiles keep the attachments' order without the one lacking an id: the finished file, then the
    // unsupported one.
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[1]->attachmentView()->nameLabel()->textColor(), UIColorF2Theme::F2gray3());
    EXPECT_FALSE(tiles[1]->attachmentView()->isUserInteractionEnabled());
    EXPECT_EQ(stateOf(tiles[0]), F2DocumentDownloadController::kStateComplete);
}

TEST_F(StoryAttachmentsPadTest, DownloadingAllGrowsThePanelAboveTheStory) {
    open({storyAttachment("DOC-ANNUAL", "Annual report 2026"), storyAttachment("DOC-EXE", "Installer"),
          storyAttachment("DOC-FAIL", "Report that fails to download")});
    auto button = panel()->attachmentsButton();
    EXPECT_EQ(button->title(), "Download files (3)");
    auto scroll = std::static_pointer_cast<F2NewsStoryViewPad>(screen->storyView())->webView()->scrollView();
    // Remembered before the download, because the panel's growth moves the page.
    const double before = scroll->contentOffset().y;
    button->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    ASSERT_TRUE(harness->runUntil([&] { return panel()->isDownloading(); }));
    // Compares the beginning of the title, as the count behind it shrinks while files finish.
    EXPECT_EQ(button->title().rfind("Downloading file", 0), 0u) << button->title();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->spinnerView()->isAnimating());
    // Done means that nothing is queued any more, failed files included.
    ASSERT_TRUE(harness->runUntil([&] { return !panel()->isDownloading(); }));
    harness->pump();
    // Two came down and stand in the panel; the failure is what the button offers now.
    EXPECT_EQ(button->title(), "Retry file (1)");
    EXPECT_FALSE(button->iconView()->isHidden());
    EXPECT_TRUE(button->iconView()->image());  // the bundle's warning icon
    const auto& tiles = panel()->attachmentsView()->attachmentViews();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->frame(), (platform::ui::Rect{8, 8, 180, 50}));
    // The second tile starts at 8 + 180 + 10 = 198.
    EXPECT_EQ(tiles[1]->frame(), (platform::ui::Rect{198, 8, 180, 50}));
    // The story moved down by the panel's growth (58), never past the panel's top.
    EXPECT_EQ(scroll->contentInset().top, 66);
    // One row grows the panel from 8 to 66. A page resting at -8 goes to -8 - 58 = -66, its new
    // top; one scrolled to 100 goes to 42. The maximum keeps it from passing the top.
    EXPECT_EQ(scroll->contentOffset().y, std::max(-66.0, before - 58));
    harness->savePng("story-attachments-pad");
    // Beside the tiles the story view's colour shows through the clear panel; the page below the
    // panel is white.
    auto view = screen->storyView();
    // The second tile ends at 198 + 180 = 378, so x 600 lies beside the tiles, and y 30 is within
    // the panel's 66.
    EXPECT_EQ(colourAt(*view, {600, 30}), rgb(KXTheme::theme()->generalBackgroundColor()));
    EXPECT_EQ(colourAt(*view, {600, 66 + 10}), 0xFFFFFFu);

    // The button retries the failure.
    const auto asked = requestsFor("DOC-FAIL");
    button->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    // Waits for the new request before waiting for the end, since the panel may not yet count as
    // downloading right after the tap.
    ASSERT_TRUE(harness->runUntil([&] { return requestsFor("DOC-FAIL") > asked; }));
    ASSERT_TRUE(harness->runUntil([&] { return !panel()->isDownloading(); }));
    EXPECT_EQ(button->title(), "Retry file (1)");
}

TEST_F(StoryAttachmentsTest, ThePlainTextScreenOpensTheSameList) {
    // Built here instead of through open, which makes the HTML story screen. With just a plain
    // body set, the plain text controller is used.
    auto plain = F2NewsStory::create();
    plain->suid = "NEWSDEMO0102";
    plain->plainBody = "A plain wire story.";
    plain->attachments = {storyAttachment("DOC-ANNUAL", "Annual report 2026")};
    auto text = std::static_pointer_cast<F2NewsPlainTextStoryViewControllerPhone>(
        F2NewsPlainTextStoryViewController::plainTextStoryViewControllerWithNewsStory(
            plain, F2NewsStoryComponentFactory::create(context, nullptr), nullptr, std::make_shared<story_test::TableFetcher>(), context));
    auto stack = app->appStack();
    stack->setViewController(text, false);
    harness->show(stack);
    harness->pump();
    text->attachmentActionItem()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    harness->pump();
    auto sheet = std::dynamic_pointer_cast<platform::ui::NavigationController>(text->presentedViewController());
    ASSERT_TRUE(sheet);
    auto list = std::dynamic_pointer_cast<F2NewsStoryAttachmentsViewControllerPhone>(sheet->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->attachmentViewControllers().size(), 1u);
    list->cancelButton()->performAction();
    ASSERT_TRUE(harness->runUntil([&] { return text->presentedViewController() == nullptr; }));
}

TEST_F(StoryAttachmentsPadTest, ThePlainTextScreenHasThePanelAndItsButton) {
    auto plain = F2NewsStory::create();
    plain->suid = "NEWSDEMO0102";
    plain->plainBody = "A plain wire story.";
    plain->attachments = {storyAttachment("DOC-ANNUAL", "Annual report 2026")};
    auto text = std::static_pointer_cast<F2NewsPlainTextStoryViewControllerPad>(
        F2NewsPlainTextStoryViewController::plainTextStoryViewControllerWithNewsStory(
            plain, F2NewsStoryComponentFactory::create(context, nullptr), nullptr, std::make_shared<story_test::TableFetcher>(), context));
    auto stack = app->appStack();
    stack->setViewController(text, false);
    harness->show(stack);
    harness->pump();
    auto attachments = text->attachmentsViewController();
    ASSERT_TRUE(attachments);
    // A single file not yet fetched has no number in its title, unlike "Retry file (1)".
    EXPECT_EQ(attachments->attachmentsButton()->title(), "Download file");
    EXPECT_EQ(text->stackItem()->leftActionItems().value_or(F2AppStackItem::ActionItems{}),
              F2AppStackItem::ActionItems{attachments->attachmentsButton()});
    auto view = std::static_pointer_cast<F2NewsStoryViewPad>(text->storyView());
    // The story view must hold the very view the attachments controller manages; a separate one
    // would never show its tiles.
    EXPECT_EQ(view->attachmentsView(), attachments->attachmentsView());
}

TEST(StoryAttachmentsPanelTest, TilesFlowInRowsWithEightPointEdges) {
    auto view = F2NewsStoryAttachmentsViewPad::create();
    // With no tiles the height is a single edge of 8, the height the panel is given below as its
    // start.
    EXPECT_EQ(view->sizeThatFits({400, 0}).height, 8);
    std::vector<std::shared_ptr<F2NewsStoryAttachmentView>> tiles;
    for (int i = 0; i < 3; ++i) tiles.push_back(F2NewsStoryAttachmentView::create());
    view->setAttachmentViews(tiles);
    view->setFrame({0, 0, 400, 8});
    // The result is the growth, not the new height: 126 - 8 = 118. The caller can move the story
    // by that amount.
    EXPECT_EQ(view->expandAndReturnHeightDifference(), 118);
    EXPECT_EQ(tiles[0]->frame(), (platform::ui::Rect{8, 8, 180, 50}));
    EXPECT_EQ(tiles[1]->frame(), (platform::ui::Rect{198, 8, 180, 50}));
    // A third tile in the first row would start at 388 and end at 568, beyond the width of 400. It
    // wraps to y 8 + 50 + 10 = 68.
    EXPECT_EQ(tiles[2]->frame(), (platform::ui::Rect{8, 68, 180, 50}));
    // Two rows: 8 + 50 + 10 + 50 + 8 = 126.
    EXPECT_EQ(view->frame().height(), 126);
}

}  // namespace
