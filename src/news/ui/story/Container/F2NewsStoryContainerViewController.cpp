/*
 * Loads a story by id and shows it in a child viewer chosen by device, metadata and which body
 * text is filled. refresh() starts the load and a timeout together, and whichever ends first
 * clears loading_, which shuts out the other. Success stores the story, marks it read and goes
 * through the choice of viewer to displayChildViewController(); failure goes through loadFailed()
 * to an error text. A generation number ties each callback to the load that created it, and
 * callbacks hold the container weakly.
 */
#include "src/news/ui/story/Container/F2NewsStoryContainerViewController.h"

#include "platform/app/Device.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/ui/story/Container/F2NewsStoryViewControllerFactory.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/uihelpers/PropertyMirror/F2ViewControllerPropertiesMirror.h"

namespace {

// Changes ASCII letters only, whatever the locale: "ab12c" becomes "AB12C" and bytes of multi-byte
// characters stay as they are.
std::string storyContainerUpper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

std::shared_ptr<F2NewsStoryContainerViewController> F2NewsStoryContainerViewController::create(
    const std::string& suid, std::shared_ptr<F2NewsStoryViewControllerFactory> factory, std::shared_ptr<F2NewsStoryContainerLoader> loader,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto container = std::make_shared<F2NewsStoryContainerViewController>(suid, std::move(factory), std::move(loader), userContext);
    if (auto item = container->stackItem()) {
        item->setHidesActionBar(false);
        item->setLeftActionItemPadding(20.0f);
        item->setRightActionItemPadding(20.0f);
    }
    return container;
}

F2NewsStoryContainerViewController::F2NewsStoryContainerViewController(const std::string& suid,
                                                                       std::shared_ptr<F2NewsStoryViewControllerFactory> factory,
                                                                       std::shared_ptr<F2NewsStoryContainerLoader> loader,
                                                                       const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), suid_(storyContainerUpper(suid)), factory_(std::move(factory)), loader_(std::move(loader)) {
    // The test reads the members because the parameters have already been moved from. With neither
    // a loader nor a provider, the loader made here reports every load as failed with code 2.
    if (!loader_) loader_ = F2NewsStoryContainerLoader::withProvider(factory_ ? factory_->newsProvider() : nullptr);
}

// The timeout is registered under this pointer, so a pending one is removed before the object goes
// away.
F2NewsStoryContainerViewController::~F2NewsStoryContainerViewController() { platform::RunLoop::main().cancelPerforms(this); }

// Code 1 means a connectivity problem and any other nonzero code a general failure. With code 0
// the error's domain is read as a JSON reply: {"error": "Not privileged for this story"} gives the
// permission text. The match is exact, and a reply that does not parse or has another text gives
// the general failure.
std::string F2NewsStoryContainerViewController::messageForError(const platform::Error& error) {
    if (error.code == 1) return kConnectivityText;
    if (error.code != 0) return kFailedText;
    auto reply = platform::JsonSerialization::tryParse(error.domain);
    if (reply && reply->isDictionary()) {
        const auto* text = reply->find("error");
        if (text && text->isString() && *text->string() == "Not privileged for this story") return kPermissionText;
    }
    return kFailedText;
}

void F2NewsStoryContainerViewController::loadView() {
    F2ViewController::loadView();
    auto theme = KXTheme::theme();
    view()->setBackgroundColor(theme ? theme->generalBackgroundColor() : platform::ui::Color::black());
    loadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
}

void F2NewsStoryContainerViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    refresh(false);
}

