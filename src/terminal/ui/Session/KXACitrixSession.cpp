#include "src/terminal/ui/Session/KXACitrixSession.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "src/terminal/ui/Session/KXACitrixSessionDelegate.h"
#include "src/terminal/ui/Session/SessionViewController.h"

std::shared_ptr<KXACitrixSession> KXACitrixSession::create(const std::string& icaFile, bool warnBeforeDismissingToHome) {
    auto session = std::make_shared<KXACitrixSession>(icaFile, warnBeforeDismissingToHome);
    // The kit makes the session's screen for the file, for the session object it holds.
    auto& kit = CitrixGetApplicationDelegate();
    kit.setKxaSession(session);
    kit.setLaunchInProgress(true);
    session->m_viewController = kit.createSessionWithICAFile(icaFile, CitrixApplicationDelegate::kAppID);
    session->m_viewController->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FullScreen);
    // Whoever finds that the session cannot start (the screen's file checks, the engine) says so
    // with this notification; its text, if any, is what the delegate shows.
    std::weak_ptr<KXACitrixSession> weak = session;
    session->m_failedToConnectObserver = platform::NotificationCenter::defaultCenter().addObserver(
        SessionViewController::kSessionFailedToConnectNotification, [weak](const platform::Notification& notification) {
            const auto self = weak.lock();
            if (!self) return;
            const auto text = std::static_pointer_cast<const std::string>(notification.object);
            self->connectionFailed(text ? std::optional<std::string>(*text) : std::nullopt);
        });
    return session;
}

KXACitrixSession::KXACitrixSession(std::string icaFile, bool warnBeforeDismissingToHome)
    : m_icaFile(std::move(icaFile)), m_warnBeforeDismissingToHome(warnBeforeDismissingToHome) {}

KXACitrixSession::~KXACitrixSession() { CitrixGetApplicationDelegate().forgetSession(this); }

void KXACitrixSession::finish(const std::optional<std::string>& errorMessage) {
    if (m_ended) return;
    m_ended = true;
    // The delegate may drop the last reference to this session.
    auto keep = shared_from_this();
    if (auto delegate = m_delegate.lock()) delegate->sessionDidEnd(*this, errorMessage);
}

void KXACitrixSession::exitSession(const std::optional<std::string>& errorMessage) { finish(errorMessage); }

void KXACitrixSession::connectionFailed(const std::optional<std::string>& message) {
    if (m_ended) return;
    KXLOG_ERROR(KXConsoleCategory::CITRIX, "the terminal session could not connect");
    CitrixGetApplicationDelegate().setLaunchInProgress(false);
    finish(message && !message->empty() ? *message : KXCustomLocalizedStringWithTable("Connection Error", {}, "Connection Error"));
}
