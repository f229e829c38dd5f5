#pragma once

#include <memory>

namespace platform::remotedesktop {
class SessionStateHUD;
}
class SessionViewController;

// The session screen's small overlays that are not bars: on the tablet the state display in the
// middle of the session view (the zoom level while a pinch lasts), kept centred through
// rotations, which also refresh the external display's picture. Main thread.
class SessionMenuManager {
public:
    static constexpr double kHUDWidth = 60;
    static constexpr double kHUDHeight = 30;
    static constexpr double kHUDFontSize = 18;

    static std::shared_ptr<SessionMenuManager> create(const std::shared_ptr<SessionViewController>& session);
    explicit SessionMenuManager(const std::shared_ptr<SessionViewController>& session) : m_session(session) {}
    ~SessionMenuManager();

    void createStateHUD();
    const std::shared_ptr<platform::remotedesktop::SessionStateHUD>& stateHUD() const { return m_stateHUD; }
    void removeStateHUD();
    void hideMenuUIForRotation();
    void resetMenuUIPostRotation();
    // Without effect on the tablet.
    void hideMenu(bool) {}
    bool isMenuPresentingModal() const { return false; }
    void fadeIniPhoneMenuButton() {}
    void fadeOutiPhoneMenuButton() {}
    void toggleScrollDelegate(bool) {}

private:
    void centreStateHUD();

    std::weak_ptr<SessionViewController> m_session;
    std::shared_ptr<platform::remotedesktop::SessionStateHUD> m_stateHUD;
};
