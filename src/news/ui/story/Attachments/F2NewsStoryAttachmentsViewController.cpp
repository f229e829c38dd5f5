/*
 * Connects a story's attachments to the user's research manager and shows them, as a modal list on
 * the phone and as a panel with a summary button on the pad. One shared function turns the
 * attachments into tile controllers, each following a document. On the pad, state changes arrive
 * through the download controllers, and each one sorts all the attachments again, which sets the
 * button, the visible tiles and the panel height before the delegate moves the story. The
 * functions at the end are what a story screen calls to present, install and react to these parts.
 */
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentsViewController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/dataservices/news/F2DocumentDownloadController.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentViews.h"
#include "src/news/ui/story/F2NewsStoryView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"

namespace {

// Yields null both when the user context is gone and when it has no manager, so callers need a
// single check.
std::shared_ptr<KXAResearchManager> attachmentsResearchManager(const std::weak_ptr<F2UserContext>& userContext) {
    auto context = userContext.lock();
    return context ? context->researchManager() : nullptr;
}

}  // namespace

KXAResearchNewsStoryInfo newsStoryResearchInfo(const F2NewsStory& story) {
    KXAResearchNewsStoryInfo info;
    info.suid = story.suid;
    info.headline = story.headline;
    // A story without metadata or timestamp keeps the default publication date of the info.
    if (story.metadata() && story.metadata()->timestamp) info.publicationDate = *story.metadata()->timestamp;
    return info;
}

// Returns one controller per attachment with a valid document id, in story order. The pad
// controller filters its own attachment list by the same test and pairs the two by index, so a
// change to the filter or the order here must be made there too.
std::vector<std::shared_ptr<F2NewsStoryAttachmentViewController>> makeNewsStoryAttachmentControllers(
    const F2NewsStory& story, const std::shared_ptr<F2UserContext>& userContext,
    const std::weak_ptr<F2NewsStoryAttachmentViewControllerDelegate>& delegate) {
    std::vector<std::shared_ptr<F2NewsStoryAttachmentViewController>> controllers;
    auto manager = userContext ? userContext->researchManager() : nullptr;
    for (const auto& attachment : story.attachments) {
        if (!attachment.hasValidDocId()) continue;
        // Looked up before creating, so a document the manager already knows keeps its download
        // state. Without a manager the document stays null, yet the controller is still made.
        auto document = manager ? manager->findDocumentForID(attachment.attachmentId) : nullptr;
        if (!document && manager) {
            document = manager->createDocumentForNewsStory(newsStoryResearchInfo(story), attachment.attachmentId,
                                                           attachment.attachmentDescription);
        }
        auto controller = F2NewsStoryAttachmentViewController::initWithName(attachment.attachmentDescription, document, userContext);
        controller->setDelegate(delegate);
        controllers.push_back(std::move(controller));
    }
    return controllers;
}

// --- Phone --------------------------------------------------------------------------------------

std::shared_ptr<F2NewsStoryAttachmentsViewControllerPhone> F2NewsStoryAttachmentsViewControllerPhone::initWithNewsStory(
    std::shared_ptr<F2NewsStory> story, const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2NewsStoryAttachmentsViewControllerPhone>(std::move(story), userContext);
}

F2NewsStoryAttachmentsViewControllerPhone::F2NewsStoryAttachmentsViewControllerPhone(std::shared_ptr<F2NewsStory> story,
                                                                                     const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext),
      story_(std::move(story)),
      cancelButton_(platform::ui::BarButtonItem::create("Close", platform::ui::BarButtonItemStyle::Bordered)) {
    navigationItem()->setLeftBarButtonItem(cancelButton_);
    setTitle("News Attachments");
    setAccessibilityLayerId(std::string(kScreenId));
}

// Null until the list is in place. The cast is dynamic because the base loadView first installs a
// view of its own, which is not the list.
std::shared_ptr<F2NewsStoryAttachmentsViewPhone> F2NewsStoryAttachmentsViewControllerPhone::attachmentsView() const {
    return std::dynamic_pointer_cast<F2NewsStoryAttachmentsViewPhone>(viewIfLoaded());
}

