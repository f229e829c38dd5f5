/*
 * Keeps the icons and messages of a status bar display in step with three sources: ZQ, mail
 * messages and the transport connection. Changes arrive through observeValueForKeyPath, which
 * sorts them by key and source and then redraws an icon, shows a message or both. The setup
 * methods draw an icon from a source's present state and serve both the start and later changes.
 * The bar is held weakly, so each method looks it up and skips the drawing once it is gone.
 */
#include "src/uihelpers/StatusBar/F2StatusBarController.h"

#include "platform/app/SystemSounds.h"
#include "platform/ui/Color.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/uihelpers/StatusBar/F2StatusBarDisplay.h"
#include "src/uihelpers/StatusBar/F2ZQStatusSource.h"
#include "src/uihelpers/StatusBar/MSGStatusSource.h"

namespace {
// The switches below match these numbers against what signInStatus reports; a value outside the
// list leaves the icon unchanged and shows no message.
enum ZQSignIn { SignedOut = 0, SigningOut = 1, SigningIn = 2, SignedIn = 3 };
enum ZQIcon { ZQIconOn = 0, ZQIconOut = 1, ZQIconNew = 2, ZQIconRead = 3 };
enum MessageIcon { MessageIconOff = 0, MessageIconOn = 2, MessageIconRead = 3 };
enum ConnectionIcon { ConnectionOnline = 0, ConnectionConnecting = 1, ConnectionOffline = 2 };

platform::ui::Color red() { return platform::ui::Color::rgb(1, 0, 0); }
}  // namespace

std::shared_ptr<F2StatusBarController> F2StatusBarController::create(
    const std::weak_ptr<F2StatusBarDisplay>& statusBar, std::shared_ptr<F2ZQStatusSource> zqStatus,
    std::shared_ptr<MSGStatusSource> msgStatus, std::shared_ptr<F2TransportConnectionStatus> transportStatus) {
    std::shared_ptr<F2StatusBarController> controller(new F2StatusBarController());
    controller->m_statusBar = statusBar;
    controller->m_zqStatus = std::move(zqStatus);
    controller->m_useBadgeCountForMsg = true;
    controller->m_msgStatus = std::move(msgStatus);
    controller->m_transportStatus = std::move(transportStatus);
    // Has to run after the shared pointer exists, because addObservers calls shared_from_this; the
    // constructor could not do it.
    controller->addObservers();
    // The three icons are drawn directly once, so that the bar is right without waiting for a
    // first change. The connection icon is set without animation here and with it on later
    // changes.
    controller->setupZQStatusIndicator();
    controller->setupMessageStatusIndicator();
    controller->setupConnectionStatusIndicatorAnimated(false);
    return controller;
}

F2StatusBarController::~F2StatusBarController() { removeObservers(); }

void F2StatusBarController::setMsgStatus(std::shared_ptr<MSGStatusSource> msgStatus) {
    if (msgStatus == m_msgStatus) return;
    m_msgStatus = std::move(msgStatus);
    // Renews the observers of all three sources, not just this one. With a null source the mail
    // keys are left out and the message icon keeps its last look.
    addObservers();
    setupMessageStatusIndicator();
}

