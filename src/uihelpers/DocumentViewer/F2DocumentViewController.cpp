/*
 * Shows one document, either at once or after following its download. create registers the viewer
 * with the research manager; the download callbacks then update the status label, and a finished
 * file goes to the movie player or to an embedded preview. A file that cannot be previewed sets
 * mQLUnableToPreview, which makes viewDidAppear offer the system's options menu instead. The
 * action button leads to attaching, uploading or opening elsewhere, depending on the document's
 * origin, the system version and the user's export preferences. Mail and file features are reached
 * through interfaces looked up in the user context, so either may be absent.
 */
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/app/Device.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"
#include "platform/media/AudioSession.h"
#include "platform/media/DocumentInteractionController.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/DocumentViewer/F2DocumentAttachmentInterface.h"
#include "src/uihelpers/DocumentViewer/F2DocumentUploadInterface.h"

namespace {

constexpr const char* kApplicationName = "Kestrolan";

// stoi reads the leading digits, so "9.3.1" gives 9. A version that does not start with a number
// gives 0, which fails the "> 6" tests and takes the attach and upload choices off the sheet.
int majorSystemVersion() {
    const std::string version = platform::Device::current().systemVersion();
    try {
        return std::stoi(version);
    } catch (const std::exception&) {
        return 0;
    }
}

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

double roundToScreenPixels(double value) {
    const double scale = platform::ui::Screen::main().scale();
    return std::round(value * scale) / scale;
}

}  // namespace

std::shared_ptr<F2DocumentViewController> F2DocumentViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAResearchManager>& researchManager,
    const std::shared_ptr<KXAResearchDocument>& document, const std::weak_ptr<KXAResearchDocumentObserver>& documentObserver) {
    // The constructor reads the document without checking it, so a missing document or an empty
    // path has to be turned away here; callers must expect null.
    if (!document || document->fullPath().empty()) return nullptr;
    auto viewer = std::make_shared<F2DocumentViewController>(userContext, researchManager, document);
    // Registration waits until the shared pointer exists, since an object cannot hand out a shared
    // pointer to itself from its constructor.
    viewer->startObserving(researchManager, documentObserver);
    return viewer;
}

void F2DocumentViewController::startObserving(const std::shared_ptr<KXAResearchManager>& researchManager,
                                              const std::weak_ptr<KXAResearchDocumentObserver>& documentObserver) {
    mKXAResearchDocumentObserver = documentObserver;
    // The flag prevents a second registration. Without a manager the viewer still opens, but no
    // download callbacks are asked for.
    if (!researchManager || mObserving) return;
    researchManager->addDocumentObserver(std::static_pointer_cast<KXAResearchDocumentObserver>(sharedAs<F2DocumentViewController>()),
                                         mDocument->documentId);
    mObserving = true;
}

F2DocumentViewController::F2DocumentViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                   const std::shared_ptr<KXAResearchManager>& researchManager,
                                                   const std::shared_ptr<KXAResearchDocument>& document)
    : F2ViewController(userContext), mDocument(document), mResearchManager(researchManager) {
    setTitle(mDocument->headline);
    mDocument->lastAccessTime = platform::Date::now();
    // Bound to the path at construction, possibly before the download has put a file there.
    mDocumentInteractionController = platform::media::DocumentInteractionController::create(mDocument->fullPath());
    mQLUnableToPreview = false;
}

F2DocumentViewController::~F2DocumentViewController() {
    // Only a registration that is still in force is undone; researchDownloadDeleted clears the
    // flag after removing its own. The manager is held weakly and may already be gone.
    if (!mObserving) return;
    if (auto manager = mResearchManager.lock()) {
        manager->removeDocumentObserver(static_cast<const KXAResearchDocumentObserver*>(this), mDocument->documentId);
    }
}

// --- Loading and layout.

void F2DocumentViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(UIColorF2Theme::F2black());
    // The label and spinner have to exist before the state is examined below, because that step
    // writes to them. They also go in first, so a preview or movie added later lies above them.
    configureStatusViews();
    configureBarButtonItems();
    updateForLayoutOrientation(interfaceOrientation());
    KXLOG_DEBUG(KXConsoleCategory::FRAMEWORK,
                "F2DocumentViewController::viewDidLoad: [documentId: %s] [suid: %s] [filename: %s] [mimetype: %s] "
                "[fullpath: %s]",
                mDocument->documentId, mDocument->suid, mDocument->filename, mDocument->mimeType, mDocument->fullPath());
    // A complete file is shown without waiting for a callback. A failed one gets a fixed message,
    // and in the remaining case the spinner turns until the download finishes or fails.
    if (mDocument->complete) {
        handleDocumentViewing();
    } else if (mDocument->failed) {
        showStatus("Failed to download document.\nPlease try again later.");
    } else {
        showStatus("Preparing to download");
        mStatusActivity->startAnimating();
    }
}

