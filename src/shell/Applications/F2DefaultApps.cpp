/*
 * Registers a user's default apps in two passes: first every class name in one constant table,
 * then web apps found by scanning a folder of packages. The table's rules are not applied while
 * registering; shouldRegisterBuiltInApp answers them separately for a given class name. Web apps
 * pass through three filters: the package's folder contents, the hook that makes the app, and the
 * internal-user check.
 */
#include "src/shell/Applications/F2DefaultApps.h"

#include <filesystem>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"

namespace {

enum class Rule { Always, Pad, Phone, Firm9001, Never };

struct BuiltInApp {
    const char* className;
    Rule rule;
};

// Row order is registration order, so moving a row changes when its app is registered. Names are
// compared exactly with those passed to shouldRegisterBuiltInApp; a misspelt row would make the
// real class fall through to true.
constexpr BuiltInApp kBuiltInApps[] = {
    {"F2SettingsApp", Rule::Always},   {"F2InfoApp", Rule::Always},      {"F2LauncherApp", Rule::Always},
    {"F2EducationApp", Rule::Always},  {"F2ACApp", Rule::Always},        {"F2News2App", Rule::Always},
    {"F2EVTSApp", Rule::Always},       {"F2CFApp", Rule::Always},        {"F2SecurityApp", Rule::Always},
    {"F2MarketsApp", Rule::Always},    {"F2MonitorsApp", Rule::Always},  {"F2MessageApp", Rule::Always},
    {"F2PeopleApp", Rule::Always},     {"F2FileApp", Rule::Always},      {"F2CitrixApp", Rule::Pad},
    {"F2KestrolanTVApp", Rule::Always}, {"F2RadioApp", Rule::Always},    {"F2LinksApp", Rule::Always},
    {"F2PrivacyNoticeApp", Rule::Always}, {"F2WCDSApp", Rule::Always},   {"F2ZI21App", Rule::Firm9001},
    {"F2DUVOApp", Rule::Firm9001},     {"F2SdskApp", Rule::Firm9001},    {"F2ZivuApp", Rule::Phone},
    {"F2DuzApp", Rule::Phone},         {"F2ZADApp", Rule::Firm9001},     {"F2CrashApp", Rule::Never},
    {"F2DebugApp", Rule::Never},       {"F2PRTApp", Rule::Always},       {"F2ResearchApp", Rule::Pad},
    {"F2QJApp", Rule::Pad},            {"F2HomeApp", Rule::Pad},         {"F2ANRApp", Rule::Always},
    {"F2MGMTApp", Rule::Always},       {"F2ECOApp", Rule::Always},
};

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

const std::vector<std::string>& F2DefaultApps::builtInAppClassNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& app : kBuiltInApps) list.emplace_back(app.className);
        return list;
    }();
    return names;
}

bool F2DefaultApps::shouldRegisterBuiltInApp(const std::string& className, F2UserContext& userContext) {
    for (const auto& app : kBuiltInApps) {
        if (className != app.className) continue;
        switch (app.rule) {
            case Rule::Always: return true;
            case Rule::Pad: return isPad();
            // Any device that is not a pad counts as a phone here.
            case Rule::Phone: return !isPad();
            case Rule::Firm9001: return userContext.firmId() == 9001;
            case Rule::Never: return false;
        }
    }
    return true;
}

std::vector<std::string> F2DefaultApps::webPackageNames(const std::string& packagesFolder) {
    std::vector<std::string> names;
    const auto entries = platform::FileManager::contentsOfDirectory(packagesFolder);
    // A folder that cannot be listed gives an empty list, not an error.
    if (!entries) return names;
    for (const auto& entry : *entries) {
        if (entry == "pros" || entry == "test") continue;
        const std::filesystem::path manifest = std::filesystem::path(packagesFolder) / entry / "meta" / "manifest.json";
        // The second test rejects a directory that happens to be named manifest.json. An entry
        // "abc" qualifies when abc/meta/manifest.json is a file.
        if (!platform::FileManager::fileExists(manifest) || platform::FileManager::isDirectory(manifest)) continue;
        names.push_back(entry);
    }
    return names;
}

void F2DefaultApps::registerDefaultApps(F2UserContext& userContext, F2AppRegistry& registry) {
    for (const auto& className : builtInAppClassNames()) registry.registerAppWithClassName(className);

    const auto& makeWebApp = userContext.hooks().makeWebApp;
    // The built-in apps are registered by now, so without the hook only the web apps are left out.
    if (!makeWebApp) return;
    const auto packages = (platform::Bundle::main().path() / "packages").string();
    for (const auto& packageName : webPackageNames(packages)) {
        auto webApp = makeWebApp(userContext, packageName);
        if (!webApp || !webApp->app) continue;
        // An internal web app is made first and dropped here when the user is not internal.
        if (!webApp->internal || userContext.isInternal()) registry.registerApp(webApp->app);
    }
}