void F2NewsStoryContainerViewController::refresh(bool force) {
    // The base bookkeeping (auto-refresh timer stopped, refreshing set) runs for every call, even
    // one that finds a load in flight and so starts nothing new.
    F2ViewController::refresh(force);
    // loading_ covers a load whose callbacks are still awaited, and the task check one that is
    // still pending after loading_ was cleared. The force flag does not override either.
    if (loading_ || (refreshTask_ && refreshTask_->isPending())) return;
    KXLOG_INFO(KXConsoleCategory::NEWS, "Loading story : %@  [force = %d]", suid_, force ? 1 : 0);
    errorText_.clear();
    if (loadingView_ && isViewLoaded()) loadingView_->showLoadingInView(view(), "Loading...", true);
    // Set before the loader is called, because a loader may answer inside that call, as the one
    // without a provider does, and the callbacks drop answers while loading_ is false.
    loading_ = true;
    // Callbacks keep the number of their own load. If load 1 times out and load 2 starts, a late
    // answer to load 1 carries 1 while the member is 2, and is dropped.
    const std::uint64_t generation = ++loadGeneration_;
    std::weak_ptr<Object> weak = weak_from_this();
    // A load that never answers must not block every later refresh.
    platform::RunLoop::main().performAfter(
        kLoadTimeout,
        [weak, generation] {
            auto self = std::static_pointer_cast<F2NewsStoryContainerViewController>(weak.lock());
            if (!self || generation != self->loadGeneration_ || !self->loading_) return;
            KXLOG_WARN(KXConsoleCategory::NEWS, "Story %@ did not load in time", self->suid_);
            if (self->refreshTask_) self->refreshTask_->cancel();
            // Code 2 selects the general failure text. loadFailed() also clears loading_, so an
            // answer that still arrives for this load is ignored.
            self->loadFailed(platform::Error("com.kxa.news", 2));
        },
        this);
    refreshTask_ = loader_->getStoryForSuid(
        suid_, force,
        [weak, generation](const std::shared_ptr<F2NewsStory>& story) {
            auto self = std::static_pointer_cast<F2NewsStoryContainerViewController>(weak.lock());
            // A null story is not taken as an answer: loading_ stays set and the timeout remains
            // to end the load.
            if (!self || generation != self->loadGeneration_ || !self->loading_ || !story) return;
            self->loading_ = false;
            // Without this the timeout would stay queued and could be left over when a later load
            // begins.
            platform::RunLoop::main().cancelPerforms(self.get());
            // Stored before a viewer is chosen, since the chapter fallback compares its story id
            // with this story and would otherwise ignore the report.
            self->newsStory_ = story;
            // Uses the id in the loaded story, not the upper-cased suid_ that was requested.
            self->markAsRead(story->suid);
            self->showAppropriateViewControllerForNewsStory(story);
            self->refreshCompleted();
        },
        [weak, generation](const platform::Error& error) {
            auto self = std::static_pointer_cast<F2NewsStoryContainerViewController>(weak.lock());
            if (!self || generation != self->loadGeneration_ || !self->loading_) return;
            self->loadFailed(error);
        });
}

// Common end of a load for the timeout and for the loader's failure callback. The state is reset
// before refreshFailed() runs, so a refresh started from there is not turned away by loading_.
void F2NewsStoryContainerViewController::loadFailed(const platform::Error& error) {
    loading_ = false;
    platform::RunLoop::main().cancelPerforms(this);
    errorText_ = messageForError(error);
    if (loadingView_) loadingView_->hideLoadingAndShowError(errorText_);
    refreshFailed();
}

void F2NewsStoryContainerViewController::markAsRead(const std::string& suid) { loader_->setStoryWithSuidAsRead(suid); }

void F2NewsStoryContainerViewController::showAppropriateViewControllerForNewsStory(const std::shared_ptr<F2NewsStory>& story) {
    if (loadingView_) loadingView_->hideLoadingAnimated(true);
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    // The chapter call comes last because it displays the viewer itself when it succeeds. When it
    // returns false, control falls through to the ordinary viewers.
    if (pad && story->metadata() && story->metadata()->isQJ && showQJChapterViewControllerForStoryWithSuid(story)) return;
    showFormattedOrPlainStoryViewerForNewsStory(story);
}

bool F2NewsStoryContainerViewController::showQJChapterViewControllerForStoryWithSuid(const std::shared_ptr<F2NewsStory>& story) {
    // A chapter that cannot be had gives the story back to the ordinary viewer.
    std::weak_ptr<F2NewsStoryContainerViewController> weak = std::static_pointer_cast<F2NewsStoryContainerViewController>(shared_from_this());
    // The fallback may be called long after this method returns, so it holds the container weakly
    // and does nothing once that is gone.
    auto fallback = [weak](const std::string& storyId) {
        if (auto self = weak.lock()) self->qjChapterViewControllerDidFailToRetrieveChapters(storyId);
    };
    auto chapters = factory_->createQJChapterViewControllerForStoryWithSuid(story, fallback);
    if (!chapters) return false;
    displayChildViewController(chapters);
    return true;
}

