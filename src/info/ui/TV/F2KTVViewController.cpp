/*
 * Fetches a configuration over the web, takes a stream address from it and plays that stream
 * inside the screen. The first appearance and each refresh start retriveURLAndLoadMoviePlayer; the
 * answer passes through configurationDone to loadMoviePlayerWithURL or ends in showError. Two
 * members carry the state: m_configurationRequest is the one request whose answer counts, and
 * m_moviePlayer is set while a player is loaded. Leaving the screen cancels the request and
 * unloads the player, unless the video is in full screen.
 */
#include "src/info/ui/TV/F2KTVViewController.h"

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Url.h"
#include "platform/media/AudioSession.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/info/TV/F2KTVConfiguration.h"
#include "src/news/Model/Media/F2GenericWebRequest.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"

using namespace platform::ui;

namespace {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

std::shared_ptr<F2Segue> F2KTVViewController::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameKestrolanTV);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& s) {
        const auto& stack = s.appStack();
        // Without an app stack, or with one in another state, the launch does nothing.
        if (!stack || stack->state() != 0) return;
        stack->setViewController(initWithUserContext(s.userContext()), F2AppStackContextDetail, s.animated());
    });
    return segue;
}

std::shared_ptr<F2KTVViewController> F2KTVViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2KTVViewController>(userContext);
    if (const auto item = screen->stackItem()) item->setHidesMasterView(true);
    return screen;
}

F2KTVViewController::F2KTVViewController(const std::shared_ptr<F2UserContext>& userContext) : F2ViewController(userContext) {
    F2ViewController::setTitle(KXCustomLocalizedStringWithTable("Kestrolan TV"));
}

F2KTVViewController::~F2KTVViewController() {
    // A completion that still arrives finds its weak pointer empty; cancelling ends a transfer
    // whose result has no reader.
    if (m_configurationRequest) m_configurationRequest->cancel();
}

// The first source with a value wins: the media service settings, then the deployment file. If
// neither has one, the result is empty.
std::string F2KTVViewController::configurationBaseUrl() {
    const std::string configured = F2NewsMediaServiceSettings::tvConfigurationBaseUrl();
    if (!configured.empty()) return configured;
    const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
    const auto settings = path ? platform::PropertyList::tryReadFile(*path) : std::nullopt;
    const auto* value = settings ? settings->find(F2KTVConfiguration::kBaseUrlKey) : nullptr;
    return value ? value->stringValue() : std::string();
}

void F2KTVViewController::loadView() {
    loadFromLayout(kLayoutName);
}

void F2KTVViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The names must match the outlets of the layout. Later code tests each pointer, so a missing
    // spinner or label is skipped, while a missing content view makes loadMoviePlayerWithURL show
    // the error.
    m_contentView = outletAs<View>("contentView");
    m_spinner = outletAs<ActivityIndicatorView>("spinner");
    m_errorLabel = outletAs<Label>("errorLabel");
    if (m_spinner) m_spinner->setHidesWhenStopped(true);
    if (m_errorLabel) m_errorLabel->setAccessibilityIdentifier("TV Error");
}

void F2KTVViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Rotation callbacks report only changes, so the bars are set here for the orientation the
    // screen opens in.
    updateForLayoutOrientation(Screen::main().statusBarOrientation());
}

void F2KTVViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // Watching involves no touches, so the device would otherwise dim and lock. The setting is
    // application-wide, which is why viewWillDisappear takes it back.
    platform::Application::shared().setIdleTimerDisabled(true);
    // On return from full screen the player still exists, and playback continues instead of
    // loading again.
    if (!m_moviePlayer) retriveURLAndLoadMoviePlayer();
}

void F2KTVViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    if (m_configurationRequest) m_configurationRequest->cancel();
    m_configurationRequest.reset();
    // Full screen can also make this screen disappear. Unloading then would stop the video being
    // watched, so the player is kept for viewDidAppear to find.
    if (m_moviePlayer && !m_moviePlayer->isFullscreen()) unloadMoviePlayer();
    platform::Application::shared().setIdleTimerDisabled(false);
}

void F2KTVViewController::viewDidUnload() {
    F2ViewController::viewDidUnload();
    m_contentView.reset();
    m_spinner.reset();
    m_errorLabel.reset();
    // With the request dropped, configurationDone refuses a late answer that would need the
    // released views.
    if (m_configurationRequest) m_configurationRequest->cancel();
    m_configurationRequest.reset();
}

