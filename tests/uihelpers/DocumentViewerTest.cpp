#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"
#include "platform/app/Device.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/AudioSession.h"
#include "platform/media/DocumentInteractionController.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "testing/support/TempDir.h"
#include "testing/support/TestOutput.h"

namespace {

// The viewer with the user's preferences given by the test.
class ViewerWithPreferences : public F2DocumentViewController {
public:
    using F2DocumentViewController::F2DocumentViewController;
    std::optional<std::string> preferenceValue(const std::string& key) const override {
        auto found = preferences.find(key);
        return found == preferences.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::map<std::string, std::string> preferences;
};

class DeletionEar : public KXAResearchDocumentObserver {
public:
    void researchDownloadDeleted(const std::string& id) override { deleted.push_back(id); }
    std::vector<std::string> deleted;
};

class DocumentViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
        platform::Device::current().setSystemVersion("12.0");
        platform::media::DocumentInteractionController::resetForTesting();
        platform::media::AudioSession::shared().resetForTesting();
        context_ = F2UserContext::create({});
        window_ = platform::ui::Window::create();
    }
    void TearDown() override {
        if (auto sheet = F2ActionSheet::visibleActionSheet()) sheet->dismissAnimated(false);
        platform::ui::AlertView::cancelAll();
        platform::RunLoop::main().runUntil([] { return platform::ui::AlertView::visibleAlerts().empty(); }, 5);
        platform::ui::AlertView::resetForTesting();
        window_.reset();
        platform::media::DocumentInteractionController::resetForTesting();
        platform::Device::current().setSystemVersion("12.0");
    }

    // A document of `source` whose file holds `bytes` bytes of a download of `total`.
    std::shared_ptr<KXAResearchDocument> document(const std::string& source, const std::string& filename,
                                                  std::size_t bytes = 10, std::int64_t total = 10) {
        auto doc = KXAResearchDocument::create();
        doc->documentId = (source == kDocumentSourceMSGAttachment ? "MSG_" : source == kDocumentSourceFILE ? "FILE_" : "R_") +
                          filename;
        doc->source = source;
        doc->filename = filename;
        doc->headline = "Quarterly outlook";
        doc->downloadRoot = home_.path().string();
        doc->totalSize = total;
        std::filesystem::create_directories(home_.path() / source);
        std::ofstream(home_.path() / source / filename) << std::string(bytes, 'x');
        return doc;
    }

    std::shared_ptr<ViewerWithPreferences> show(const std::shared_ptr<KXAResearchDocument>& doc) {
        auto viewer = std::make_shared<ViewerWithPreferences>(context_, nullptr, doc);
        window_->setRootViewController(viewer);
        window_->makeKeyAndVisible();
        return viewer;
    }

    void picture(const std::string& name) {
        EXPECT_TRUE(platform::ui::ViewRenderer::renderToPng(*window_, testing_support::testOutputFolder() / name));
    }

