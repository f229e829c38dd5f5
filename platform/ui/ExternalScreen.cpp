/*
 * Keeps the one external display in a process-wide slot and swaps it as displays are plugged in
 * and out. The slot changes before the notification is posted, so an observer that asks for the
 * connected display sees the new state. Code may still hold a display after it is unplugged; that
 * object then reports itself disconnected and ignores new windows.
 */
#include "platform/ui/ExternalScreen.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

std::shared_ptr<ExternalScreen>& connectedScreen() {
    static std::shared_ptr<ExternalScreen> screen;
    return screen;
}

}  // namespace

ExternalScreen::ExternalScreen(std::vector<ScreenMode> modes) {
    std::erase_if(modes, [](const ScreenMode& mode) { return !(mode.size.width > 0 && mode.size.height > 0); });
    if (modes.empty()) modes.push_back({{1024, 768}});
    modes_ = std::move(modes);
    // The fallback above guarantees at least one mode, so front() is valid.
    current_ = modes_.front();
}

std::shared_ptr<ExternalScreen> ExternalScreen::connected() {
    platform::assertMainThread("ExternalScreen::connected");
    return connectedScreen();
}

std::size_t ExternalScreen::screenCount() { return connected() ? 2 : 1; }

std::shared_ptr<ExternalScreen> ExternalScreen::connect(std::vector<ScreenMode> modes) {
    platform::assertMainThread("ExternalScreen::connect");
    disconnect();
    connectedScreen() = std::make_shared<ExternalScreen>(std::move(modes));
    // Held locally before posting: if an observer disconnects the display, the caller still gets
    // the one made here.
    auto screen = connectedScreen();
    NotificationCenter::defaultCenter().post(kDidConnectNotification);
    return screen;
}

void ExternalScreen::disconnect() {
    platform::assertMainThread("ExternalScreen::disconnect");
    auto screen = std::move(connectedScreen());
    connectedScreen().reset();
    if (!screen) return;
    screen->connected_ = false;
    screen->window_.reset();
    NotificationCenter::defaultCenter().post(kDidDisconnectNotification);
}

bool ExternalScreen::setCurrentMode(const ScreenMode& mode) {
    if (std::find(modes_.begin(), modes_.end(), mode) == modes_.end()) return false;
    current_ = mode;
    return true;
}

void ExternalScreen::setWindow(std::shared_ptr<Window> window) {
    if (!connected_) return;
    window_ = std::move(window);
}

}  // namespace platform::ui