void F2DocumentViewController::configureStatusViews() {
    using platform::ui::AutoresizingMask;
    const auto bounds = view()->bounds();
    mStatusLabel = platform::ui::Label::create(bounds);
    mStatusLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    mStatusLabel->setBackgroundColor(platform::ui::Color::clear());
    mStatusLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(15)) mStatusLabel->setFont(*font);
    mStatusLabel->setTextColor(UIColorF2Theme::F2amber());
    mStatusLabel->setNumberOfLines(0);
    view()->addSubview(mStatusLabel);

    mStatusActivity = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::WhiteLarge);
    const auto size = mStatusActivity->frame().size;
    // Centred across and three quarters of the way down, which keeps the spinner below the centred
    // status text.
    mStatusActivity->setFrame({roundToScreenPixels((bounds.width() - size.width) * 0.5),
                               roundToScreenPixels(bounds.height() * 0.75), size.width, size.height});
    mStatusActivity->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                         AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    mStatusActivity->setHidesWhenStopped(true);
    view()->addSubview(mStatusActivity);
}

void F2DocumentViewController::configureBarButtonItems() {
    // The button's handler holds the viewer weakly, since the viewer owns the button and a strong
    // capture would form a cycle.
    std::weak_ptr<F2DocumentViewController> weakSelf =
        std::static_pointer_cast<F2DocumentViewController>(shared_from_this());
    mOpenButton = platform::ui::BarButtonItem::createWithSystemItem(platform::ui::BarButtonSystemItem::Action,
                                                                    [weakSelf](platform::ui::BarButtonItem&) {
                                                                        if (auto self = weakSelf.lock()) self->openButtonWasPressed();
                                                                    });
    navigationItem()->setRightBarButtonItems({mOpenButton});
}

void F2DocumentViewController::updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) {
    // The pad keeps its bars in both orientations; on other devices landscape gives their space to
    // the document. Runs at load and again before each rotation, and does nothing while the viewer
    // has no stack item.
    if (isPad()) return;
    auto item = stackItem();
    if (!item) return;
    const bool landscape = platform::ui::isLandscape(orientation);
    item->setHidesNavigationBar(landscape);
    item->setHidesToolbar(landscape);
}

void F2DocumentViewController::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                                double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    updateForLayoutOrientation(orientation);
}

platform::InterfaceOrientationMask F2DocumentViewController::supportedInterfaceOrientations() const {
    using platform::InterfaceOrientationMask;
    return isPad() ? InterfaceOrientationMask::All : InterfaceOrientationMask::AllButUpsideDown;
}

void F2DocumentViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    // The movie view is given no autoresizing mask, unlike the status views and the preview, so
    // its frame is set again on every layout pass.
    if (mMoviePlayerController) mMoviePlayerController->view()->setFrame(view()->bounds());
}

void F2DocumentViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (mQLUnableToPreview && openAllowedForDocument()) {
        mDocumentInteractionController->presentOptionsMenuFromBarButtonItem(mOpenButton, true);
    }
}

void F2DocumentViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    // The menu is anchored to this screen's button and would otherwise stay up after the screen
    // has gone.
    mDocumentInteractionController->dismissMenuAnimated(false);
}

void F2DocumentViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    // A player in full screen keeps running even though this view has disappeared. Otherwise
    // playback stops first and the audio category is put back after it.
    if (mMoviePlayerController && !mMoviePlayerController->isFullscreen()) {
        mMoviePlayerController->stop();
        restoreAudioCategory();
    }
}

void F2DocumentViewController::showStatus(const std::string& text) {
    // Download callbacks can arrive before the view is loaded, when there is no label yet; such a
    // text is dropped and viewDidLoad picks its own from the document's state.
    if (mStatusLabel) mStatusLabel->setText(text);
}

// --- Following the download.

void F2DocumentViewController::researchDownloadQueued(const std::shared_ptr<KXAResearchDocument>&) {
    showStatus("Download Queued");
}