    testing_support::TempDir home_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(DocumentViewerTest, DocumentWithoutALocalPathIsRefused) {
    auto doc = KXAResearchDocument::create();
    doc->documentId = "R_1";
    EXPECT_FALSE(F2DocumentViewController::create(context_, nullptr, doc));
}

TEST_F(DocumentViewerTest, StatusFollowsTheDownload) {
    auto doc = document(kDocumentSourceResearch, "report.pdf", 250, 1000);
    auto viewer = show(doc);
    EXPECT_EQ(viewer->title(), "Quarterly outlook");
    EXPECT_EQ(viewer->statusLabel()->text(), "Preparing to download");
    EXPECT_TRUE(viewer->statusActivity()->isAnimating());
    picture("document-viewer-preparing.png");

    viewer->researchDownloadQueued(doc);
    EXPECT_EQ(viewer->statusLabel()->text(), "Download Queued");
    const struct {
        std::size_t bytes;
        std::int64_t total;
        const char* text;
    } steps[] = {
        {250, 1000, "Downloading\n25.0% complete"},
        {999, 1000, "Downloading\n99.9% complete"},
        {300, 0, "Downloading\n0.0% complete"},  // before the total is known
    };
    for (const auto& step : steps) {
        std::ofstream(doc->fullPath()) << std::string(step.bytes, 'x');
        doc->totalSize = step.total;
        viewer->researchDownloadDidUpdateProgress(doc);
        EXPECT_EQ(viewer->statusLabel()->text(), step.text);
    }
    picture("document-viewer-downloading.png");
    viewer->researchDownload(doc, platform::Error{});
    EXPECT_EQ(viewer->statusLabel()->text(), "Download failed");
    EXPECT_FALSE(viewer->statusActivity()->isAnimating());

    auto failed = document(kDocumentSourceResearch, "old.pdf");
    failed->failed = true;
    auto second = show(failed);
    EXPECT_EQ(second->statusLabel()->text(), "Failed to download document.\nPlease try again later.");
    EXPECT_FALSE(second->statusActivity()->isAnimating());
}

TEST_F(DocumentViewerTest, FinishedDocumentsArePreviewedAndFinishedMediaPlayed) {
    auto doc = document(kDocumentSourceResearch, "notes.txt");
    auto viewer = show(doc);
    doc->complete = true;
    viewer->researchDownloadDidFinish(doc);
    ASSERT_TRUE(viewer->quickLookController());
    EXPECT_TRUE(viewer->statusLabel()->isHidden());
    EXPECT_EQ(viewer->quickLookController()->shownFile(), doc->fullPath());
    picture("document-viewer-preview.png");
    // The preview draws the document as a page of its own over the viewer's black.
    const auto shot = platform::ui::ViewRenderer::snapshot(*window_, 1);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixel(30, shot->pixelHeight() - 30), platform::ui::Color::whiteColor());

    // The same media file: finishing on an open viewer plays it; complete at opening, it is previewed.
    auto media = document(kDocumentSourceResearch, "call.m4a");
    auto player = show(media);
    media->complete = true;
    player->researchDownloadDidFinish(media);
    ASSERT_TRUE(player->moviePlayerController());
    EXPECT_EQ(platform::media::AudioSession::shared().category(), platform::media::AudioSession::kCategoryPlayback);
    player->viewDidDisappear(false);
    EXPECT_EQ(player->moviePlayerController()->calls().back(), "stop");
    EXPECT_EQ(platform::media::AudioSession::shared().category(), platform::media::AudioSession::kCategoryAmbient);

    auto opened = show(media);
    EXPECT_TRUE(opened->quickLookController());
    EXPECT_FALSE(opened->moviePlayerController());
}

TEST_F(DocumentViewerTest, UnpreviewableDocumentOffersOtherApplicationsWhenAllowed) {
    platform::media::DocumentInteractionController::setApplicationsForType("", {"Reader"});
    for (const auto& [value, offered] : std::vector<std::pair<std::string, bool>>{{"1", true}, {"0", false}}) {
        auto doc = document(kDocumentSourceResearch, "data.bin");
        doc->complete = true;
        auto viewer = std::make_shared<ViewerWithPreferences>(context_, nullptr, doc);
        viewer->preferences[F2DocumentViewController::kNewsExportPreference] = value;
        window_->setRootViewController(viewer);
        window_->makeKeyAndVisible();
        EXPECT_TRUE(viewer->unableToPreview());
        EXPECT_EQ(viewer->statusLabel()->text(),
                  "The attachment you selected cannot be viewed in the Kestrolan Application.\n\nYou can open the "
                  "document externally from the share menu if you have apps that support it");
        EXPECT_EQ(viewer->documentInteractionController()->presentedMenus(), offered ? 1 : 0) << value;
        if (offered) picture("document-viewer-cannot-be-viewed.png");
    }
}

