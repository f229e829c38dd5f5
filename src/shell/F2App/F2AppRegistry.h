#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class F2App;
class F2AppClassRegistry;
class F2UserContext;

// The feature apps of one signed-in user, in registration order and by name (each name once: the
// first app of a name wins). Owned by the user context. Main thread only.
class F2AppRegistry {
public:
    static std::shared_ptr<F2AppRegistry> create(const std::shared_ptr<F2UserContext>& userContext,
                                                 std::shared_ptr<F2AppClassRegistry> classes);

    // Makes and registers the app of a class: nothing for an unknown class, a class that declines
    // this user, or a name already registered.
    void registerAppWithClassName(const std::string& className);
    // Registers an app made elsewhere, unless its name is taken or it declines this user.
    void registerApp(const std::shared_ptr<F2App>& app);
    std::shared_ptr<F2App> appWithName(const std::string& name) const;
    const std::vector<std::shared_ptr<F2App>>& apps() const { return m_apps; }

    // Every app's `setup`, in registration order.
    void setup();
    // Every app's `tearDown`, in reverse order (the apps go with the registry; this lets them
    // end their work first).
    void stop();
    // Calls `message` on every app in registration order, over a snapshot of the list.
    void sendSelectorToApps(const std::function<void(F2App&)>& message) const;

    F2AppRegistry(std::weak_ptr<F2UserContext> userContext, std::shared_ptr<F2AppClassRegistry> classes);

private:
    std::vector<std::shared_ptr<F2App>> m_apps;
    std::map<std::string, std::shared_ptr<F2App>> m_nameLookup;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2AppClassRegistry> classes_;
};