void F2NewsStoryAttachmentsViewControllerPhone::loadView() {
    F2ViewController::loadView();
    // The base view is loaded only to take its bounds; the list then replaces it.
    const auto bounds = view()->bounds();
    setView(F2NewsStoryAttachmentsViewPhone::create(bounds));
}

void F2NewsStoryAttachmentsViewControllerPhone::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The tile controllers keep this only as a weak delegate, so storing them in a member makes no
    // ownership cycle. The member is needed, because the list holds the tiles but not their
    // controllers. The story must not be null here.
    auto self = std::static_pointer_cast<F2NewsStoryAttachmentsViewControllerPhone>(shared_from_this());
    attachmentViewControllers_ = makeNewsStoryAttachmentControllers(*story_, userContext(), self);
    auto list = attachmentsView();
    // The base screen has just painted its view the theme's background; the list is black.
    list->setBackgroundColor(platform::ui::Color::black());
    for (const auto& controller : attachmentViewControllers_) list->addAttachmentView(controller->attachmentView());
}

void F2NewsStoryAttachmentsViewControllerPhone::openDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    auto context = userContext();
    auto viewer = F2DocumentViewController::create(context, context ? context->researchManager() : nullptr, document);
    // No viewer means nothing is pushed and the list stays on screen.
    if (!viewer) return;
    if (auto navigation = navigationController()) navigation->pushViewController(viewer, true);
}

// --- Pad ----------------------------------------------------------------------------------------

std::shared_ptr<F2NewsStoryAttachmentsViewControllerPad> F2NewsStoryAttachmentsViewControllerPad::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    // The button is made here and not in the constructor, because its action needs a weak pointer
    // to a controller that is already shared. The update code uses the button without a check, so
    // a controller must be made through this function.
    auto controller = std::make_shared<F2NewsStoryAttachmentsViewControllerPad>(userContext);
    std::weak_ptr<platform::Object> weak = controller;
    controller->attachmentsButton_ = F2NewsStoryAttachmentButton::itemWithStyle(
        F2ActionItemStyleGrayBackground, weak, [weak](platform::ui::Control&, const platform::ui::Event*) {
            // The weak pointer keeps the button, which the controller owns, from keeping the
            // controller alive. A tap after the controller is gone does nothing.
            if (auto self = std::static_pointer_cast<F2NewsStoryAttachmentsViewControllerPad>(weak.lock())) self->downloadButtonTapped();
        });
    return controller;
}

F2NewsStoryAttachmentsViewControllerPad::F2NewsStoryAttachmentsViewControllerPad(const std::shared_ptr<F2UserContext>& userContext)
    : userContext_(userContext) {}

F2NewsStoryAttachmentsViewControllerPad::~F2NewsStoryAttachmentsViewControllerPad() { unregisterDocumentsObserver(); }

std::shared_ptr<F2NewsStoryAttachmentsViewPad> F2NewsStoryAttachmentsViewControllerPad::attachmentsView() {
    // The static cast is valid because loadView installs just this type of view.
    return std::static_pointer_cast<F2NewsStoryAttachmentsViewPad>(view());
}

void F2NewsStoryAttachmentsViewControllerPad::loadView() { setView(F2NewsStoryAttachmentsViewPad::create()); }

void F2NewsStoryAttachmentsViewControllerPad::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Refreshes on appearing only while some document is missing, not started or queued. Later
    // changes come through the observers.
    if (!allDownloaded()) updateAttachmentsViewStateAnimated(false);
}

void F2NewsStoryAttachmentsViewControllerPad::viewDidUnload() {
    ViewController::viewDidUnload();
    attachments_.clear();
}

platform::InterfaceOrientationMask F2NewsStoryAttachmentsViewControllerPad::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::Portrait;
}