void F2NewsStoryContainerViewController::showFormattedOrPlainStoryViewerForNewsStory(const std::shared_ptr<F2NewsStory>& story) {
    // Plain text is used only when there is no HTML body. If both are empty the HTML viewer is
    // still the one shown.
    if (story->body.empty() && !story->plainBody.empty()) {
        showPlainTextNewsStoryViewControllerForNewsStory(story);
    } else {
        showNewsStoryViewControllerForNewsStory(story);
    }
}

void F2NewsStoryContainerViewController::showNewsStoryViewControllerForNewsStory(const std::shared_ptr<F2NewsStory>& story) {
    displayChildViewController(factory_->createNewsStoryViewControllerForNewsStory(story));
}

void F2NewsStoryContainerViewController::showPlainTextNewsStoryViewControllerForNewsStory(const std::shared_ptr<F2NewsStory>& story) {
    displayChildViewController(factory_->createPlainTextNewsStoryViewControllerForNewsStory(story));
}

void F2NewsStoryContainerViewController::showExternalWebNewsStory(const std::shared_ptr<F2NewsStory>& story, const platform::Url& url) {
    auto screen = factory_->createExternalWebNewsStoryViewControllerForNewsStory(story, url);
    // The factory returns the base type and its method can be overridden, so the delegate is set
    // only if the screen really is the external web viewer.
    if (auto web = std::dynamic_pointer_cast<F2NewsExternalWebStoryViewController>(screen)) {
        web->setDelegate(std::static_pointer_cast<F2NewsStoryContainerViewController>(shared_from_this()));
    }
    displayChildViewController(screen);
}

void F2NewsStoryContainerViewController::externalWebStoryViewControllerDidFailToLoadStory(F2NewsExternalWebStoryViewController&,
                                                                                         const std::shared_ptr<F2NewsStory>&) {}

void F2NewsStoryContainerViewController::qjChapterViewControllerDidFailToRetrieveChapters(const std::string& storyId) {
    // newsStory_ is null until a load succeeds, and a report that comes before then is ignored.
    if (newsStory_ && storyId == newsStory_->suid) showFormattedOrPlainStoryViewerForNewsStory(newsStory_);
}

// Swaps the viewer in a fixed order: the old child stops being mirrored and is removed, then the
// new one is added, sized, put in the view and told of its parent, and mirrored last. A null child
// leaves the current viewer in place.
void F2NewsStoryContainerViewController::displayChildViewController(const std::shared_ptr<F2ViewController>& child) {
    if (!child) return;
    if (childViewController_) {
        stopObservingPropertiesOfViewController(childViewController_);
        F2ViewController::removeChildViewControllerFromParent(childViewController_);
    }
    childViewController_ = child;
    auto self = std::static_pointer_cast<F2ViewController>(shared_from_this());
    addChildViewController(child);
    child->view()->setFrame(view()->bounds());
    child->view()->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    view()->addSubview(child->view());
    child->didMoveToParentViewController(self);
    observePropertiesOfViewController(child);
}

void F2NewsStoryContainerViewController::observePropertiesOfViewController(const std::shared_ptr<F2ViewController>& child) {
    mirror_ = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(
        child, std::static_pointer_cast<F2ViewController>(shared_from_this()));
    // Options are set before start(), so that they hold from the beginning of the mirroring.
    mirror_->mirrorStackItem = true;
    mirror_->start();
}

// There is one mirror at a time, so the argument is not needed to find it.
void F2NewsStoryContainerViewController::stopObservingPropertiesOfViewController(const std::shared_ptr<F2ViewController>&) { mirror_.reset(); }

void F2NewsStoryContainerViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    // A story already on screen is kept. Otherwise the load is tried again, and refresh() itself
    // ignores the call if one is running.
    if (childViewController_ && newsStory_) return;
    refresh(false);
}

void F2NewsStoryContainerViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    updateForLayoutOrientation(interfaceOrientation());
}

void F2NewsStoryContainerViewController::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Uses the orientation being turned to, as the rotation has not happened yet.
    updateForLayoutOrientation(orientation);
}

void F2NewsStoryContainerViewController::updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) {
    // Pads keep their toolbar setting. On other devices landscape hides the toolbar and portrait
    // brings it back.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return;
    if (auto item = stackItem()) item->setHidesToolbar(platform::ui::isLandscape(orientation));
}
