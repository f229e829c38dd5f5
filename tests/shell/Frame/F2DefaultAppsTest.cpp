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
#include "platform/app/Device.h"
#include "tests/shell/Frame/DefaultAppsTable.h"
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

// Every built-in class of the table as a test app of the table's name and rule; the chat app
// first; web apps named after their package, internal when the name starts with "insider".
std::shared_ptr<F2UserContext> makeContext(bool pad, std::int64_t firm) {
    auto classes = F2AppClassRegistry::create();
    for (const auto& row : default_apps_table::kRows) {
        shell_frame_test::addTestAppClass(*classes, row.className, row.appName, [row, pad, firm](F2UserContext&) {
            return default_apps_table::registers(row, pad, firm, false);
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

TEST(F2DefaultAppsTest, TheBuiltInListIsTheTableInItsOrder) {
    EXPECT_EQ(F2DefaultApps::builtInAppClassNames(), default_apps_table::classNames());
}

// The shared rule (which the apps' own classes are checked against) says what the table says for
// every row it can decide alone (the alerts app follows a synced preference).
TEST(F2DefaultAppsTest, TheSharedRuleFollowsTheTableByDeviceAndFirm) {
    for (const auto& [options, firm] : {std::pair{Options::phone(), 7}, {Options::pad(), 9001}, {Options::pad(), 9700}}) {
        testing_support::ScreenHarness harness(options);
        shell_frame_test::setStoredUser(4242, firm);
        auto context = F2UserContext::create({}, {});
        const bool pad = options.idiom == platform::Device::Idiom::Pad;
        for (const auto& row : default_apps_table::kRows) {
            if (row.when == default_apps_table::When::AlertsPreference) continue;
            EXPECT_EQ(F2DefaultApps::shouldRegisterBuiltInApp(row.className, *context),
                      default_apps_table::registers(row, pad, firm, false))
                << row.className << (pad ? " on the pad" : " on the phone") << ", firm " << firm;
        }
    }
}

struct Case {
    const char* label;
    Options options;
    std::int64_t firm;
    std::set<std::string> webApps;
};

TEST(F2DefaultAppsTest, RegistryFollowsTheListByDeviceAndFirmThenQualifyingPackages) {
    testing_support::TempDir bundle;
    writePackages(bundle.path());
    const Case cases[] = {
        {"phone, outside firm", Options::phone(), 7, {"alpha"}},
        {"pad, firm 9001", Options::pad(), 9001, {"alpha", "insider"}},
        {"phone, firm 9700", Options::phone(), 9700, {"alpha", "insider"}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.label);
        c.options.resources = bundle.path();
        testing_support::ScreenHarness harness(c.options);
        shell_frame_test::setStoredUser(4242, c.firm);
        const bool pad = c.options.idiom == platform::Device::Idiom::Pad;
        auto context = makeContext(pad, c.firm);
        context->startApps();

        std::vector<std::string> expected{"ZQ"};
        for (const auto& name : default_apps_table::expectedAppNames(pad, c.firm, false)) expected.push_back(name);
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