// Can be called again for another story, and with null, which leaves no tiles, a hidden button and
// a panel of one edge in height. The controller must already be owned by a shared pointer, since
// it hands itself out as delegate and observer.
void F2NewsStoryAttachmentsViewControllerPad::setupWithArticleModel(std::shared_ptr<F2NewsStory> story) {
    articleModel_ = std::move(story);
    // Has to run before the controllers are replaced, because it walks the old ones to stop
    // observing them.
    unregisterDocumentsObserver();
    attachments_ = articleModel_ ? articleModel_->attachments : std::vector<F2NewsStoryAttachment>{};
    shownAttachments_.clear();
    for (const auto& attachment : attachments_) {
        // The same filter as in makeNewsStoryAttachmentControllers, so entry i here belongs to
        // controller i; downloadButtonTapped depends on that.
        if (attachment.hasValidDocId()) shownAttachments_.push_back(attachment);
    }
    auto self = std::static_pointer_cast<F2NewsStoryAttachmentsViewControllerPad>(shared_from_this());
    attachmentViewControllers_ = articleModel_ ? makeNewsStoryAttachmentControllers(*articleModel_, userContext_.lock(), self)
                                               : std::vector<std::shared_ptr<F2NewsStoryAttachmentViewController>>{};
    // Observers are added to the new controllers first, and the update after it then reads the
    // states as they are.
    registerDocumentsObserver();
    updateAttachmentsViewStateAnimated(false);
}

void F2NewsStoryAttachmentsViewControllerPad::registerDocumentsObserver() {
    auto self = std::static_pointer_cast<F2NewsStoryAttachmentsViewControllerPad>(shared_from_this());
    for (const auto& controller : attachmentViewControllers_) controller->downloadController()->addObserver(self);
    observing_ = true;
}

void F2NewsStoryAttachmentsViewControllerPad::unregisterDocumentsObserver() {
    // The flag makes a second call harmless, such as the one on the very first setup, when nothing
    // was registered.
    if (!observing_) return;
    observing_ = false;
    // Also run from the destructor, where no shared pointer to this is left: the download
    // controllers hold their observers weakly and drop the expired one themselves.
    auto self = std::dynamic_pointer_cast<F2NewsStoryAttachmentsViewControllerPad>(weak_from_this().lock());
    if (!self) return;
    for (const auto& controller : attachmentViewControllers_) controller->downloadController()->removeObserver(self);
}

