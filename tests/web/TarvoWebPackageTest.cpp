/*
 * Checks how a web package is built from a folder in the main bundle and its optional manifest,
 * and which defaults stand in for missing or malformed entries. Each test writes a package into a
 * temporary bundle, prepares the fake environment, and only then makes the package, because locks
 * and privilege checkers are requested while it is being made. The fake records those requests, so
 * the tests can look at both the package and what it asked for. Later tests cover privileges,
 * icons, path limits and the JSON helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/app/Device.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"
#include "tests/web/WebTestSupport.h"

namespace {

using web_test::FakeEnvironment;
using web_test::PackageBundle;

class TarvoWebPackageTest : public ::testing::Test {
protected:
    // Device and system version are state of the whole process. The icon test changes both, so
    // they are put back here, or later tests would run with its last values.
    void TearDown() override {
        platform::Device::resetForTesting();
        F2DeviceSystemVersionResetForTesting();
    }
    // The package receives whatever env_ points to at this call, so a test that wants a new
    // environment must replace env_ first.
    std::shared_ptr<TarvoWebPackage> make(const std::string& name) { return TarvoWebPackage::packageWithPackageName(name, env_); }

    PackageBundle bundle_;
    std::shared_ptr<FakeEnvironment> env_ = std::make_shared<FakeEnvironment>();
};

TEST_F(TarvoWebPackageTest, ManifestCases) {
    struct Case {
        const char* name;
        std::optional<std::string> manifest;
        std::function<void(const TarvoWebPackage&, const FakeEnvironment&)> check;
    };
    // The names are all different, since every case is written into the same bundle and a folder
    // from an earlier case stays there.
    const std::vector<Case> cases = {
        {"abc", std::nullopt,
         [](const TarvoWebPackage& p, const FakeEnvironment& env) {
             // With no manifest everything derives from the folder name: "Abc" as description and
             // title, "ABC" as the only alias, and index.html as the file.
             EXPECT_EQ(p.packageDescription(), "Abc");
             EXPECT_EQ(p.packagePrimaryAlias(), "ABC");
             ASSERT_EQ(p.packageAliases().size(), 1u);
             EXPECT_EQ(p.alias("ABC")->filename, "index.html");
             EXPECT_FALSE(p.alias("ABC")->data);
             ASSERT_EQ(p.packageStartState().size(), 1u);
             EXPECT_EQ(p.packageStartState()[0].title, "Abc");
             EXPECT_EQ(p.packageStartState()[0].filename, "index.html");
             EXPECT_TRUE(p.supportsLayoutFullScreen());
             EXPECT_FALSE(p.supportsLayoutSplitScreen() || p.supportsLayoutWidget());
             EXPECT_TRUE(p.usesMarketData());
             EXPECT_FALSE(p.internal());
             EXPECT_EQ(p.lock(), 0u);
             // A lock of 0 means none, and it must not be registered at all, not even with a delay
             // of 0.
             EXPECT_TRUE(env.locks.empty());
             EXPECT_FALSE(p.userNeedsPrivilege());
         }},
        {"my web demo", std::string(R"({"supportedLayouts": ["widget", "Nope"], "description": "Web Demo",
                                        "startState": [{"filename": "a.html"}, {"title": "Two", "data": [1, "x"]}]})"),
         [](const TarvoWebPackage& p, const FakeEnvironment&) {
             // An unknown layout name is skipped without spoiling the known one beside it, and a
             // list that names a layout turns off the full-screen default.
             EXPECT_TRUE(p.supportsLayoutWidget());
             EXPECT_FALSE(p.supportsLayoutFullScreen() || p.supportsLayoutSplitScreen());
             EXPECT_EQ(p.packageDescription(), "Web Demo");
             ASSERT_EQ(p.packageStartState().size(), 2u);
             // The default title is the capitalised name: the description is read later.
             EXPECT_EQ(p.packageStartState()[0].title, "My Web Demo");
             EXPECT_EQ(p.packageStartState()[0].filename, "a.html");
             EXPECT_EQ(p.packageStartState()[1].title, "Two");
             // Structured data is kept as compact JSON text, so the space after the comma in the
             // manifest is gone.
             EXPECT_EQ(p.packageStartState()[1].data, std::optional<std::string>(R"([1,"x"])"));
             EXPECT_EQ(p.packagePrimaryAlias(), "MY WEB DEMO");
         }},
        {"empty", std::string(R"({"supportedLayouts": [], "description": "Only This"})"),
         [](const TarvoWebPackage& p, const FakeEnvironment&) {
             // An empty list counts as no list and leaves full screen on. The next case differs:
             // its list has entries but no known one, so no layout is supported.
             EXPECT_TRUE(p.supportsLayoutFullScreen());
             EXPECT_FALSE(p.supportsLayoutWidget());
             // Without a startState list the one default state takes the manifest's description as
             // title, unlike the entry without a title in the case above.
             EXPECT_EQ(p.packageStartState()[0].title, "Only This");
         }},
        {"nolayout", std::string(R"({"supportedLayouts": ["Nope", 3], "landingMode": 2})"),
         [](const TarvoWebPackage& p, const FakeEnvironment&) {
             EXPECT_FALSE(p.supportsLayoutFullScreen() || p.supportsLayoutSplitScreen() || p.supportsLayoutWidget());
             // The landing mode is read from text only, so the number 2 leaves it at 0, while
             // "hard" further down gives 2.
             EXPECT_EQ(p.landingMode(), 0u);
         }},
        {"aliases", std::string(R"({"aliases": [{"filename": "lost.html"}, {"alias": "X", "data": {"b": 1, "a": [true, null]}},
                                                 {"alias": "Y", "filename": "y.html", "data": "hi"},
                                                 {"alias": "X", "filename": "x2.html"}],
                                     "landingMode": "SOFT", "marketData": false, "lock": "5"})"),
         [](const TarvoWebPackage& p, const FakeEnvironment& env) {
             // The first entry has no alias and is dropped, so the primary alias comes from the
             // second. Of the three entries left two are named X, which makes two aliases.
             EXPECT_EQ(p.packagePrimaryAlias(), "X");
             ASSERT_EQ(p.packageAliases().size(), 2u);
             EXPECT_EQ(p.alias("X")->filename, "x2.html");  // a later entry replaces the earlier one
             // The later X replaces the whole entry: the data of the earlier one is not carried
             // over.
             EXPECT_FALSE(p.alias("X")->data);
             EXPECT_EQ(p.alias("Y")->filename, "y.html");
             // Text data stays JSON too and keeps its quotes, so a reader can parse it like any
             // other value.
             EXPECT_EQ(p.alias("Y")->data, std::optional<std::string>("\"hi\""));
             EXPECT_EQ(p.landingMode(), 1u);
             EXPECT_FALSE(p.usesMarketData());
             // Only a number sets the lock. The text "5" is ignored, and nothing is registered for
             // it.
             EXPECT_EQ(p.lock(), 0u);
             EXPECT_TRUE(env.locks.empty());
         }},
        {"data", std::string(R"({"aliases": [{"alias": "D", "data": {"b": 1, "a": [true, null], "t": "é\u2028"}}]})"),
         [](const TarvoWebPackage& p, const FakeEnvironment&) {
             EXPECT_EQ(p.alias("D")->data, std::optional<std::string>("{\"a\":[true,null],\"b\":1,\"t\":\"é\xe2\x80\xa8\"}"));
         }},
        {"rif", std::string(R"({"internal": true, "pvf": ["STRQ 4", "RIFR 1"], "lock": 5, "landingMode": "hard",
                                 "metadata": {"widgets": [{"name": "w"}]}})"),
         [](const TarvoWebPackage& p, const FakeEnvironment& env) {
             EXPECT_TRUE(p.internal());
             // Only one checker is made even though two privileges are listed. Its name is looked
             // up rather than lower-cased: "STRQ 4" gives strq, but "RIFR 1" gives rif in a later
             // test.
             EXPECT_EQ(env.checkers, std::vector<std::string>{"strq"});  // the first match wins
             EXPECT_TRUE(p.userNeedsPrivilege());
             EXPECT_EQ(p.lock(), 5u);
             // The lock is registered under the package name with the manifest's delay, exactly
             // once.
             EXPECT_EQ(env.locks, (std::vector<std::pair<std::string, int>>{{"rif", 5}}));
             EXPECT_EQ(p.landingMode(), 2u);
             ASSERT_TRUE(p.packageMetadata());
             EXPECT_EQ((*p.packageMetadata())["widgets"][0]["name"], platform::Value("w"));
         }},
        {"defaults", std::string(R"({"aliases": [{"alias": "Z"}], "startState": [{"title": "T"}]})"),
         [](const TarvoWebPackage& p, const FakeEnvironment&) {
             ASSERT_TRUE(p.alias("Z"));
             // An alias or start state that names no file falls back to index.html, the same as
             // with no manifest.
             EXPECT_EQ(p.alias("Z")->filename, "index.html");
             ASSERT_EQ(p.packageStartState().size(), 1u);
             EXPECT_EQ(p.packageStartState()[0].filename, "index.html");
         }},
        {"outside", std::string(R"({"pvf": ["RIFR 1"]})"),  // privileges of a package that is not internal
         [](const TarvoWebPackage& p, const FakeEnvironment& env) {
             EXPECT_FALSE(p.internal());
             EXPECT_TRUE(env.checkers.empty());
             EXPECT_FALSE(p.privilegeChecker());
             EXPECT_FALSE(p.userNeedsPrivilege());
         }},
        {"broken", std::string(R"({"description": "Never", )"),
         [](const TarvoWebPackage& p, const FakeEnvironment&) {
             // A manifest that doesn't parse is dropped as a whole: the description that comes
             // before the break is not used. A valid list in place of an object, as in the next
             // case, falls back in the same way.
             EXPECT_EQ(p.packageDescription(), "Broken");
             EXPECT_EQ(p.packagePrimaryAlias(), "BROKEN");
             EXPECT_TRUE(p.supportsLayoutFullScreen());
         }},
        {"list", std::string(R"(["description"])"),
         [](const TarvoWebPackage& p, const FakeEnvironment&) { EXPECT_EQ(p.packageDescription(), "List"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bundle_.addPackage(c.name, c.manifest);
        // A new environment for each case keeps locks and checkers of earlier cases out of the
        // counts. It has to be internal before the package is made, as an external user gets no
        // checker.
        env_ = std::make_shared<FakeEnvironment>();
        env_->internal = true;
        const auto package = make(c.name);
        ASSERT_TRUE(package);
        EXPECT_EQ(package->packageName(), c.name);
        EXPECT_EQ(package->packagePath(), (bundle_.path() / "packages" / c.name).string());
        EXPECT_EQ(package->packagePathManifest(), package->packagePath() + "/meta/manifest.json");
        c.check(*package, *env_);
    }
}

// For an external user the pvf entries alone demand nothing, and an empty list of preference keys
// is the same as none. Both manifests go to the same package name, the second overwriting the
// first.
TEST_F(TarvoWebPackageTest, AnExternalUserNeedsNoPrivilegeWithoutPreferenceKeys) {
    env_->internal = false;
    for (const char* manifest : {R"({"internal": true, "pvf": ["RIFR 1"]})", R"({"internal": true, "pvf": ["RIFR 1"], "tarvoPrefKeys": []})"}) {
        SCOPED_TRACE(manifest);
        bundle_.addPackage("rif", std::string(manifest));
        const auto external = make("rif");
        ASSERT_TRUE(external);
        EXPECT_TRUE(env_->checkers.empty());
        EXPECT_FALSE(external->privilegeChecker());
        EXPECT_FALSE(external->userNeedsPrivilege());
    }
}

// For an external user the preference keys replace the checker: the package then needs a
// privilege, and any one key with a true value grants it.
TEST_F(TarvoWebPackageTest, AnExternalUserGetsNoCheckerAndPreferencesGrantUse) {
    bundle_.addPackage("rif", R"({"internal": true, "pvf": ["RIFR 1"], "tarvoPrefKeys": ["webRif", "webAll"]})");
    env_->internal = false;
    auto external = make("rif");
    EXPECT_TRUE(env_->checkers.empty());
    EXPECT_FALSE(external->privilegeChecker());
    EXPECT_TRUE(external->userNeedsPrivilege());  // the preference keys
    EXPECT_FALSE(external->userIsPrivileged());
    // A preference that is present can still refuse: " 0" counts as false, while "true" and "YES"
    // count as true.
    env_->preferences["webAll"] = " 0";
    EXPECT_FALSE(external->userIsPrivileged());
    env_->preferences["webAll"] = "true";
    EXPECT_TRUE(external->userIsPrivileged());

    env_ = std::make_shared<FakeEnvironment>();
    env_->internal = true;
    auto internal = make("rif");
    ASSERT_EQ(env_->checkers, std::vector<std::string>{"rif"});
    // The fake checker is held by the test as well, so its answer can be changed after the package
    // was made.
    const auto checker = env_->lastChecker;
    EXPECT_FALSE(internal->userIsPrivileged(true));
    EXPECT_EQ(checker->forced, 1);
    checker->answer = true;
    EXPECT_TRUE(internal->userIsPrivileged());
    // The new answer was seen without a forced ask, so the count stays at 1. The package must pass
    // the force flag on as given and not hold on to the earlier refusal.
    EXPECT_EQ(checker->forced, 1);
    env_->preferences["webRif"] = "YES";
    checker->answer = false;
    EXPECT_TRUE(internal->userIsPrivileged());  // a preference answers before the checker
}

TEST_F(TarvoWebPackageTest, IconsFollowTheSystemVersionAndTheIdiom) {
    bundle_.addPackage("eco", std::nullopt);
    struct Case {
        const char* version;
        platform::Device::Idiom idiom;
        const char* normal;
        const char* pressed;
    };
    // From 7.0 on the pressed icon depends on the idiom; at 6.1 both idioms share the os6 pair.
    // 12.1 sorts before 7.0 as text, so that case also shows that versions are compared as
    // numbers.
    for (const Case& c : {Case{"7.0", platform::Device::Idiom::Phone, "icon_gray.png", "icon_blue.png"},
                          Case{"12.1", platform::Device::Idiom::Pad, "icon_gray.png", "icon_black.png"},
                          Case{"6.1", platform::Device::Idiom::Phone, "icon_os6_gray.png", "icon_os6_black.png"},
                          Case{"6.1", platform::Device::Idiom::Pad, "icon_os6_gray.png", "icon_os6_black.png"}}) {
        SCOPED_TRACE(c.version);
        platform::Device::current().setIdiom(c.idiom);
        platform::Device::current().setSystemVersion(c.version);
        // The reset comes after the new version is set and before the package is made, so that the
        // icons follow this case and not the one before.
        F2DeviceSystemVersionResetForTesting();
        const auto package = make("eco");
        // The icons lie in a folder beside the package, not in it: "eco" is joined with the suffix
        // to "eco-platform-meta-ios".
        const std::string folder = package->packagePath() + "-platform-meta-ios/";
        EXPECT_EQ(package->packagePathIconNormal(), folder + c.normal);
        EXPECT_EQ(package->packagePathIconPressed(), folder + c.pressed);
    }
}

TEST_F(TarvoWebPackageTest, NamesAndFilesStayInsideThePackage) {
    bundle_.addPackage("appt", std::nullopt);
    bundle_.addPackage("other", std::nullopt);
    bundle_.addFile("packages/appt/sub/page.html", "<p>x</p>");
    bundle_.addFile("secret.txt", "s");
    // The link itself lies inside the package but leads out of it, so a check of the path text
    // alone would let it through.
    std::filesystem::create_symlink(bundle_.path() / "secret.txt", bundle_.path() / "packages/appt/link.txt");
    // Several of these would reach a real folder if taken as paths: "../packages/appt" leads back
    // to the package, and the six-character name with a zero byte reads as "appt" to a C string
    // function.
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "../packages/appt", "appt/sub", "a\\b", std::string("appt\0x", 6), "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(make(name));
    }
    const auto package = make("appt");
    ASSERT_TRUE(package);
    // No file name means index.html, whereas an empty name is refused below. The package was added
    // without that file, so a URL is given whether or not the file exists.
    EXPECT_EQ(package->urlForPackageFile(std::nullopt)->string(), platform::Url::fileUrl(package->packagePath() + "/index.html").string());
    EXPECT_EQ(package->pathForPackageFile("sub/page.html"), std::filesystem::path(package->packagePath()) / "sub/page.html");
    // Going up is allowed as long as the result stays inside the package; "sub/../../x.html" below
    // climbs one level too far.
    EXPECT_TRUE(package->pathForPackageFile("sub/../index.html"));
    for (const std::string& file : std::vector<std::string>{"../other/index.html", "/etc/passwd", "link.txt", "", "sub/../../x.html", std::string("a\0b", 3)}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(package->urlForPackageFile(file));
    }
}

TEST(TarvoWebPackageJson, StringToValueAndBack) {
    EXPECT_EQ(TarvoWebPackage::stringToValue(std::nullopt), platform::Value());
    EXPECT_EQ(TarvoWebPackage::stringToValue("\"a\""), platform::Value("a"));
    EXPECT_EQ(TarvoWebPackage::stringToValue("12"), platform::Value(12));
    // Text after a complete value spoils the whole input, so the result is the null value and not
    // the object before it. Bare values such as "a" or 12 are accepted.
    EXPECT_EQ(TarvoWebPackage::stringToValue("{\"a\":1} x"), platform::Value());
    EXPECT_EQ(TarvoWebPackage::stringToValue("{bad"), platform::Value());
    EXPECT_EQ(TarvoWebPackage::valueToString(platform::Value::dictionary({{"k", platform::Value::array({1, "v"})}})), R"({"k":[1,"v"]})");
    EXPECT_EQ(TarvoWebPackage::valueToString(platform::Value("q\"")), R"("q\"")");
}

}  // namespace