void F2DocumentViewController::researchDownloadDidUpdateProgress(const std::shared_ptr<KXAResearchDocument>&) {
    char text[64];
    // progress() is a fraction, so 0.425 reads "42.5% complete". snprintf cuts the text off at the
    // buffer's size instead of overrunning it.
    std::snprintf(text, sizeof text, "Downloading\n%.1f%% complete", mDocument->progress() * 100.0);
    showStatus(text);
}

void F2DocumentViewController::researchDownload(const std::shared_ptr<KXAResearchDocument>&, const platform::Error&) {
    showStatus("Download failed");
    if (mStatusActivity) mStatusActivity->stopAnimating();
}

void F2DocumentViewController::researchDownloadDidFinish(const std::shared_ptr<KXAResearchDocument>& document) {
    if (mStatusActivity) mStatusActivity->stopAnimating();
    KXLOG_DEBUG(KXConsoleCategory::FRAMEWORK,
                "F2DocumentViewController::researchDownloadDidFinish: [documentId: %s] [suid: %s] [filename: %s] "
                "[mimetype: %s] [fullpath: %s]",
                mDocument->documentId, mDocument->suid, mDocument->filename, mDocument->mimeType, mDocument->fullPath());
    // The document's own flag decides, not the callback: without it nothing is opened and the
    // mismatch is logged.
    if (mDocument->complete) {
        handleCompleteDocument(document ? document : mDocument);
    } else {
        KXLOG_ERROR(KXConsoleCategory::FILE, "researchDownloadDidFinish but file KXAResearchDocument is not in complete state");
    }
}

void F2DocumentViewController::researchDownloadDeleted(const std::string& documentId) {
    showStatus("Download Removed");
    if (auto manager = mResearchManager.lock()) {
        manager->removeDocumentObserver(static_cast<const KXAResearchDocumentObserver*>(this), documentId);
    }
    // Cleared so that the destructor does not remove the observer a second time.
    mObserving = false;
    // Leaving the stack may drop the last owner of this viewer; the local pointer keeps it alive
    // until the method ends, as mDocument is still read after the stack call on the pad.
    auto keep = shared_from_this();
    // The stack the viewer was pushed on (or set on, on the pad), not one that presented it: a
    // viewer pushed inside a modal screen has no place of its own on that stack to close.
    const auto stack = std::static_pointer_cast<F2AppStackController>(
        F2Utils::parentViewControllerOfClass(sharedAs<platform::ui::ViewController>(), "F2AppStackController"));
    // On the pad the detail area is emptied and the outside observer is told; elsewhere the viewer
    // is popped and that observer is not called.
    if (isPad()) {
        if (stack) stack->setViewController(nullptr, F2AppStackContextDetail, true);
        if (auto observer = mKXAResearchDocumentObserver.lock()) observer->researchDownloadDeleted(mDocument->documentId);
    } else if (stack) {
        stack->popViewControllerAnimated(true, F2AppStackContextDetail);
    }
}

// --- Showing the file.

int F2DocumentViewController::fileTypeForDocument(const KXAResearchDocument& document) const {
    // Decided from the path, not from the document's MIME type.
    return platform::media::MediaTypes::isPlayable(document.fullPath()) ? FileTypeMedia : FileTypeDocument;
}

void F2DocumentViewController::handleCompleteDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    if (fileTypeForDocument(*document) == FileTypeMedia) {
        // The player is built before the audio session is switched to playback; viewDidDisappear
        // undoes the switch.
        handleMediaViewing();
        setPlaybackAudioCategory();
    } else {
        handleDocumentViewing();
    }
}

platform::media::PreviewItem F2DocumentViewController::previewItemAtIndex(long) {
    // The index is ignored because the viewer has a single item. The same item serves the
    // canPreviewItem test and the preview controller's data source.
    return {mDocument->fullPath(), mDocument->previewItemTitle()};
}

void F2DocumentViewController::handleDocumentViewing() {
    if (platform::media::PreviewController::canPreviewItem(previewItemAtIndex(0))) {
        // The label would otherwise keep showing the last download text behind the preview.
        if (mStatusLabel) mStatusLabel->setHidden(true);
        setupQLController();
        return;
    }
    // Read by viewDidAppear, so when this runs during loading the options menu follows as soon as
    // the screen appears.
    mQLUnableToPreview = true;
    showStatus(std::string("The attachment you selected cannot be viewed in the ") + kApplicationName +
               " Application.\n\nYou can open the document externally from the share menu if you have apps that "
               "support it");
}