// Sorts the attachments into pending, in progress, failed and shown, then sets the button from the
// first of the first three groups that matters and gives the panel the shown tiles. Order counts:
// the button's state is set before it is measured, and the panel is resized before the delegate
// hears of the difference.
void F2NewsStoryAttachmentsViewControllerPad::updateAttachmentsViewStateAnimated(bool animated) {
    std::vector<std::shared_ptr<F2NewsStoryAttachmentViewController>> pending, inProgress, failed;
    std::vector<std::shared_ptr<F2NewsStoryAttachmentView>> shown;
    for (const auto& controller : attachmentViewControllers_) {
        const auto& download = *controller->downloadController();
        const auto document = download.document();
        const int state = download.state();
        // A missing document counts as pending whatever the state says, since a tap on the button
        // can create and queue it.
        if (!document || state == F2DocumentDownloadController::kStateNone) {
            pending.push_back(controller);
        } else if (state == F2DocumentDownloadController::kStateQueued || state == 3) {
            inProgress.push_back(controller);
        } else if (state == F2DocumentDownloadController::kStateFailed) {
            // A failure of a known type that is not supported gets a tile instead of a retry.
            // While the type is still empty, the failure counts as one to retry.
            if (!document->mimeType.empty() && !document->isSupportedDocument()) {
                shown.push_back(controller->attachmentView());
            } else {
                failed.push_back(controller);
            }
        } else {
            shown.push_back(controller->attachmentView());
        }
    }
    auto& button = *attachmentsButton_;
    // In progress wins over the rest: with one file loading and two pending, the button reads
    // "Downloading file" and is disabled, and the pending ones are offered once the loading ends.
    if (!inProgress.empty()) {
        button.setTitle(inProgress.size() == 1 ? std::string("Downloading file")
                                               : "Downloading files (" + std::to_string(inProgress.size()) + ")");
        button.setDownloading();
    } else if (!pending.empty()) {
        // Failed files are counted in, because one tap handles both: one pending and two failed
        // read "Download files (3)".
        const std::size_t n = pending.size() + failed.size();
        button.setTitle(n == 1 ? std::string("Download file") : "Download files (" + std::to_string(n) + ")");
        button.setNormal();
    } else if (!failed.empty()) {
        button.setTitle(failed.size() == 1 ? std::string("Retry file (1)") : "Retry files (" + std::to_string(failed.size()) + ")");
        button.setFailedToDownload();
    } else {
        button.setDownloaded();
    }
    // Follows the state change, because the fitting width depends on whether the warning icon is
    // showing. The delegate is told only once the new size is set.
    button.sizeToFit();
    auto delegate = delegate_.lock();
    if (delegate) delegate->didUpdateAttachmentButton();
    auto panel = attachmentsView();
    panel->setAttachmentViews(std::move(shown));
    const int difference = panel->expandAndReturnHeightDifference();
    if (delegate) delegate->didExpandAttachments(difference, animated);
    const auto f = panel->frame();
    // The delegate may have laid the panel out again with another width, and another width can
    // mean other rows, so the height is fitted once more for the width it has now.
    panel->setFrame({f.x(), f.y(), f.width(), panel->sizeThatFits({f.width(), 0}).height});
    if (auto superview = panel->superview()) superview->setNeedsLayout();
}

// Acts on all attachments at once: failed documents are retried and those without a queue time are
// queued. Nothing is redrawn here; the button and panel follow when the download controllers
// report a change.
void F2NewsStoryAttachmentsViewControllerPad::downloadButtonTapped() {
    auto manager = attachmentsResearchManager(userContext_);
    if (!manager) return;
    for (std::size_t i = 0; i < attachmentViewControllers_.size(); ++i) {
        const auto& controller = attachmentViewControllers_[i];
        auto document = controller->downloadController()->document();
        // The index is checked as well, since the description comes from the parallel list of
        // shown attachments.
        if (!document && articleModel_ && i < shownAttachments_.size()) {
            // The manager lost it meanwhile: entered again, then queued.
            document = manager->createDocumentForNewsStory(newsStoryResearchInfo(*articleModel_), controller->documentId(),
                                                           shownAttachments_[i].attachmentDescription);
        }
        if (!document) continue;
        if (document->failed) {
            manager->retryFailedDocument(document);
        } else if (!document->queueTime) {
            manager->queueDocument(document);
        }
    }
}

// Failed documents do not make this false, as there is nothing left to wait for. With no
// attachments it is true.
bool F2NewsStoryAttachmentsViewControllerPad::allDownloaded() const {
    for (const auto& controller : attachmentViewControllers_) {
        const auto& download = *controller->downloadController();
        const int state = download.state();
        if (!download.document() || state == F2DocumentDownloadController::kStateNone ||
            state == F2DocumentDownloadController::kStateQueued) {
            return false;
        }
    }
    return true;
}

// Uses the same test as the in-progress group of the update, including that a missing document
// does not count.
bool F2NewsStoryAttachmentsViewControllerPad::isDownloading() const {
    for (const auto& controller : attachmentViewControllers_) {
        const auto& download = *controller->downloadController();
        const int state = download.state();
        if (download.document() && (state == F2DocumentDownloadController::kStateQueued || state == 3)) return true;
    }
    return false;
}

// A failed document counts too, so true means that the download has ended, not that a file is
// there.
bool F2NewsStoryAttachmentsViewControllerPad::documentDownloaded(const KXAResearchDocument& document) {
    return document.complete || document.failed;
}

