/*
 * Exercises resource lookup, listing, info dictionaries, string tables and language choice against
 * a bundle written to a temporary folder. The base fixture writes the files, and the tests then
 * query one Bundle object and compare the paths or values it returns. The language fixture extends
 * that tree, swaps in a richer Info.plist and steers the result through user defaults. The main
 * bundle, user defaults and current device home are shared across the process, unlike the files.
 * One test instead reads a real resources folder named by the environment.
 */
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::Bundle;
using platform::Value;

// A small application bundle built for each test, with a secret file beside it that no lookup
// may reach.
class BundleTest : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so the bundle object exists before its folder has any
    // files. The tests therefore also rely on Bundle reading the disk when asked, not when
    // constructed.
    void SetUp() override {
        writePropertyList("Info.plist", Value::dictionary({{"CFBundleIdentifier", "test.app"}, {"Build", 7}}));
        write("icon.png", "png");
        write("logo.png", "png");
        write("notes.txt", "txt");
        write("html/index.html", "<html>");
        write("html/style.css", "css");
        write("en.lproj/Only.txt", "localized");
        write("en.lproj/Localizable.strings", "/* greeting */\n\"hello\" = \"Hello\";\n\"quoted\" = \"a \\\"b\\\"\";\n");
        write("en.lproj/Menu.strings", "\"open\" = \"Open\";\n");
        writePropertyList("Extra.bundle/Info.plist", Value::dictionary({{"CFBundleIdentifier", "test.extra"}}));
        write("Extra.bundle/data.json", "{}");
        // Resolves to a file in the temporary folder, next to App, so that a lookup which escapes
        // has something real to find.
        write("../secret.txt", "secret");
        // This sibling folder shares its name with the bundle's own html folder, which makes a
        // path such as html/../../html land on an existing place outside.
        write("../html/secret.html", "secret");
    }

    void write(const std::string& relative, const std::string& contents) {
        // Normalising removes ".." textually, so App/../secret.txt becomes secret.txt before any
        // folder is created.
        auto path = (root / relative).lexically_normal();
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the contents are on disk
        // before the next step reads them.
        std::ofstream(path) << contents;
    }

    void writePropertyList(const std::string& relative, const Value& value) {
        auto bytes = platform::PropertyList::write(value, platform::PropertyList::Format::Xml);
        write(relative, std::string(bytes.begin(), bytes.end()));
    }

    // Declaration order matters: root is derived from temp and bundle from root. Destruction runs
    // in reverse, so the folder outlives the bundle object.
    testing_support::TempDir temp;
    fs::path root = temp.path() / "App";
    Bundle bundle{root};
};

TEST_F(BundleTest, FindsResourcesByNameTypeAndFolder) {
    struct Case {
        const char* name;
        const char* type;
        const char* subdirectory;
        const char* expected;  // relative to the bundle
    };
    // The rows cover the ways to split one path. The extension may sit in the name or the type,
    // with or without its dot, and the folder may be part of the name. Only.txt is found inside
    // en.lproj although no folder is given, and Extra shows that a directory counts as a resource.
    const Case cases[] = {
        {"icon", "png", "", "icon.png"},
        {"icon.png", "", "", "icon.png"},
        {"icon", ".png", "", "icon.png"},
        {"index", "html", "html", "html/index.html"},
        {"html/index", "html", "", "html/index.html"},
        {"Only", "txt", "", "en.lproj/Only.txt"},
        {"Extra", "bundle", "", "Extra.bundle"},
    };
    for (const auto& c : cases) {
        auto found = bundle.pathForResource(c.name, c.type, c.subdirectory);
        // Must stop the test on failure, because the next line dereferences the result.
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(*found, root / c.expected) << c.name;
    }
    EXPECT_FALSE(bundle.pathForResource("missing", "png"));
    EXPECT_FALSE(bundle.pathForResource("icon", "jpg"));
    // An empty name is no wildcard: two png files exist, yet nothing is returned.
    EXPECT_FALSE(bundle.pathForResource("", "png"));
}