void F2DocumentViewController::setupQLController() {
    // The preview is built once; later calls just reload it, so a second child controller and view
    // are not stacked on the first.
    if (!mQuickLookController) {
        using platform::ui::AutoresizingMask;
        mQuickLookController = platform::media::PreviewController::create();
        mQuickLookController->setDataSource(std::static_pointer_cast<F2DocumentViewController>(shared_from_this()));
        mQuickLookController->setCurrentPreviewItemIndex(0);
        // Containment has a fixed order: add the child, insert its view, then tell it that the
        // move is complete.
        addChildViewController(mQuickLookController);
        auto previewView = mQuickLookController->view();
        previewView->setFrame(view()->bounds());
        previewView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        previewView->setBackgroundColor(view()->backgroundColor());
        view()->addSubview(previewView);
        mQuickLookController->didMoveToParentViewController(std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
        // A strip along the left edge keeps the edge swipe for the app stack, not the preview.
        auto strip = platform::ui::View::create({0, 0, 10, view()->bounds().height()});
        strip->setBackgroundColor(platform::ui::Color::rgb(0, 0, 0, 0.002));
        strip->setOpaque(true);
        // Added after the preview, so it lies on top and takes the touches in the leftmost 10
        // points.
        view()->addSubview(strip);
    }
    mQuickLookController->reloadData();
}

void F2DocumentViewController::handleMediaViewing() {
    // A repeated finish notice keeps the existing player instead of laying another over it.
    if (mMoviePlayerController) return;
    mMoviePlayerController = platform::media::MoviePlayerController::create(mDocument->fullPath());
    mMoviePlayerController->prepareToPlay();
    mMoviePlayerController->view()->setFrame(view()->bounds());
    view()->addSubview(mMoviePlayerController->view());
}

void F2DocumentViewController::setPlaybackAudioCategory() {
    auto& session = platform::media::AudioSession::shared();
    // The category is shared by the whole app, so the one in force is remembered for
    // restoreAudioCategory.
    m_originalCategory = session.category();
    session.setCategory(platform::media::AudioSession::kCategoryPlayback);
}

void F2DocumentViewController::restoreAudioCategory() {
    // An empty value means that this viewer changed nothing, as with plain documents. Resetting it
    // at the end makes a second call harmless.
    if (!m_originalCategory) return;
    auto& session = platform::media::AudioSession::shared();
    session.setActive(false);
    session.setCategory(*m_originalCategory);
    m_originalCategory.reset();
}

// --- Permissions.

bool F2DocumentViewController::sendAsAttachmentAllowedForDocument() const { return majorSystemVersion() > 6; }

bool F2DocumentViewController::uploadToCloudAllowedForDocument() const {
    // Documents that came from the file app, or are uploads already, are not offered for upload
    // again.
    return !mDocument->isDocumentFromFile() && !mDocument->isDocumentAnUpload() && majorSystemVersion() > 6;
}

bool F2DocumentViewController::openAllowedForDocument() const {
    std::string key;
    // Message attachments and file app documents share one export preference, research has its
    // own, and other sources are allowed without a lookup.
    if (mDocument->source == kDocumentSourceMSGAttachment || mDocument->source == kDocumentSourceFILE) {
        key = kMsgExportPreference;
    } else if (mDocument->source == kDocumentSourceResearch) {
        key = kNewsExportPreference;
    } else {
        return true;
    }
    // An absent or unrecognised value allows.
    const auto context = userContext();
    // Just an explicit "0" forbids opening. A missing context or manager, or a value such as
    // "yes", comes back empty and counts as allowed.
    return boolFromPrefManager(context ? context->tarvoPrefManager() : nullptr, key).value_or(true);
}

std::optional<bool> F2DocumentViewController::boolFromPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                                                  const std::string& key) {
    if (!prefManager) return std::nullopt;
    return boolFromPrefValue(prefManager->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey(key, false)));
}

std::optional<bool> F2DocumentViewController::boolFromPrefValue(const std::optional<std::string>& value) {
    // An empty optional equals neither literal, so an absent value falls through to nullopt, and
    // the caller picks the default.
    if (value == "0") return false;
    if (value == "1") return true;
    return std::nullopt;
}

// --- Actions.

std::string F2DocumentViewController::uploadURL() const {
    // A well-formed file URL (the downloads lie under "Private Documents": the space is escaped),
    // which the upload engine can read; none without a local file.
    const std::string path = mDocument->fullPath();
    return path.empty() ? std::string() : platform::Url::fileUrl(path).string();
}

