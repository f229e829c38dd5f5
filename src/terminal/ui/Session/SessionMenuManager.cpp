/*
 * Puts a small display in the middle of the session view and keeps it there when the view turns.
 * The display starts hidden; other code shows it and writes its text through stateHUD(). Removing
 * it just hides it, so the same object serves the next zoom.
 */
#include "src/terminal/ui/Session/SessionMenuManager.h"

#include "platform/remotedesktop/ui/SessionStateHUD.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "src/terminal/ui/Session/SessionViewController.h"

namespace ui = platform::ui;

std::shared_ptr<SessionMenuManager> SessionMenuManager::create(const std::shared_ptr<SessionViewController>& session) {
    return std::make_shared<SessionMenuManager>(session);
}

SessionMenuManager::~SessionMenuManager() {
    if (m_stateHUD) m_stateHUD->removeFromSuperview();
}

void SessionMenuManager::createStateHUD() {
    auto session = m_session.lock();
    auto view = session ? session->viewIfLoaded() : nullptr;
    if (!view) return;
    const auto size = view->frame().size;
    // Half the view less half the display gives the origin: in a 768 x 1024 view 384 - 30 = 354
    // and 512 - 15 = 497.
    m_stateHUD = platform::remotedesktop::SessionStateHUD::create(
        ui::Rect(size.width / 2 - kHUDWidth / 2, size.height / 2 - kHUDHeight / 2, kHUDWidth, kHUDHeight));
    m_stateHUD->textLabel()->setFont(ui::Font::boldSystemFont(kHUDFontSize));
    m_stateHUD->setHidden(true);
    view->addSubview(m_stateHUD);
}

void SessionMenuManager::removeStateHUD() {
    if (m_stateHUD) m_stateHUD->setHidden(true);
}

void SessionMenuManager::centreStateHUD() {
    auto session = m_session.lock();
    auto view = session ? session->viewIfLoaded() : nullptr;
    if (!view || !m_stateHUD) return;
    const auto size = view->frame().size;
    m_stateHUD->setFrame(ui::Rect(size.width / 2 - kHUDWidth / 2, size.height / 2 - kHUDHeight / 2, kHUDWidth, kHUDHeight));
}

void SessionMenuManager::hideMenuUIForRotation() {
    if (auto session = m_session.lock()) session->updateVideoOut();
}

void SessionMenuManager::resetMenuUIPostRotation() {
    auto session = m_session.lock();
    if (!session) return;
    // The mirrored picture is refreshed on both sides of the move, and centreStateHUD does nothing
    // while no display was made.
    session->updateVideoOut();
    centreStateHUD();
    session->updateVideoOut();
}
