#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/media/PreviewController.h"
#include "src/dataservices/news/KXAResearchDocumentObserver.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::media {
class DocumentInteractionController;
class MoviePlayerController;
}  // namespace platform::media
namespace platform::ui {
class ActivityIndicatorView;
class BarButtonItem;
class Label;
}  // namespace platform::ui
class KXAResearchDocument;
class KXAResearchManager;
class KXATarvoPrefManager;

// The screen that shows a downloaded document: it follows the document's download with a status
// text, then shows the file in the document preview or, for audio and video that finish while it
// is open, in the movie player. Its share button attaches the document to a new message, uploads
// it to the user's files or hands it to another application, the last governed by the compliance
// preferences. It never starts a download: the caller queues or retries the document first. Main
// thread only.
class F2DocumentViewController : public F2ViewController,
                                 public KXAResearchDocumentObserver,
                                 public platform::media::PreviewControllerDataSource {
public:
    enum FileType : int { FileTypeDocument = 0, FileTypeMedia = 1 };

    static constexpr const char* kMsgExportPreference = "compliance.msg.documentExport";
    static constexpr const char* kNewsExportPreference = "compliance.news.documentExport";

    // None when the document has no local path.
    static std::shared_ptr<F2DocumentViewController> create(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAResearchManager>& researchManager,
        const std::shared_ptr<KXAResearchDocument>& document,
        const std::weak_ptr<KXAResearchDocumentObserver>& documentObserver = {});

    F2DocumentViewController(const std::shared_ptr<F2UserContext>& userContext,
                             const std::shared_ptr<KXAResearchManager>& researchManager,
                             const std::shared_ptr<KXAResearchDocument>& document);
    ~F2DocumentViewController() override;

    const std::shared_ptr<KXAResearchDocument>& document() const { return mDocument; }
    // The file URL handed to mail and to the File app for uploading the shown document.
    std::string uploadURL() const;
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return mStatusLabel; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& statusActivity() const { return mStatusActivity; }
    const std::shared_ptr<platform::ui::BarButtonItem>& openButton() const { return mOpenButton; }
    const std::shared_ptr<platform::media::DocumentInteractionController>& documentInteractionController() const {
        return mDocumentInteractionController;
    }
    const std::shared_ptr<platform::media::PreviewController>& quickLookController() const { return mQuickLookController; }
    const std::shared_ptr<platform::media::MoviePlayerController>& moviePlayerController() const {
        return mMoviePlayerController;
    }
    bool unableToPreview() const { return mQLUnableToPreview; }

    // Subclasses replace the bar buttons.
    virtual void configureBarButtonItems();
    void openButtonWasPressed();
    void sendFileButtonWasPressed();
    void uploadToCloudButtonWasPressed();

    bool sendAsAttachmentAllowedForDocument() const;
    bool uploadToCloudAllowedForDocument() const;
    bool openAllowedForDocument() const;
    // The user's preference of that name (not device-specific): "0" false, "1" true, anything else
    // (or no value, or no manager) none.
    static std::optional<bool> boolFromPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                                   const std::string& key);
    static std::optional<bool> boolFromPrefValue(const std::optional<std::string>& value);

    int fileTypeForDocument(const KXAResearchDocument& document) const;
    void handleCompleteDocument(const std::shared_ptr<KXAResearchDocument>& document);
    void handleDocumentViewing();
    void handleMediaViewing();
    void setPlaybackAudioCategory();
    void restoreAudioCategory();
    void updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation);

    // Download observer.
    void researchDownloadQueued(const std::shared_ptr<KXAResearchDocument>& document) override;
    void researchDownloadDidUpdateProgress(const std::shared_ptr<KXAResearchDocument>& document) override;
    void researchDownloadDidFinish(const std::shared_ptr<KXAResearchDocument>& document) override;
    void researchDownload(const std::shared_ptr<KXAResearchDocument>& document, const platform::Error& error) override;
    void researchDownloadDeleted(const std::string& documentId) override;

    // Preview data source.
    long numberOfPreviewItems() override { return 1; }
    platform::media::PreviewItem previewItemAtIndex(long index) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    // Follows the document's download and forwards it to the outside observer; `create` calls
    // it, and so does a subclass's maker.
    void startObserving(const std::shared_ptr<KXAResearchManager>& researchManager,
                        const std::weak_ptr<KXAResearchDocumentObserver>& documentObserver);

private:
    void configureStatusViews();
    void setupQLController();
    void openDocument();
    std::string displayName() const;
    void showStatus(const std::string& text);

    std::shared_ptr<KXAResearchDocument> mDocument;
    std::weak_ptr<KXAResearchManager> mResearchManager;
    std::weak_ptr<KXAResearchDocumentObserver> mKXAResearchDocumentObserver;
    std::shared_ptr<platform::ui::BarButtonItem> mOpenButton;
    std::shared_ptr<platform::ui::Label> mStatusLabel;
    std::shared_ptr<platform::ui::ActivityIndicatorView> mStatusActivity;
    std::shared_ptr<platform::media::DocumentInteractionController> mDocumentInteractionController;
    std::shared_ptr<platform::media::PreviewController> mQuickLookController;
    std::shared_ptr<platform::media::MoviePlayerController> mMoviePlayerController;
    std::optional<std::string> m_originalCategory;
    bool mQLUnableToPreview = false;
    bool mObserving = false;
};