std::string F2DocumentViewController::displayName() const {
    if (!mDocument->isDocumentResearch()) return mDocument->headline;
    // A research headline is a title rather than a file name, so the extension is taken from the
    // preview item: "Outlook" with a file ending in ".pdf" becomes "Outlook.pdf". extension()
    // includes the dot.
    const auto extension = std::filesystem::path(mDocument->previewItemURL()).extension().string();
    return extension.empty() ? mDocument->headline : mDocument->headline + extension;
}

void F2DocumentViewController::openButtonWasPressed() {
    std::weak_ptr<F2DocumentViewController> weakSelf =
        std::static_pointer_cast<F2DocumentViewController>(shared_from_this());
    auto sheet = F2ActionSheet::create("");
    if (sendAsAttachmentAllowedForDocument()) {
        sheet->addButtonWithTitle("Attach to message", [weakSelf] {
            if (auto self = weakSelf.lock()) self->sendFileButtonWasPressed();
        });
    }
    if (uploadToCloudAllowedForDocument()) {
        sheet->addButtonWithTitle("Upload to File Manager", [weakSelf] {
            if (auto self = weakSelf.lock()) self->uploadToCloudButtonWasPressed();
        });
    }
    // Counted before "Open in..." and Cancel are added: with neither attach nor upload on offer, a
    // sheet would hold a single real choice, so the press goes straight to opening.
    if (sheet->itemCount() == 0) {
        openDocument();
        return;
    }
    // Listed even when export is disabled; openDocument makes the check and explains the refusal.
    sheet->addButtonWithTitle("Open in...", [weakSelf] {
        if (auto self = weakSelf.lock()) self->openDocument();
    });
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromBarButtonItem(mOpenButton);
}

void F2DocumentViewController::openDocument() {
    if (!openAllowedForDocument()) {
        F2AlertView::showTitle("Unable to open",
                               "You have been disabled from opening documents outside of the Kestrolan application", "OK",
                               [] {});
        return;
    }
    // Gives the other app the headline as the document's name; with an empty headline the
    // controller's name is left alone.
    if (!mDocument->headline.empty()) mDocumentInteractionController->setName(mDocument->headline);
    // The options menu uses the same bar button, so an action sheet still showing is sent away
    // first.
    if (auto visible = F2ActionSheet::visibleActionSheet()) visible->dismissAnimated(true);
    // A false result means that the menu could not be shown, and the user is told instead of
    // seeing nothing happen.
    if (!mDocumentInteractionController->presentOptionsMenuFromBarButtonItem(mOpenButton, true)) {
        F2AlertView::showTitle("No applications available", "No applications are available to open this document", "OK",
                               [] {});
    }
}

void F2DocumentViewController::sendFileButtonWasPressed() {
    auto context = userContext();
    auto manager = context ? context->interfaceManager() : nullptr;
    auto mail = manager ? manager->providerForInterface<F2DocumentAttachmentInterface>() : nullptr;
    // With no user context, interface manager or mail provider the press quietly does nothing.
    // Past this point context is known to be set, since the provider was found through it.
    if (!mail) return;
    std::shared_ptr<F2Segue> segue;
    // Message and file app documents can be attached by reference; other documents have to be
    // uploaded from the local copy under a readable name.
    if (mDocument->isDocumentFromMessage() || mDocument->isDocumentFromFile()) {
        segue = mail->composeSegueWithFileDocument(mDocument);
    } else {
        segue = mail->composeSegueUploadingAttachment(uploadURL(), displayName());
    }
    if (!segue) return;
    // The source has to be in place before the segue is performed.
    segue->setSource(std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
    context->performSegue(segue, true);
}

void F2DocumentViewController::uploadToCloudButtonWasPressed() {
    auto context = userContext();
    auto manager = context ? context->interfaceManager() : nullptr;
    auto files = manager ? manager->providerForInterface<F2DocumentUploadInterface>() : nullptr;
    if (!files) return;
    // Message attachments and research documents keep their downloaded copy after the upload. For
    // other documents, false leaves the choice to the upload's own setting and does not demand a
    // clean-up.
    const bool keepLocalFile = mDocument->isDocumentFromMessage() || mDocument->isDocumentResearch();
    files->uploadFile(uploadURL(), displayName(), keepLocalFile);
}