// Any one change sorts all attachments again, because the button's title and the panel's rows
// depend on the whole set. Animated here, unlike the first fill and the refresh on appearing.
void F2NewsStoryAttachmentsViewControllerPad::documentControllerDidChangeState(F2DocumentDownloadController&) {
    updateAttachmentsViewStateAnimated(true);
}

// The panel shows no document itself and passes the request up; with the delegate gone, it is
// dropped.
void F2NewsStoryAttachmentsViewControllerPad::openDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    if (auto delegate = delegate_.lock()) delegate->openDocument(document);
}

// --- The story screens' part --------------------------------------------------------------------

namespace news_story_attachments {

std::shared_ptr<F2NewsStoryAttachmentsViewControllerPhone> presentList(F2ViewController& screen, std::shared_ptr<F2NewsStory> story,
                                                                       std::function<void()> close) {
    auto list = F2NewsStoryAttachmentsViewControllerPhone::initWithNewsStory(std::move(story), screen.userContext());
    list->cancelButton()->setAction([close = std::move(close)](platform::ui::BarButtonItem&) {
        // Calling an empty std::function throws, so a caller that passes no close handler gets a
        // button that does nothing.
        if (close) close();
    });
    screen.presentViewController(platform::ui::NavigationController::create(list), true);
    return list;
}

// The order matters: the panel's view enters the story view before setup, because setup measures
// and resizes the panel at its current width. The button goes to the stack item last, after setup
// has given it a title and a size.
void installPanel(F2ViewController& screen, F2NewsStoryViewPad& view, const std::shared_ptr<F2NewsStoryAttachmentsViewControllerPad>& panel,
                  std::shared_ptr<F2NewsStory> story) {
    auto self = std::static_pointer_cast<platform::ui::ViewController>(screen.shared_from_this());
    screen.addChildViewController(panel);
    view.setAttachmentsView(panel->attachmentsView());
    panel->didMoveToParentViewController(self);
    panel->setupWithArticleModel(std::move(story));
    if (auto item = screen.stackItem()) item->setLeftActionItems(F2AppStackItem::ActionItems{panel->attachmentsButton()});
}

void panelDidExpand(F2NewsStoryViewPad& view, int height, bool animated) {
    // The layout is forced first, so that the content inset read below is the one after the panel
    // changed height.
    view.setNeedsLayout();
    view.layoutIfNeeded();
    auto scroll = view.webView()->scrollView();
    const auto offset = scroll->contentOffset();
    // The highest the content may scroll: an inset of 126.5 gives -126. From an offset of 0, a
    // panel grown by 60 moves to -60, while one grown by 200 stops at -126. A negative height,
    // from a panel that shrank, moves the other way.
    const double top = std::trunc(-scroll->contentInset().top);
    scroll->setContentOffset({offset.x, std::max(top, offset.y - height)}, animated);
}

void buttonDidUpdate(F2ViewController& screen) {
    // The button's width may have changed with its title, so the bar has to place its items again;
    // a screen without a navigation controller or bar is left as it is.
    if (auto navigation = f2NavigationController(screen)) {
        if (auto bar = navigation->actionBar()) bar->setNeedsLayout();
    }
}

void openDocument(F2ViewController& screen, const std::shared_ptr<KXAResearchDocument>& document) {
    auto context = screen.userContext();
    auto viewer = F2DocumentViewController::create(context, context ? context->researchManager() : nullptr, document);
    if (!viewer) return;
    auto self = std::static_pointer_cast<platform::ui::ViewController>(screen.shared_from_this());
    // The stack is preferred and gets the viewer in its detail context. A screen outside a stack
    // uses its navigation controller, and with neither the viewer is discarded.
    if (auto stack = F2ViewControllerAppStack::appStack(self)) {
        stack->pushViewController(viewer, F2AppStackContextDetail, true);
    } else if (auto navigation = screen.navigationController()) {
        navigation->pushViewController(viewer, true);
    }
}

}  // namespace news_story_attachments
