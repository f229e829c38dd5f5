#pragma once

#include <string>
#include <vector>

class F2AppRegistry;
class F2UserContext;

// The built-in feature apps a user gets, registered by class name in one fixed order after the
// chat app, and then one web app for every web package shipped in the bundle's "packages" folder.
// Which built-in apps exist is each class's own registration test; `shouldRegisterBuiltInApp`
// holds the device and firm rules of the list so that those classes share one statement of them.
class F2DefaultApps {
public:
    // The class names, in registration order.
    static const std::vector<std::string>& builtInAppClassNames();

    static void registerDefaultApps(F2UserContext& userContext, F2AppRegistry& registry);

    // The rule of the list for a built-in class: pad-only, phone-only, firm 9001 only, never, or
    // always (also for classes not in the list). The alerts app's preference rule is its own.
    static bool shouldRegisterBuiltInApp(const std::string& className, F2UserContext& userContext);

    // The web packages of a "packages" folder that qualify, in listing order: not "pros" or
    // "test", and holding "meta/manifest.json" as a file.
    static std::vector<std::string> webPackageNames(const std::string& packagesFolder);
};