TEST_F(BundleTest, RefusesNamesThatLeaveTheBundle) {
    // Without this check the refusals below could pass simply because the target was absent.
    ASSERT_TRUE(fs::exists(temp.path() / "secret.txt"));
    // The table stores raw pointers into these strings, so they need to be named locals that
    // outlive it.
    const std::string absoluteName = (temp.path() / "secret").string();
    const std::string absoluteFolder = temp.path().string();
    struct Case {
        const char* name;
        const char* type;
        const char* subdirectory;
    };
    // Each row aims at an existing secret by another route: through the name, the folder, an
    // absolute path or the type. In the last one, joining name, dot and type gives
    // secret./../../secret.txt, which normalises to ../secret.txt. Absolute paths matter because
    // appending one to a filesystem path replaces the left side.
    const Case cases[] = {
        {"../secret", "txt", ""},
        {"../secret.txt", "", ""},
        {"secret", "txt", ".."},
        {"html/../../secret", "txt", ""},
        {"secret", "html", "../html"},
        {"secret", "html", "html/../../html"},
        {absoluteName.c_str(), "txt", ""},
        {"secret", "txt", absoluteFolder.c_str()},
        {"secret", "/../../secret.txt", ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(bundle.pathForResource(c.name, c.type, c.subdirectory))
            << c.name << " / " << c.type << " / " << c.subdirectory;
    }
    EXPECT_TRUE(bundle.pathsForResources("txt", "..").empty());
    // The name leads back to an existing folder, the bundle itself, but it gets there by leaving
    // the bundle.
    EXPECT_FALSE(bundle.bundleNamed("../App"));
}

TEST_F(BundleTest, ListsResourcesOfATypeInOrder) {
    // Comparing vectors checks the order as well as the contents: icon.png has to come before
    // logo.png.
    EXPECT_EQ(bundle.pathsForResources("png"), (std::vector<fs::path>{root / "icon.png", root / "logo.png"}));
    EXPECT_EQ(bundle.pathsForResources("css", "html"), (std::vector<fs::path>{root / "html" / "style.css"}));
    // An empty type matches any extension, here index.html and style.css.
    EXPECT_EQ(bundle.pathsForResources("", "html").size(), 2u);
    EXPECT_TRUE(bundle.pathsForResources("png", "missing").empty());
}

TEST_F(BundleTest, ReadsTheInfoDictionaryOfTheBundleAndItsSubBundles) {
    EXPECT_EQ(bundle.objectForInfoKey("CFBundleIdentifier"), Value("test.app"));
    EXPECT_EQ(bundle.objectForInfoKey("Build").intValue(), 7);
    EXPECT_TRUE(bundle.objectForInfoKey("Missing").isNull());

    // Both spellings must open the same folder, so the .bundle extension is optional in the name.
    for (const char* name : {"Extra", "Extra.bundle"}) {
        auto extra = bundle.bundleNamed(name);
        ASSERT_TRUE(extra) << name;
        EXPECT_EQ(extra->path(), root / "Extra.bundle");
        EXPECT_EQ(extra->objectForInfoKey("CFBundleIdentifier"), Value("test.extra"));
        EXPECT_TRUE(extra->pathForResource("data", "json"));
    }
    EXPECT_FALSE(bundle.bundleNamed("Missing"));
    // The file exists but is not a folder, so it cannot be opened as a bundle.
    EXPECT_FALSE(bundle.bundleNamed("icon.png"));

    // A folder that does not exist still gives a usable Bundle, whose info dictionary is an empty
    // dictionary and not null.
    Bundle empty(temp.path() / "Nothing");
    EXPECT_TRUE(empty.infoDictionary().isDictionary());
    EXPECT_EQ(empty.infoDictionary().size(), 0u);
}

TEST_F(BundleTest, LocalizedStringsComeFromTheTableOrFallBackToTheKey) {
    EXPECT_EQ(bundle.localizedString("hello"), "Hello");
    // The table file holds backslash-escaped quotes, and the lookup must return them unescaped.
    EXPECT_EQ(bundle.localizedString("quoted"), "a \"b\"");
    EXPECT_EQ(bundle.localizedString("open", "Menu"), "Open");
    // The key exists in Menu.strings alone. Without a table name the lookup uses Localizable and
    // falls back to the key.
    EXPECT_EQ(bundle.localizedString("open"), "open");
    EXPECT_EQ(bundle.localizedString("unknown"), "unknown");
    EXPECT_EQ(bundle.localizedString("hello", "NoSuchTable"), "hello");
    EXPECT_EQ(bundle.localizedString("x", "../../secret"), "x");
}

TEST_F(BundleTest, SetMainReplacesTheMainBundle) {
    // The main bundle is static state and stays replaced after this test, so a test that depends
    // on it has to set its own.
    Bundle::setMain(root);
    EXPECT_EQ(Bundle::main().path(), root);
    EXPECT_EQ(Bundle::main().objectForInfoKey("CFBundleIdentifier"), Value("test.app"));
}

// The application's own information property list, from the resources folder the tests are
// given (KXA_RESOURCES).
TEST(BundleResourcesTest, ApplicationInfoDictionaryNamesTheApplication) {
    const char* resources = std::getenv("KXA_RESOURCES");
    // An empty variable is treated like an unset one, and the test is skipped, not failed.
    if (!resources || !*resources) GTEST_SKIP() << "KXA_RESOURCES is not set";
    Bundle application{fs::path(resources)};
    EXPECT_EQ(application.objectForInfoKey("CFBundleIdentifier"), Value("com.kestrolan.KXA"));
    EXPECT_EQ(application.objectForInfoKey("CFBundleShortVersionString"), Value("1.0"));
    EXPECT_EQ(application.objectForInfoKey("CFBundleVersion"), Value("1"));
    EXPECT_EQ(application.objectForInfoKey("KXApplicationVersion"), Value("1.0.0"));
    EXPECT_EQ(application.objectForInfoKey("CFBundleName"), Value("KXA"));
    const auto& urlTypes = application.objectForInfoKey("CFBundleURLTypes");
    // Guards the indexing below, which needs an array.
    ASSERT_TRUE(urlTypes.isArray());
    EXPECT_EQ(urlTypes[0]["CFBundleURLSchemes"], Value::array({"kxg"}));
}

}  // namespace

