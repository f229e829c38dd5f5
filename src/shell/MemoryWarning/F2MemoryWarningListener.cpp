#include "src/shell/MemoryWarning/F2MemoryWarningListener.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui = platform::ui;

std::shared_ptr<F2MemoryWarningListener> F2MemoryWarningListener::createAndStartListening() {
    auto listener = std::make_shared<F2MemoryWarningListener>();
    listener->startListening();
    return listener;
}

F2MemoryWarningListener::F2MemoryWarningListener() = default;

F2MemoryWarningListener::~F2MemoryWarningListener() {
    if (m_spawnTimer) m_spawnTimer->invalidate();
}

void F2MemoryWarningListener::startListening() {
    std::weak_ptr<F2MemoryWarningListener> weakSelf = weak_from_this();
    m_observer = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidReceiveMemoryWarningNotification, [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock()) self->applicationDidReceiveMemoryWarning(notification);
        });
}

void F2MemoryWarningListener::applicationDidReceiveMemoryWarning(const platform::Notification&) {
    auto band = ui::Window::create(ui::Screen::main().statusBarFrame());
    band->setWindowLevel(ui::Window::kLevelStatusBar);
    band->setBackgroundColor(ui::Color{1, 0, 0, 1});
    band->setAlpha(0);
    band->setHidden(false);
    m_bands.push_back(band);
    fadeWindowOn(band);
}

void F2MemoryWarningListener::fadeWindowOn(const std::shared_ptr<ui::Window>& window) {
    std::weak_ptr<F2MemoryWarningListener> weakSelf = weak_from_this();
    ui::View::animate(
        kFadeDuration, 0, ui::ViewAnimationOptions::CurveEaseIn, [window] { window->setAlpha(kBandAlpha); },
        // The band fades out even when the listener has gone meanwhile: it must not stay up.
        [weakSelf, window](bool) { fadeWindowOff(weakSelf, window); });
}

void F2MemoryWarningListener::fadeWindowOff(const std::weak_ptr<F2MemoryWarningListener>& weakSelf,
                                            const std::shared_ptr<ui::Window>& window) {
    ui::View::animate(
        kFadeDuration, 0, ui::ViewAnimationOptions::CurveEaseOut, [window] { window->setAlpha(0); },
        [weakSelf, window](bool) {
            window->setHidden(true);
            if (auto self = weakSelf.lock()) std::erase(self->m_bands, window);
        });
}

std::size_t F2MemoryWarningListener::bandsShown() const {
    return m_bands.size();
}

void F2MemoryWarningListener::spawningWarningsWithInterval(double interval) {
    m_spawnInterval = interval;
    if (m_spawnTimer) m_spawnTimer->invalidate();
    // Each scheduled warning keeps the listener alive: generation goes on for the process.
    auto self = shared_from_this();
    m_spawnTimer = platform::RunLoop::current().scheduleTimer(interval, false, [self](platform::Timer&) { self->spawnMemoryWarning(); });
}

void F2MemoryWarningListener::spawnMemoryWarning() {
    if (m_spawnTimer) m_spawnTimer->invalidate();
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidReceiveMemoryWarningNotification,
                                                       platform::Application::shared().weak_from_this().lock());
    auto self = shared_from_this();
    m_spawnTimer = platform::RunLoop::current().scheduleTimer(m_spawnInterval, false, [self](platform::Timer&) { self->spawnMemoryWarning(); });
}
