/*
 * Connects the diagnostics provider to the logging front end and to the application's
 * notifications. Creation installs the provider first and subscribes second; from then on each
 * notification runs a handler that ends in a flush, until the destructor drops the observer
 * tokens.
 */
#include "src/diagnostics/logs/F2DiagnosticsManager.h"

#include "platform/app/Application.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/foundation/logging/KXLog.h"

// Defined in this file alone, so other code cannot construct a manager although the constructor is
// public, as make_shared needs it to be.
struct F2DiagnosticsManager::Passkey {};

std::shared_ptr<F2DiagnosticsManager> F2DiagnosticsManager::create() {
    return createWithProvider(DiagnosticsProvider::createDiagnosticsProvider());
}

std::shared_ptr<F2DiagnosticsManager> F2DiagnosticsManager::createWithProvider(
    std::shared_ptr<DiagnosticsProvider> provider) {
    auto manager = std::make_shared<F2DiagnosticsManager>(Passkey{}, std::move(provider));
    // Taken from the manager because the parameter has been moved from by now.
    KXLog::setDiagnosticsProvider(manager->provider_);
    // Cannot move into the constructor: weak_from_this() is empty until make_shared has finished.
    manager->notificationsSubscribe();
    return manager;
}

F2DiagnosticsManager::F2DiagnosticsManager(const Passkey&, std::shared_ptr<DiagnosticsProvider> provider)
    : provider_(std::move(provider)) {}

F2DiagnosticsManager::~F2DiagnosticsManager() { notificationsUnsubscribe(); }

void F2DiagnosticsManager::notificationsSubscribe() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // A weak pointer keeps the subscriptions from owning the manager; lock() then holds it alive
    // while a handler runs, or skips the call when it is gone.
    std::weak_ptr<F2DiagnosticsManager> weak = weak_from_this();
    auto bind = [weak](void (F2DiagnosticsManager::*handler)()) {
        return [weak, handler](const platform::Notification&) {
            if (auto self = weak.lock()) (self.get()->*handler)();
        };
    };
    becomeActive_ = center.addObserver(platform::Application::kDidBecomeActiveNotification,
                                       bind(&F2DiagnosticsManager::applicationDidBecomeActive));
    resignActive_ = center.addObserver(platform::Application::kWillResignActiveNotification,
                                       bind(&F2DiagnosticsManager::applicationWillResignActive));
    memoryWarning_ = center.addObserver(platform::Application::kDidReceiveMemoryWarningNotification,
                                        bind(&F2DiagnosticsManager::applicationDidReceiveMemoryWarning));
}

void F2DiagnosticsManager::notificationsUnsubscribe() {
    becomeActive_.reset();
    resignActive_.reset();
    memoryWarning_.reset();
}

void F2DiagnosticsManager::applicationDidBecomeActive() {
    if (!provider_) return;
    // Comes before the flush, which does nothing while the flag is off, so a switch just turned on
    // already counts here.
    provider_->updateEnabledState();
    provider_->flush();
}

void F2DiagnosticsManager::applicationWillResignActive() {
    if (provider_) provider_->flush();
}

void F2DiagnosticsManager::applicationDidReceiveMemoryWarning() {
    if (!provider_) return;
    // Logged before the flush so that the warning itself is part of what is flushed.
    provider_->logGeneral(LogLevelType::WARN, "Memory Warning Received");
    provider_->flush();
}