TEST_F(DocumentViewerTest, CompliancePreferencesGovernOpening) {
    const struct {
        const char* source;
        const char* key;  // null: no preference read
        const char* value;  // null: absent
        bool allowed;
    } cases[] = {
        {kDocumentSourceResearch, F2DocumentViewController::kNewsExportPreference, "0", false},
        {kDocumentSourceResearch, F2DocumentViewController::kNewsExportPreference, "1", true},
        {kDocumentSourceResearch, F2DocumentViewController::kNewsExportPreference, nullptr, true},
        {kDocumentSourceResearch, F2DocumentViewController::kNewsExportPreference, "true", true},
        {kDocumentSourceMSGAttachment, F2DocumentViewController::kMsgExportPreference, "0", false},
        {kDocumentSourceFILE, F2DocumentViewController::kMsgExportPreference, "0", false},
        {kDocumentSourceResearch, F2DocumentViewController::kMsgExportPreference, "0", true},
        {"Upload", F2DocumentViewController::kMsgExportPreference, "0", true},
        {"Upload", F2DocumentViewController::kNewsExportPreference, "0", true},
    };
    for (const auto& c : cases) {
        auto viewer = std::make_shared<ViewerWithPreferences>(context_, nullptr, document(c.source, "a.pdf"));
        if (c.value) viewer->preferences[c.key] = c.value;
        EXPECT_EQ(viewer->openAllowedForDocument(), c.allowed) << c.source << " " << c.key << "=" << (c.value ? c.value : "-");
    }
}

TEST_F(DocumentViewerTest, OpenButtonOffersWhatTheDocumentAndSystemAllow) {
    auto titles = [] {
        std::vector<std::string> result;
        if (auto sheet = F2ActionSheet::visibleActionSheet())
            for (const auto& button : sheet->buttons()) result.push_back(button->button()->currentTitle());
        return result;
    };
    auto research = show(document(kDocumentSourceResearch, "r.pdf"));
    research->openButtonWasPressed();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Attach to message", "Upload to File Manager", "Open in..."}));
    F2ActionSheet::visibleActionSheet()->dismissAnimated(false);

    auto file = show(document(kDocumentSourceFILE, "f.pdf"));
    file->openButtonWasPressed();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Attach to message", "Open in..."}));
    F2ActionSheet::visibleActionSheet()->dismissAnimated(false);

    // An old system offers nothing: the button opens at once, and no application takes the file.
    platform::Device::current().setSystemVersion("6.1");
    research->openButtonWasPressed();
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "No applications available");

    research->preferences[F2DocumentViewController::kNewsExportPreference] = "0";
    research->openButtonWasPressed();
    alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back()->title(), "Unable to open");
    EXPECT_EQ(alerts.back()->message(), "You have been disabled from opening documents outside of the Kestrolan application");
}

// The file handed to mail or the File app for uploading is a well-formed file URL even where the
// downloads' folder has a space in its name: the upload engine reads only URLs it can parse.
TEST_F(DocumentViewerTest, TheFileToUploadIsAWellFormedFileURL) {
    auto doc = document(kDocumentSourceResearch, "Quarterly results.pdf");
    doc->downloadRoot = (home_.path() / "Private Documents").string();
    std::filesystem::create_directories(home_.path() / "Private Documents" / kDocumentSourceResearch);
    std::ofstream(home_.path() / "Private Documents" / kDocumentSourceResearch / "Quarterly results.pdf") << "%PDF";
    auto viewer = show(doc);
    const auto url = platform::Url::parse(viewer->uploadURL());
    ASSERT_TRUE(url) << viewer->uploadURL();
    EXPECT_TRUE(url->isFileUrl());
    EXPECT_EQ(url->path(), doc->fullPath());
}

TEST_F(DocumentViewerTest, DeletionOnThePadTellsTheOutsideObserver) {
    platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
    auto ear = std::make_shared<DeletionEar>();
    auto doc = document(kDocumentSourceResearch, "gone.pdf");
    auto viewer = F2DocumentViewController::create(context_, nullptr, doc, ear);
    ASSERT_TRUE(viewer);
    window_->setRootViewController(viewer);
    viewer->researchDownloadDeleted(doc->documentId);
    EXPECT_EQ(viewer->statusLabel()->text(), "Download Removed");
    EXPECT_EQ(ear->deleted, std::vector<std::string>{doc->documentId});

    platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
    auto phoneEar = std::make_shared<DeletionEar>();
    auto onPhone = F2DocumentViewController::create(context_, nullptr, document(kDocumentSourceResearch, "b.pdf"), phoneEar);
    window_->setRootViewController(onPhone);
    onPhone->researchDownloadDeleted("R_b.pdf");
    EXPECT_TRUE(phoneEar->deleted.empty());
}

}  // namespace
