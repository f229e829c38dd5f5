// The default apps a user gets: the built-in list by device and firm after the chat app, and the
// web packages of the bundle's "packages" folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "src/shell/Applications/F2DefaultApps.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TempDir.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

namespace fs = std::filesystem;
using shell_frame_test::appNames;
using shell_frame_test::TestApp;
using Options = testing_support::ScreenHarness::Options;

// A bundle whose "packages" folder holds one package of each kind.
void writePackages(const fs::path& bundle) {
    const auto packages = bundle / "packages";
    auto withManifest = [&](const std::string& name) {
        fs::create_directories(packages / name / "meta");
        std::ofstream(packages / name / "meta" / "manifest.json") << "{}";
    };
    withManifest("alpha");
    withManifest("insider");
    withManifest("pros");
    withManifest("test");
    withManifest("News");  // the name of a built-in app
    fs::create_directories(packages / "nomanifest" / "meta");
    fs::create_directories(packages / "folded" / "meta" / "manifest.json");
}

// Every built-in class as a test app named after its class, with the list's rule; the chat app
// first; web apps named after their package, internal when the name starts with "insider".
std::shared_ptr<F2UserContext> makeContext() {
    auto classes = F2AppClassRegistry::create();
    for (const auto& className : F2DefaultApps::builtInAppClassNames()) {
        const auto appName = className == "F2News2App" ? std::string("News") : className;
        shell_frame_test::addTestAppClass(*classes, className, appName, [className](F2UserContext& context) {
            return F2DefaultApps::shouldRegisterBuiltInApp(className, context);
        });
    }
    F2UserContextHooks hooks;
    hooks.appClasses = classes;
    hooks.setupZQ = [](F2UserContext& context) {
        return std::static_pointer_cast<F2App>(std::make_shared<TestApp>(context.sharedContext(), "ZQ"));
    };
    hooks.makeWebApp = [](F2UserContext& context, const std::string& package) {
        return std::optional<F2UserContextHooks::WebApp>(
            {std::make_shared<TestApp>(context.sharedContext(), package), package.rfind("insider", 0) == 0});
    };
    return F2UserContext::create({}, std::move(hooks));
}

struct Case {
    const char* label;
    Options options;
    std::int64_t firm;
    std::set<std::string> absent;
    std::set<std::string> webApps;
};

TEST(F2DefaultAppsTest, RegistryFollowsTheListByDeviceAndFirmThenQualifyingPackages) {
    testing_support::TempDir bundle;
    writePackages(bundle.path());
    const std::set<std::string> phoneOnly{"F2ZivuApp", "F2DuzApp"};
    const std::set<std::string> padOnly{"F2CitrixApp", "F2ResearchApp", "F2QJApp", "F2HomeApp"};
    const std::set<std::string> firm9001{"F2ZI21App", "F2DUVOApp", "F2SdskApp", "F2ZADApp"};
    const std::set<std::string> never{"F2CrashApp", "F2DebugApp"};
    auto join = [](std::initializer_list<std::set<std::string>> sets) {
        std::set<std::string> all;
        for (const auto& s : sets) all.insert(s.begin(), s.end());
        return all;
    };
    const Case cases[] = {
        {"phone, outside firm", Options::phone(), 7, join({padOnly, firm9001, never}), {"alpha"}},
        {"pad, firm 9001", Options::pad(), 9001, join({phoneOnly, never}), {"alpha", "insider"}},
        {"phone, firm 9700", Options::phone(), 9700, join({padOnly, firm9001, never}), {"alpha", "insider"}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.label);
        c.options.resources = bundle.path();
        testing_support::ScreenHarness harness(c.options);
        shell_frame_test::setStoredUser(4242, c.firm);
        auto context = makeContext();
        context->startApps();

        std::vector<std::string> expected{"ZQ"};
        for (const auto& className : F2DefaultApps::builtInAppClassNames()) {
            if (c.absent.count(className)) continue;
            expected.push_back(className == "F2News2App" ? "News" : className);
        }
        auto names = appNames(context->appRegistry()->apps());
        std::vector<std::string> builtIn(names.begin(), names.begin() + std::min(names.size(), expected.size()));
        EXPECT_EQ(builtIn, expected);
        std::set<std::string> web(names.begin() + std::min(names.size(), expected.size()), names.end());
        EXPECT_EQ(web, c.webApps) << "no pros, test, manifest-less, folder-manifest or taken name";
    }
}

TEST(F2DefaultAppsTest, AMissingPackagesFolderRegistersNoWebApp) {
    testing_support::TempDir empty;
    EXPECT_TRUE(F2DefaultApps::webPackageNames((empty.path() / "packages").string()).empty());
}

}  // namespace
