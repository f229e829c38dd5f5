/*
 * Turns class names into app objects for one user and keeps them in two containers that
 * registerApp fills together: a vector for order and a map for lookup. A class can decline before
 * its app is made, and the app itself can decline before it is stored. The user context is held
 * weakly, so the registry does not keep it alive.
 */
#include "src/shell/F2App/F2AppRegistry.h"

#include <utility>

#include "platform/foundation/ThreadChecker.h"

#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2AppRegistry> F2AppRegistry::create(const std::shared_ptr<F2UserContext>& userContext,
                                                     std::shared_ptr<F2AppClassRegistry> classes) {
    return std::make_shared<F2AppRegistry>(userContext, std::move(classes));
}

F2AppRegistry::F2AppRegistry(std::weak_ptr<F2UserContext> userContext, std::shared_ptr<F2AppClassRegistry> classes)
    : m_userContext(std::move(userContext)), classes_(std::move(classes)) {
    m_apps.reserve(16);
}

void F2AppRegistry::registerAppWithClassName(const std::string& className) {
    const auto context = m_userContext.lock();
    const auto* appClass = classes_ ? classes_->appClass(className) : nullptr;
    if (!context || !appClass) return;
    if (appClass->shouldRegister && !appClass->shouldRegister(*context)) return;
    registerApp(appClass->create(*context));
}

void F2AppRegistry::registerApp(const std::shared_ptr<F2App>& app) {
    platform::assertMainThread("F2AppRegistry::registerApp");
    if (!app) return;
    const auto name = app->name();
    // The name is checked before the app is asked, so a second app of the same name is dropped
    // without its own check running.
    if (m_nameLookup.count(name)) return;
    const auto context = m_userContext.lock();
    // With the user context gone, the app is not asked and is stored all the same.
    if (context && !app->shouldRegisterWithUserContext(*context)) return;
    m_nameLookup.emplace(name, app);
    m_apps.push_back(app);
}

std::shared_ptr<F2App> F2AppRegistry::appWithName(const std::string& name) const {
    const auto found = m_nameLookup.find(name);
    return found == m_nameLookup.end() ? nullptr : found->second;
}

void F2AppRegistry::setup() {
    platform::assertMainThread("F2AppRegistry::setup");
    sendSelectorToApps([](F2App& app) { app.setup(); });
}

void F2AppRegistry::stop() {
    // The copy keeps the loop valid if a tearDown changes m_apps; nothing is unregistered here.
    const auto apps = m_apps;
    for (auto it = apps.rbegin(); it != apps.rend(); ++it) (*it)->tearDown();
}

void F2AppRegistry::sendSelectorToApps(const std::function<void(F2App&)>& message) const {
    const auto apps = m_apps;
    for (const auto& app : apps) message(*app);
}
