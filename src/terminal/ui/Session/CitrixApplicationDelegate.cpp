/*
 * Keeps weak references to the session object and its screen and makes new screens for that
 * session. The session has to be set before createSessionWithICAFile runs, because the screen is
 * built around whatever session is alive then. A session going away clears both references through
 * forgetSession.
 */
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"

#include "platform/app/Device.h"
#include "platform/foundation/ThreadChecker.h"
#include "src/terminal/ui/Session/EngineBinding.h"
#include "platform/remotedesktop/AppLauncher.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/SessionViewController.h"

CitrixApplicationDelegate& CitrixApplicationDelegate::sharedInstance() {
    static CitrixApplicationDelegate delegate;
    return delegate;
}

CitrixApplicationDelegate& CitrixGetApplicationDelegate() { return CitrixApplicationDelegate::sharedInstance(); }

bool CitrixApplicationDelegate::isDeviceiPad() const { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::shared_ptr<SessionViewController> CitrixApplicationDelegate::createSessionWithICAFile(const std::string& icaFile,
                                                                                         const std::string& appID) {
    platform::assertMainThread("CitrixApplicationDelegate::createSessionWithICAFile");
    // The screen reads the file from its session object when the engine starts.
    auto session = m_kxaSession.lock();
    // With no live session the screen is created around a null one and the dismiss warning is off.
    auto controller = SessionViewController::create(session, session && session->warnBeforeDismissingToHome());
    controller->setAppUUID(appID);
    controller->setAppName(platform::remotedesktop::AppLauncher::shared().launchedAppNameFor(icaFile));
    // A weak reference: the caller has to keep the returned screen alive.
    m_sessionViewController = controller;
    // The engine's error texts are kept from the first session screen on.
    setEngineMessagesEnabled(true);
    return controller;
}

bool CitrixApplicationDelegate::currentAppCanShareSession() const {
    const auto controller = m_sessionViewController.lock();
    return controller && controller->currentAppCanShareSession();
}

bool CitrixApplicationDelegate::shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const {
    // Unknown is refused on the tablet too.
    if (orientation == platform::ui::InterfaceOrientation::Unknown) return false;
    return isDeviceiPad() || orientation != platform::ui::InterfaceOrientation::PortraitUpsideDown;
}

void CitrixApplicationDelegate::forgetSession(const KXACitrixSession* session) {
    const auto held = m_kxaSession.lock();
    // An expired reference counts as a match, so a session already in destruction still clears its
    // screen. A different live session is left in place with its screen.
    if (held && held.get() != session) return;
    m_kxaSession.reset();
    m_sessionViewController.reset();
}