namespace {

// The user's languages as the user default "AppleLanguages" gives them, for one test.
class PreferredLocalizationsTest : public BundleTest {
protected:
    void SetUp() override {
        // The base files must come first, since the Info.plist written below overwrites the base
        // version.
        BundleTest::SetUp();
        // A fresh home: fresh user defaults.
        platform::DeviceHome::use(temp.path() / "home");
        // The table is empty on purpose: the folder alone makes ja an available localization.
        write("ja.lproj/Localizable.strings", "");
        write("Base.lproj/Localizable.strings", "");
        writePropertyList("Info.plist", Value::dictionary({{"CFBundleIdentifier", "test.app"},
                                                           {"CFBundleDevelopmentRegion", "en"},
                                                           {"CFBundleLocalizations", Value::array({"ko", "zh_CN", "zh-TW"})}}));
        // Replaces the object built before the new Info.plist was written, so no state from the
        // earlier one carries over.
        bundle = Bundle(root);
    }
    // Runs before the fixture's members are destroyed, so the temporary home still exists when the
    // default is removed.
    void TearDown() override { platform::UserDefaults::standard().remove("AppleLanguages"); }
    void prefer(std::initializer_list<Value> languages) {
        platform::UserDefaults::standard().set("AppleLanguages", Value::array(languages));
    }
};

// The expected list merges two sources: en and ja come from folders, the rest from Info.plist. The
// declared zh-TW comes back as zh_TW, en appears once although it is also the development region,
// and Base is left out.
TEST_F(PreferredLocalizationsTest, TheFolderAndTheDeclaredLocalizationsAreOffered) {
    EXPECT_EQ(bundle.localizations(), (std::vector<std::string>{"en", "ja", "ko", "zh_CN", "zh_TW"}));
}

TEST_F(PreferredLocalizationsTest, TheUsersLanguagesPickTheBundlesLocalizationsInOrder) {
    // The arrays behind the initializer lists live as long as the cases array, because they are
    // bound during its aggregate initialisation.
    struct Case {
        std::initializer_list<Value> languages;
        // A region can be dropped to match (ja-JP gives ja), and a Chinese script selects a region
        // (zh-Hans-CN gives zh_CN, zh-Hant gives zh_TW). Unmatched languages are skipped while
        // another one matches, so fr, ko-KR, ja gives ko, ja.
        std::vector<std::string> preferred;
    } cases[] = {
        {{"ja-JP", "en"}, {"ja", "en"}},
        {{"zh-Hans-CN"}, {"zh_CN"}},
        {{"zh-Hant"}, {"zh_TW"}},
        {{"ko"}, {"ko"}},
        {{"fr-FR", "de"}, {"en"}},  // none matches: the development region
        {{"fr", "ko-KR", "ja"}, {"ko", "ja"}},
    };
    for (const auto& c : cases) {
        prefer(c.languages);
        // The failure message names just the first language, which requires a non-empty list in
        // each case.
        EXPECT_EQ(bundle.preferredLocalizations(), c.preferred) << c.languages.begin()->string()->c_str();
    }
}

}  // namespace