void F2StatusBarController::addObservers() {
    // Makes the method repeatable: without this, the call from setMsgStatus would register the ZQ
    // and connection observers a second time and each of their changes would be handled twice.
    removeObservers();
    std::weak_ptr<F2StatusBarController> weakSelf =
        std::static_pointer_cast<F2StatusBarController>(shared_from_this());
    auto observe = [&](platform::KeyValueObservable& observable, const void* object, const char* key) {
        // The callback holds the controller weakly because the controller owns the observations.
        // The object pointer is only compared for identity later, never followed.
        m_observations.push_back(observable.observe(key, [weakSelf, object, key](const platform::KeyValueChange& change) {
            if (auto self = weakSelf.lock()) self->observeValueForKeyPath(key, object, change);
        }));
    };
    if (m_msgStatus) {
        for (const char* key : {"newMessagesInInbox", "unreadCount", "badgeCount"})
            observe(m_msgStatus->keyValueObservable(), m_msgStatus.get(), key);
    }
    if (m_zqStatus) {
        for (const char* key : {"signInStatus", "activityStatus", "unreadCount"})
            observe(m_zqStatus->keyValueObservable(), m_zqStatus.get(), key);
        m_zqStatus->addObserver(weakSelf);
        // Remembers the registration so that removeObservers withdraws it once and not when it was
        // never made.
        m_observingZQ = true;
    }
    if (m_transportStatus) {
        const void* object = m_transportStatus.get();
        for (const char* key : {F2TransportConnectionStatus::kConnectionStatusKey,
                                F2TransportConnectionStatus::kConnectionStatusTextKey,
                                F2TransportConnectionStatus::kConnectionPoorQualityKey}) {
            // These callbacks carry no old or new value, so an empty change is passed on. The
            // connection branches of observeValueForKeyPath must therefore read the source and not
            // the change.
            m_connectionTokens.push_back(m_transportStatus->addObserverForKeyPath(key, [weakSelf, object, key] {
                if (auto self = weakSelf.lock()) self->observeValueForKeyPath(key, object, {});
            }));
        }
    }
}

void F2StatusBarController::removeObservers() {
    m_observations.clear();
    m_connectionTokens.clear();
    if (m_observingZQ && m_zqStatus) m_zqStatus->removeObserver(this);
    m_observingZQ = false;
}

int F2StatusBarController::zqIconWhenSignedIn() const {
    if (!m_zqStatus) return ZQIconOut;
    const int activity = m_zqStatus->activityStatus();
    // Activity counts only while the master view is hidden, and then it wins over the unread
    // count. Activity 1 gives ZQIconNew, which is 2; any other non-zero activity is used as the
    // icon number itself, so 3 gives ZQIconRead. With the view visible, 4 unread give ZQIconOn and
    // none give ZQIconRead.
    if (!m_zqStatus->masterViewIsVisible() && activity != 0) return activity == 1 ? ZQIconNew : activity;
    return m_zqStatus->unreadCount() == 0 ? ZQIconRead : ZQIconOn;
}

void F2StatusBarController::setupZQStatusIndicator() {
    auto bar = m_statusBar.lock();
    if (!bar || !m_zqStatus) return;
    switch (m_zqStatus->signInStatus()) {
        // Signing out still shows the signed-in icon; it changes to ZQIconOut only once the
        // sign-out is complete.
        case SigningOut:
        case SignedIn:
            bar->setZQIcon(zqIconWhenSignedIn());
            break;
        case SignedOut:
        case SigningIn:
            bar->setZQIcon(ZQIconOut);
            break;
        default:
            break;
    }
}

void F2StatusBarController::setupMessageStatusIndicator() {
    auto bar = m_statusBar.lock();
    if (!bar || !m_msgStatus) return;
    // create turns the badge count on as the measure of news. News comes first: badge 2 with 5
    // unread gives MessageIconOn, badge 0 with 5 unread gives MessageIconOff, and both at 0 give
    // MessageIconRead.
    const bool news = m_useBadgeCountForMsg ? m_msgStatus->badgeCount() != 0 : m_msgStatus->newMessagesInInbox();
    if (news) {
        bar->setMessageIcon(MessageIconOn);
    } else if (m_msgStatus->unreadCount() != 0) {
        bar->setMessageIcon(MessageIconOff);
    } else {
        bar->setMessageIcon(MessageIconRead);
    }
}

void F2StatusBarController::setupConnectionStatusIndicatorAnimated(bool animated) {
    auto bar = m_statusBar.lock();
    if (!bar || !m_transportStatus) return;
    switch (m_transportStatus->connectionStatus()) {
        case F2TransportConnectionStatus::Connected:
            bar->setConnectionIcon(ConnectionOnline, animated);
            break;
        case F2TransportConnectionStatus::Connecting:
            bar->setConnectionIcon(ConnectionConnecting, animated);
            break;
        case F2TransportConnectionStatus::Disconnected:
            bar->setConnectionIcon(ConnectionOffline, animated);
            break;
        default:
            // A quiet reconnection keeps whatever the icon showed.
            break;
    }
}