void F2KTVViewController::retriveURLAndLoadMoviePlayer() {
    // Undoes what an earlier showError left, so a refresh starts with the spinner and no message.
    if (m_errorLabel) m_errorLabel->setHidden(true);
    if (m_spinner) m_spinner->startAnimating();
    if (m_configurationRequest) m_configurationRequest->cancel();
    auto request = F2GenericWebRequest::create();
    request->setRequestURL(F2KTVConfiguration::configurationUrl(configurationBaseUrl(), isPad()));
    // Stored before start, because configurationDone accepts only the request held here.
    m_configurationRequest = request;
    std::weak_ptr<F2KTVViewController> weak = sharedAs<F2KTVViewController>();
    // The request holds its completion block, so a strong pointer in the block would make the
    // request keep itself alive. The member keeps it until the answer is handled.
    std::weak_ptr<F2GenericWebRequest> weakRequest = request;
    request->setCompletionBlock([weak, weakRequest] {
        // Views and members are touched on the main queue only. Both pointers are locked there,
        // after the hop, so a screen destroyed in between is noticed.
        platform::dispatch::Queue::main()->async([weak, weakRequest] {
            const auto self = weak.lock();
            const auto finished = weakRequest.lock();
            if (self && finished) self->configurationDone(finished);
        });
    });
    request->start();
}

void F2KTVViewController::configurationDone(const std::shared_ptr<F2GenericWebRequest>& request) {
    // A request the screen cancelled or replaced shows nothing.
    if (request->isCancelled() || request != m_configurationRequest) return;
    // Cleared ahead of the outcome checks, so each path below leaves no request pending. The
    // caller's own pointer keeps the request alive for the rest of the method.
    m_configurationRequest.reset();
    // A failure of the network shows the error too, rather than a spinner that never stops.
    if (request->error()) return showError();
    const auto body = request->receivedBody();
    // The body is passed with its length, so it needs no terminating zero. A missing body and one
    // without an address both lead to the error.
    const auto address = body ? F2KTVConfiguration::streamAddress(reinterpret_cast<const char*>(body->data()), body->size()) : std::nullopt;
    if (!address) return showError();
    loadMoviePlayerWithURL(*address);
}

void F2KTVViewController::showError() {
    if (m_spinner) m_spinner->stopAnimating();
    if (m_errorLabel) m_errorLabel->setHidden(false);
}

void F2KTVViewController::loadMoviePlayerWithURL(const std::string& address) {
    const auto url = platform::Url::parse(address);
    if (!url || !m_contentView) return showError();
    m_moviePlayer = platform::media::MoviePlayerController::createWithContentUrl(*url, F2NewsMediaServiceSettings::mediaCaFile());
    std::weak_ptr<F2KTVViewController> weak = sharedAs<F2KTVViewController>();
    // Naming the player as the sender limits the observer to this player's notifications. The
    // registration stays in the member until unloadMoviePlayer resets it.
    m_loadStateObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::media::MoviePlayerController::kLoadStateDidChangeNotification,
        [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->moviePlayerLoadStateChanged();
        },
        m_moviePlayer);
    // The end of playback changes nothing on the screen.
    m_finishedObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::media::MoviePlayerController::kPlaybackDidFinishNotification, [](const platform::Notification&) {}, m_moviePlayer);
    m_playerView = m_moviePlayer->view();
    m_playerView->setFrame(m_contentView->bounds());
    m_playerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_playerView->setAccessibilityIdentifier("TV Player");
    m_contentView->addSubview(m_playerView);
    // On iOS this category keeps the sound on when the ring switch is set to silent; it is set
    // before playback begins.
    platform::media::AudioSession::shared().setCategory(platform::media::AudioSession::kCategoryPlayback);
    m_moviePlayer->play();
}

void F2KTVViewController::moviePlayerLoadStateChanged() {
    // The load state is a set of flags, so the test is for one bit and other bits may be set
    // beside it. Until then the spinner has covered both the configuration request and the
    // buffering.
    if (m_moviePlayer && (m_moviePlayer->loadState() & platform::media::MoviePlayerController::kLoadStatePlayable) && m_spinner)
        m_spinner->stopAnimating();
}

// Does nothing without a player, so refresh can call it at any time. Playback stops before the
// view is detached, and clearing m_moviePlayer lets the next viewDidAppear load afresh.
void F2KTVViewController::unloadMoviePlayer() {
    if (!m_moviePlayer) return;
    m_moviePlayer->pause();
    m_moviePlayer->stop();
    if (m_playerView) m_playerView->removeFromSuperview();
    m_loadStateObserver.reset();
    m_finishedObserver.reset();
    m_playerView.reset();
    m_moviePlayer.reset();
}

// Landscape hides both bars to give the video the height; portrait brings them back.
void F2KTVViewController::updateForLayoutOrientation(InterfaceOrientation orientation) {
    const auto item = stackItem();
    if (!item) return;
    const bool landscape = isLandscape(orientation);
    item->setHidesNavigationBar(landscape);
    item->setHidesToolbar(landscape);
}

void F2KTVViewController::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Takes the orientation being turned to, since the status bar still reports the old one at
    // this point.
    updateForLayoutOrientation(orientation);
}

void F2KTVViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    // Loading only overwrites the members, so without this the old player's view would stay in the
    // content view beneath the new one.
    unloadMoviePlayer();
    retriveURLAndLoadMoviePlayer();
}

platform::InterfaceOrientationMask F2KTVViewController::supportedInterfaceOrientations() const {
    return isPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown;
}
