/*
 * Runs the document viewer on a simulated device against a local document server, and checks what
 * it shows, offers and hands on. The fixture builds the whole chain: signed-in preferences, an
 * unlocked key store, the download manager, and a user context that publishes the manager as a
 * service. Documents reach a viewer in two ways: queued on the manager and fetched from the
 * server, or written straight to disk and marked complete. Downloads, progress and deletions
 * arrive through the run loop, so tests wait with the harness until a condition holds before they
 * check the rest. Preferences and device settings stay as the last line set them, so the order of
 * steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Url.h"
#include "platform/media/AudioSession.h"
#include "platform/media/DocumentInteractionController.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/news/KXAResearchArticleHeaderInfo.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/uihelpers/DocumentViewer/F2DocumentAttachmentInterface.h"
#include "src/uihelpers/DocumentViewer/F2DocumentUploadInterface.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "testing/gateway/DocumentServer.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

namespace ui = platform::ui;

// Keeps the ids of deleted downloads in the order they are reported. The viewer helper takes its
// observer as a weak pointer, so a test must hold this object for as long as it expects to hear
// anything.
class DeletionEar : public KXAResearchDocumentObserver {
public:
    void researchDownloadDeleted(const std::string& id) override { deleted.push_back(id); }
    std::vector<std::string> deleted;
};

// What the mail app and the file app were asked for, as short lines.
class SharingEar : public F2DocumentAttachmentInterface, public F2DocumentUploadInterface {
public:
    // No segue is returned, so the recorded line is the one trace of the request. This variant
    // receives the document itself, while the next one receives a file URL and a display name; the
    // different wording of their lines shows which route the viewer took.
    std::shared_ptr<F2Segue> composeSegueWithFileDocument(const std::shared_ptr<KXAResearchDocument>& document) override {
        lines.push_back("attach " + document->documentId);
        return nullptr;
    }
    std::shared_ptr<F2Segue> composeSegueUploadingAttachment(const std::string& fileUrl, const std::string& displayName) override {
        lines.push_back("attach upload " + fileUrl + " as " + displayName);
        return nullptr;
    }
    // The ", kept" ending makes the keepLocalFile flag visible in the recorded line, so comparing
    // the lines checks the flag as well.
    void uploadFile(const std::string& fileUrl, const std::string& displayName, bool keepLocalFile) override {
        lines.push_back("upload " + fileUrl + " as " + displayName + (keepLocalFile ? ", kept" : ""));
    }
    std::vector<std::string> lines;
};

// A signed-in user with synced preferences and the document downloader, whose documents come
// from the test document server; the viewer on a phone unless a test says otherwise.
class DocumentViewerTest : public pref_test::PrefGatewayTest {
protected:
    // The harness comes first because the device it sets up is used by all that follows, and
    // TearDown lets it go last. The base set-up must run before the transport, gateway and
    // directory it supplies are used here.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::phone());
        PrefGatewayTest::SetUp();
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        // The factory gets this test's transport before the preferences and the research manager
        // start.
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        documents_ = testgateway::DocumentServer::create();
        documents_->start();
        documents_->installSessionService(*gateway_);
        // The certificate file is written before the manager is created, since the manager is
        // given this path for its connections to the test server.
        const std::string caFile = (dir_.path() / "documents-ca.pem").string();
        documents_->writeCaFile(caFile);
        // A fatal failure inside a helper leaves just that helper. The wrapper makes SetUp stop
        // too, so nothing is built on preferences that did not start.
        ASSERT_NO_FATAL_FAILURE(startPrefs());
        keyStore_ = Tarvo::Key::Store::create(4242);
        ASSERT_TRUE(keyStore_->unlock());
        // The manager shares the unlocked key store and is created with the same number as the
        // store. The document base URL is left empty here; the session service installed on the
        // gateway above belongs to the document server.
        research_ = KXAResearchManager::create(4242, transport_, keyStore_, {.documentBaseUrl = {}, .caFile = caFile});
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<KXAResearchManager>::create("documents", research_, {}));
        context_ = F2UserContext::create({.transport = transport_, .tarvoPrefManager = prefs_, .userServices = services});
        context_->startServices();
        // One object answers for both interfaces, so requests to mail and to the file app land in
        // a single list and their relative order can be checked.
        context_->interfaceManager()->registerProvider<F2DocumentAttachmentInterface>(sharing_);
        context_->interfaceManager()->registerProvider<F2DocumentUploadInterface>(sharing_);
        // The interaction controller and the audio session are shared by the whole process, so
        // what an earlier test registered or selected has to be cleared before this one starts.
        platform::media::DocumentInteractionController::resetForTesting();
        platform::media::AudioSession::shared().resetForTesting();
    }
    // Takes things down from the screen inwards: sheet, alerts and windows go first, while the
    // services behind them still run, then the context, the manager, the server and the transport.
    // GoogleTest calls this even when SetUp stopped at a failed assertion, hence the null checks
    // on members that may not have been filled.
    void TearDown() override {
        if (auto sheet = F2ActionSheet::visibleActionSheet()) sheet->dismissAnimated(false);
        ui::AlertView::cancelAll();
        windows_.clear();
        platform::media::DocumentInteractionController::resetForTesting();
        if (context_) context_->stopServices();
        context_.reset();
        research_.reset();
        if (documents_) documents_->stop();
        if (transport_) transport_->stop();
        // Puts a factory without this test's transport in place before the fixture gives up its
        // own, so a later user of the shared factory does not get a transport that has been
        // stopped.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        PrefGatewayTest::TearDown();
        harness_.reset();
    }

    // A research document the server holds as `document`, queued as the features queue it.
    std::shared_ptr<KXAResearchDocument> queued(const std::string& id, const std::string& descriptor,
                                                testgateway::DocumentServer::Document document) {
        // The server is told about the document before it is queued, so the download cannot ask
        // for an id the server does not hold yet.
        documents_->setDocument(id, std::move(document));
        KXAResearchArticleHeaderInfo header;
        header.docid = id;
        header.headline = "Quarterly outlook";
        auto doc = research_->createDocumentForResearchArticleHeader(header);
        // The descriptor, such as "notes.txt", is filled in before queueing, so the manager has it
        // from the start of the download.
        doc->descriptor = descriptor;
        research_->queueDocument(doc);
        return doc;
    }
    // Queues a document and runs the loop until the manager marks it complete. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value; the id
    // in the message tells which download did not finish.
    std::shared_ptr<KXAResearchDocument> downloaded(const std::string& id, const std::string& descriptor,
                                                    const std::string& contentType) {
        auto doc = queued(id, descriptor, {.body = "Notes for the call\n", .contentType = contentType});
        EXPECT_TRUE(harness_->runUntil([&] { return doc->complete; })) << id;
        return doc;
    }
    // A file already on the device, of `source`.
    std::shared_ptr<KXAResearchDocument> onDevice(const std::string& source, const std::string& idPrefix,
                                                  const std::string& filename) {
        // Bypasses the server and the manager: the document is ready because its file exists and
        // its fields say so.
        const auto folder = platform::DeviceHome::current().documents() / "viewer";
        std::filesystem::create_directories(folder);
        // The temporary stream is closed at the end of this statement, so the contents are on disk
        // before a viewer looks for them.
        std::ofstream(folder / filename) << "%PDF-1.4\n";
        auto doc = KXAResearchDocument::create();
        // The id is the prefix joined to the file name: "FILE_" and "f.pdf" give "FILE_f.pdf",
        // which the attachment test later expects in the recorded line.
        doc->documentId = idPrefix + filename;
        doc->source = source;
        doc->headline = "Quarterly outlook";
        doc->storedPath = (folder / filename).string();
        doc->complete = true;
        return doc;
    }

    // Builds a viewer without showing it; its view is not asked for here. Left out, the observer
    // is an empty weak pointer and nobody outside is told of deletions.
    std::shared_ptr<F2DocumentViewController> viewer(const std::shared_ptr<KXAResearchDocument>& doc,
                                                     const std::weak_ptr<KXAResearchDocumentObserver>& observer = {}) {
        auto made = F2DocumentViewController::create(context_, research_, doc, observer);
        EXPECT_TRUE(made);
        return made;
    }
    // Shown as the features show it: pushed on a navigation stack, over a list.
    std::shared_ptr<ui::NavigationController> showPushed(const std::shared_ptr<F2DocumentViewController>& shown) {
        // The list beneath gives the viewer a screen to return to, and so a back button. Pushing
        // without animation and then pumping the loop leaves the bar and its buttons in place for
        // a tap straight after the call.
        auto list = ui::ViewController::create();
        list->setTitle("Research");
        auto navigation = ui::NavigationController::create(list);
        windows_.push_back(harness_->show(navigation));
        navigation->pushViewController(shown, false);
        harness_->pump();
        return navigation;
    }
    // Returns nothing so that the fatal assertion is allowed here. The value stays set for the
    // rest of the test, so later viewers in the same test read it too.
    void setPreference(const char* key, const std::string& value) {
        ASSERT_TRUE(prefs_->setValueForKey(KXATarvoPrefPreferenceKeyPair(key, false), value));
    }
    // Titles come in the order of the sheet's buttons. With no sheet on screen the result is
    // empty.
    std::vector<std::string> sheetTitles() const {
        std::vector<std::string> result;
        if (auto sheet = F2ActionSheet::visibleActionSheet())
            for (const auto& button : sheet->buttons()) result.push_back(button->button()->currentTitle());
        return result;
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<testgateway::DocumentServer> documents_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<KXAResearchManager> research_;
    std::shared_ptr<F2UserContext> context_;
    // GoogleTest builds a new fixture for every test, so the list of requests starts empty each
    // time.
    std::shared_ptr<SharingEar> sharing_ = std::make_shared<SharingEar>();
    // Holds the shown windows until TearDown, so several viewers can stay open side by side and
    // follow the same downloads.
    std::vector<std::shared_ptr<ui::Window>> windows_;
};

// The document has an id but no file name, stored path or source. Creation is called directly
// because the viewer helper would report the expected null as a failure.
TEST_F(DocumentViewerTest, DocumentWithoutALocalPathIsRefused) {
    auto doc = KXAResearchDocument::create();
    doc->documentId = "R_1";
    EXPECT_FALSE(F2DocumentViewController::create(context_, research_, doc));
}

// Every status comes from the download manager: a download under way, one waiting behind it, one
// that failed before the screen opened and is retried, then each ending.
TEST_F(DocumentViewerTest, StatusFollowsTheDownload) {
    // Two failures are arranged: one is used up before a viewer opens, the other is left for the
    // retry further down, which therefore fails as well.
    const auto failing = queued("R_failing", "", {.body = "x", .failTimes = 2});
    ASSERT_TRUE(harness_->runUntil([&] { return failing->failed; }));
    // The server sends 999 of 1000 bytes and then holds the rest, which fixes the progress at
    // 99.9%. While this download is held, documents queued after it have to wait.
    const auto held = queued("R_held", "", {.body = std::string(1000, 'x'), .holdAfter = 999});
    ASSERT_TRUE(harness_->runUntil([&] { return documents_->heldCount() == 1; }));

    const auto downloading = viewer(held);
    windows_.push_back(harness_->show(downloading));
    EXPECT_EQ(downloading->title(), "Quarterly outlook");
    // Progress comes through the run loop, so the exact text is waited for; the message prints the
    // last text seen if it does not come.
    ASSERT_TRUE(harness_->runUntil([&] { return downloading->statusLabel()->text() == "Downloading\n99.9% complete"; }))
        << downloading->statusLabel()->text();
    EXPECT_TRUE(downloading->statusActivity()->isAnimating());
    harness_->savePng("document-viewer-downloading");

    // R_held still occupies the downloader, so this document stays in the queue and its first
    // viewer hears of that.
    const auto behind = queued("R_waiting", "", {.body = "%PDF-1.4\n"});
    const auto waiting = viewer(behind);
    windows_.push_back(harness_->show(waiting));
    EXPECT_EQ(waiting->statusLabel()->text(), "Download Queued");
    // Opened again while it waits, nothing new has been heard of it yet.
    const auto reopened = viewer(behind);
    windows_.push_back(harness_->show(reopened));
    EXPECT_EQ(reopened->statusLabel()->text(), "Preparing to download");
    EXPECT_TRUE(reopened->statusActivity()->isAnimating());
    harness_->savePng("document-viewer-preparing");

    const auto retried = viewer(failing);
    // Asking for the view loads it without a window, which is enough for the label to be filled
    // from the document's failed state.
    retried->view();
    // This longer text belongs to a document that had already failed when the viewer opened. A
    // failure heard while the viewer is open reads "Download failed", as checked after the
    // release.
    EXPECT_EQ(retried->statusLabel()->text(), "Failed to download document.\nPlease try again later.");
    EXPECT_FALSE(retried->statusActivity()->isAnimating());
    // The retry goes behind the held download, so the open viewer changes to the queued text and
    // stays there until the server is released.
    research_->retryFailedDocument(failing);
    EXPECT_TRUE(harness_->runUntil([&] { return retried->statusLabel()->text() == "Download Queued"; }));

    // Letting the held byte go ends the first download, and the two behind it can then run.
    documents_->release();
    EXPECT_TRUE(harness_->runUntil([&] { return retried->statusLabel()->text() == "Download failed"; }))
        << retried->statusLabel()->text();
    EXPECT_FALSE(retried->statusActivity()->isAnimating());
    // No further wait is needed: the retry was queued last, so by the time its failure shows, the
    // other two documents have finished. Two of these three viewers follow the same document, and
    // both must have moved on to the preview.
    for (const auto& finished : {downloading, waiting, reopened}) {
        EXPECT_TRUE(finished->quickLookController()) << "previewed once downloaded";
        EXPECT_FALSE(finished->statusActivity()->isAnimating());
    }
}

TEST_F(DocumentViewerTest, FinishedDocumentsArePreviewedAndFinishedMediaPlayed) {
    // The viewer is created while the document is still queued, so the preview has to replace the
    // status when the download ends.
    const auto notes = queued("R_notes", "notes.txt", {.body = "Notes for the call\n", .contentType = "text/plain"});
    const auto reader = viewer(notes);
    windows_.push_back(harness_->show(reader));
    ASSERT_TRUE(harness_->runUntil([&] { return reader->quickLookController() != nullptr; }));
    EXPECT_TRUE(reader->statusLabel()->isHidden());
    EXPECT_EQ(reader->quickLookController()->shownFile(), notes->fullPath());
    harness_->savePng("document-viewer-preview");
    // The preview draws the document as a page of its own over the viewer's black.
    const auto shot = harness_->screenshot();
    // The point lies 30 pixels in from the left and bottom edges, clear of the single line of
    // text, so white there means the page is drawn and black would mean the bare viewer.
    EXPECT_EQ(shot->pixel(30, shot->pixelHeight() - 30), ui::Color::whiteColor());

    // The same media file: finishing on an open viewer plays it until the person goes back;
    // complete at opening, it is previewed.
    const auto media = queued("R_call", "call.m4a", {.body = "audio", .contentType = "audio/mp4"});
    const auto player = viewer(media);
    // This viewer is pushed rather than shown alone, because the test leaves it through the back
    // button.
    const auto navigation = showPushed(player);
    ASSERT_TRUE(harness_->runUntil([&] { return player->moviePlayerController() != nullptr; }));
    // Playing switches the shared audio session to the playback category; going back must both
    // stop the player and return the session to ambient, or the change would outlast the screen.
    EXPECT_EQ(platform::media::AudioSession::shared().category(), platform::media::AudioSession::kCategoryPlayback);
    harness_->tap(navigation->navigationBar()->backButton());
    ASSERT_EQ(navigation->topViewController(), navigation->viewControllers().front());
    // The local pointer keeps the viewer alive after it is popped, so its player's recorded calls
    // can still be read.
    EXPECT_EQ(player->moviePlayerController()->calls().back(), "stop");
    EXPECT_EQ(platform::media::AudioSession::shared().category(), platform::media::AudioSession::kCategoryAmbient);

    // The same document is now complete, so this viewer never sees a download finish, and that is
    // what decides between preview and player.
    const auto opened = viewer(media);
    windows_.push_back(harness_->show(opened));
    EXPECT_TRUE(opened->quickLookController());
    EXPECT_FALSE(opened->moviePlayerController());
}

TEST_F(DocumentViewerTest, UnpreviewableDocumentOffersOtherApplicationsWhenAllowed) {
    // SetUp clears the registered applications, so this test has to name one itself for there to
    // be something to offer.
    platform::media::DocumentInteractionController::setApplicationsForType("", {"Reader"});
    const auto data = downloaded("R_data", "data.bin", "application/octet-stream");
    // The document is downloaded once and opened by a new viewer in each round. The preference is
    // set before the viewer exists, and the menu count belongs to that round's viewer: one menu
    // for "1", none for "0".
    for (const auto& [value, offered] : std::vector<std::pair<std::string, bool>>{{"1", true}, {"0", false}}) {
        setPreference(F2DocumentViewController::kNewsExportPreference, value);
        const auto shown = viewer(data);
        windows_.push_back(harness_->show(shown));
        EXPECT_TRUE(shown->unableToPreview());
        // The text is the same in both rounds; the preference governs the menu, not the message.
        EXPECT_EQ(shown->statusLabel()->text(),
                  "The attachment you selected cannot be viewed in the Kestrolan Application.\n\nYou can open the "
                  "document externally from the share menu if you have apps that support it");
        EXPECT_EQ(shown->documentInteractionController()->presentedMenus(), offered ? 1 : 0) << value;
        if (offered) harness_->savePng("document-viewer-cannot-be-viewed");
    }
}

// The user's synced preferences, read as the viewer reads them; a value that is not "0" or "1"
// allows, and so does none. Cases of one key run from no value to the others.
TEST_F(DocumentViewerTest, CompliancePreferencesGovernOpening) {
    // The rows depend on their order, because a value set by one row stays for the next. The unset
    // case must come first. When the research row with the message key runs, the news key still
    // holds "true", so the result shows that the message key has no say over research. By the last
    // row both keys are "0", and the "Upload" document is still allowed.
    const struct {
        const char* source;
        const char* prefix;
        const char* key;
        const char* value;  // null: none set yet
        bool allowed;
    } cases[] = {
        {kDocumentSourceResearch, "R_", F2DocumentViewController::kNewsExportPreference, nullptr, true},
        {kDocumentSourceResearch, "R_", F2DocumentViewController::kNewsExportPreference, "0", false},
        {kDocumentSourceResearch, "R_", F2DocumentViewController::kNewsExportPreference, "1", true},
        {kDocumentSourceResearch, "R_", F2DocumentViewController::kNewsExportPreference, "true", true},
        {kDocumentSourceMSGAttachment, "MSG_", F2DocumentViewController::kMsgExportPreference, "0", false},
        {kDocumentSourceFILE, "FILE_", F2DocumentViewController::kMsgExportPreference, "0", false},
        {kDocumentSourceResearch, "R_", F2DocumentViewController::kMsgExportPreference, "0", true},
        {"Upload", "U_", F2DocumentViewController::kMsgExportPreference, "0", true},
        {"Upload", "U_", F2DocumentViewController::kNewsExportPreference, "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.key + "=" + (c.value ? c.value : "-"));
        // A null value leaves the key untouched, which is how the first row gets to see a
        // preference that was never set.
        if (c.value) setPreference(c.key, c.value);
        // The viewer is made after the preference is set and is asked without being shown. The
        // file is the same for all rows; the source and the id prefix are what change.
        EXPECT_EQ(viewer(onDevice(c.source, c.prefix, "a.pdf"))->openAllowedForDocument(), c.allowed);
    }
}

// The share button, tapped: what the sheet offers and what its items hand to mail and to the File
// app; on an old system the button opens at once.
TEST_F(DocumentViewerTest, OpenButtonOffersWhatTheDocumentAndSystemAllow) {
    // A research document gets all three items; the two other sources below are not offered the
    // upload to the file manager.
    const auto research = viewer(onDevice(kDocumentSourceResearch, "R_", "r.pdf"));
    showPushed(research);
    harness_->tap(research->openButton()->view());
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"Attach to message", "Upload to File Manager", "Open in..."}));
    harness_->savePng("document-viewer-share-sheet");
    harness_->tap("Attach to message");
    // Moving the clock on by a second gives the sheet time to close before the button under it is
    // tapped again.
    harness_->advance(1);
    harness_->tap(research->openButton()->view());
    harness_->tap("Upload to File Manager");
    harness_->advance(1);
    const std::string url = research->uploadURL();
    // The display name is the headline with the file's extension: "Quarterly outlook" and "r.pdf"
    // give "Quarterly outlook.pdf". Both items pass the same URL, and the upload asks for the
    // local file to be kept.
    EXPECT_EQ(sharing_->lines, (std::vector<std::string>{"attach upload " + url + " as Quarterly outlook.pdf",
                                                         "upload " + url + " as Quarterly outlook.pdf, kept"}));

    // Cleared so that the next comparison holds just what the second document causes.
    sharing_->lines.clear();
    const auto file = viewer(onDevice(kDocumentSourceFILE, "FILE_", "f.pdf"));
    showPushed(file);
    harness_->tap(file->openButton()->view());
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"Attach to message", "Open in..."}));
    harness_->tap("Attach to message");
    harness_->advance(1);
    EXPECT_EQ(sharing_->lines, std::vector<std::string>{"attach FILE_f.pdf"}) << "attached by reference";

    const auto upload = viewer(onDevice("Upload", "U_", "u.pdf"));
    showPushed(upload);
    harness_->tap(upload->openButton()->view());
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"Attach to message", "Open in..."}));
    // Closed without choosing an item, so the next tap starts from a screen with no sheet.
    F2ActionSheet::visibleActionSheet()->dismissAnimated(false);
    harness_->pump();

    // An old system offers nothing: the button opens at once, and no application takes the file.
    platform::Device::current().setSystemVersion("6.1");
    // No application is registered in this test, so opening at once ends in an alert instead of a
    // menu.
    harness_->tap(upload->openButton()->view());
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
    auto alerts = ui::AlertView::visibleAlerts();
    // Fatal, because the next line reads the first alert and there has to be one.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "No applications available");
    // The alert is dismissed so that the later count of one can only be the refusal's own alert.
    harness_->tapAlertButton("OK");

    // The system version is still the old one, so the tap goes straight to opening and meets the
    // preference there, without a sheet in between.
    setPreference(F2DocumentViewController::kNewsExportPreference, "0");
    const auto refused = viewer(onDevice(kDocumentSourceResearch, "R_", "refused.pdf"));
    showPushed(refused);
    harness_->tap(refused->openButton()->view());
    alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Unable to open");
    EXPECT_EQ(alerts[0]->message(), "You have been disabled from opening documents outside of the Kestrolan application");
}

// The file handed to mail or the File app for uploading is a well-formed file URL even where the
// downloads' folder has a space in its name: the upload engine reads only URLs it can parse.
TEST_F(DocumentViewerTest, TheFileToUploadIsAWellFormedFileURL) {
    // Here the location is put together from the download root, the source and the file name, with
    // no stored path set. The file is written to that same joined path, which has a space in the
    // folder and another in the file name.
    const auto folder = platform::DeviceHome::current().documents() / "Private Documents" / kDocumentSourceResearch;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Quarterly results.pdf") << "%PDF";
    auto doc = KXAResearchDocument::create();
    doc->documentId = "R_results";
    doc->source = kDocumentSourceResearch;
    doc->filename = "Quarterly results.pdf";
    doc->downloadRoot = (platform::DeviceHome::current().documents() / "Private Documents").string();
    const auto shown = viewer(doc);
    const auto url = platform::Url::parse(shown->uploadURL());
    ASSERT_TRUE(url) << shown->uploadURL();
    EXPECT_TRUE(url->isFileUrl());
    // Parsing undoes the escaping, so the URL's path must equal the plain path with both spaces
    // back in it.
    EXPECT_EQ(url->path(), doc->fullPath());
}

// A deleted document says so and stops being followed; on the pad the list that opened it is told.
// (Closing the viewer on its app stack is the File app's test, where the stacks are.)
TEST_F(DocumentViewerTest, DeletionSaysSoAndOnThePadTellsTheOutsideObserver) {
    for (const auto idiom : {platform::Device::Idiom::Pad, platform::Device::Idiom::Phone}) {
        const bool pad = idiom == platform::Device::Idiom::Pad;
        SCOPED_TRACE(pad ? "pad" : "phone");
        // The device kind is set before the viewer is created, so the viewer works under it from
        // the start.
        platform::Device::current().setIdiom(idiom);
        // Each round uses its own id because the first round's document has been deleted by then.
        const auto doc = downloaded(pad ? "R_gone" : "R_gone_phone", "gone.txt", "text/plain");
        const auto ear = std::make_shared<DeletionEar>();
        const auto shown = viewer(doc, ear);
        windows_.push_back(harness_->show(shown));
        research_->deleteDocument(doc);
        ASSERT_TRUE(harness_->runUntil([&] { return shown->statusLabel()->text() == "Download Removed"; }));
        // Checked after the removal text has appeared, so the empty list on the phone means the
        // observer was passed over and not that the deletion is still on its way.
        EXPECT_EQ(ear->deleted, pad ? std::vector<std::string>{doc->documentId} : std::vector<std::string>{});
    }
}

}  // namespace