void F2StatusBarController::zqSignedIn() {
    if (auto bar = m_statusBar.lock()) {
        bar->setZQIcon(zqIconWhenSignedIn());
        bar->showMessage("Signed in to ZQ", platform::ui::Color::whiteColor(), kChatMessageDuration);
    }
    // Stands outside the check for the bar, so the device vibrates even when there is no bar to
    // show the message.
    platform::SystemSounds::play(platform::SystemSounds::kVibrate);
}

void F2StatusBarController::zqSigningIn() {
    if (auto bar = m_statusBar.lock()) {
        bar->setZQIcon(ZQIconOut);
        bar->showActivityMessage("Signing in to ZQ...", kActivityMessageDuration);
    }
}

void F2StatusBarController::zqSigningOut() {
    if (auto bar = m_statusBar.lock()) {
        bar->setZQIcon(zqIconWhenSignedIn());
        bar->showActivityMessage("Signing out of ZQ...", kActivityMessageDuration);
    }
}

void F2StatusBarController::zqSignedOut() {
    if (auto bar = m_statusBar.lock()) {
        bar->setZQIcon(ZQIconOut);
        bar->showMessage("Signed out of ZQ", platform::ui::Color::whiteColor(), kChatMessageDuration);
    }
}

void F2StatusBarController::zqWasMarkedStale() {
    if (auto bar = m_statusBar.lock()) {
        // Only a message is shown; the icon stays as it is.
        bar->showMessage("ZQ timed out - updates may have been missed", red(), kChatMessageDuration);
    }
}

void F2StatusBarController::observeValueForKeyPath(const std::string& keyPath, const void* object,
                                                   const platform::KeyValueChange& change) {
    // The key alone is not enough, because ZQ and mail are both observed under "unreadCount"; the
    // object pointer tells them apart.
    const bool fromChat = m_zqStatus && object == m_zqStatus.get();
    const bool fromMail = m_msgStatus && object == m_msgStatus.get();
    if (keyPath == "signInStatus") {
        // A notification that leaves the value the same must not announce the state again. The
        // change is used for this test only; what gets announced is the status the source has now.
        if (change.newValue.intValue() == change.oldValue.intValue() || !m_zqStatus) return;
        switch (m_zqStatus->signInStatus()) {
            case SignedOut: zqSignedOut(); break;
            case SigningOut: zqSigningOut(); break;
            case SigningIn: zqSigningIn(); break;
            case SignedIn: zqSignedIn(); break;
            default: break;
        }
        return;
    }
    if (fromChat && (keyPath == "activityStatus" || keyPath == "unreadCount")) {
        // Activity and unread changes outside the signed-in state are ignored, or they would
        // replace ZQIconOut with a signed-in icon.
        if (m_zqStatus->signInStatus() == SignedIn) {
            if (auto bar = m_statusBar.lock()) bar->setZQIcon(zqIconWhenSignedIn());
        }
        return;
    }
    if (fromMail && (keyPath == "newMessagesInInbox" || keyPath == "unreadCount" || keyPath == "badgeCount")) {
        setupMessageStatusIndicator();
        return;
    }
    if (keyPath == F2TransportConnectionStatus::kConnectionStatusKey) {
        setupConnectionStatusIndicatorAnimated(true);
        return;
    }
    if (keyPath == F2TransportConnectionStatus::kConnectionStatusTextKey) {
        auto bar = m_statusBar.lock();
        if (!bar || !m_transportStatus) return;
        if (auto text = m_transportStatus->connectionStatusText()) {
            bar->showMessage(*text, platform::ui::Color::whiteColor(), kConnectionMessageDuration);
        } else {
            // The absence of a text is a signal too: it takes down the message the bar is showing.
            bar->removeMessage(true);
        }
        return;
    }
    if (keyPath == F2TransportConnectionStatus::kConnectionPoorQualityKey) {
        auto bar = m_statusBar.lock();
        // Only poor quality is announced; when the quality recovers, nothing is shown or removed
        // here.
        if (bar && m_transportStatus && m_transportStatus->connectionPoorQuality()) {
            bar->showMessage("Poor Connection Quality", red(), kConnectionMessageDuration);
        }
        return;
    }
}
