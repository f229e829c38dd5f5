// Every picture the code asks for is in the bundle: the names written in the sources (a literal
// "<name>.png", or a literal handed to an image look-up), the launcher's icon names formatted from
// the menu icon name of every app the module registry registers (normal and pressed, as the
// launcher and the settings list show them), and the settings list's icons themselves. A name
// added to the code without its picture fails here; `scripts/make-images` draws it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAAppClassRegistrar.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/startup/KXAModules.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScreenHarness;

fs::path resources() { return platform::Bundle::main().path(); }

// The folders a name is looked for in: the main bundle's root and image folder, and the
// framework's bundle.
bool inBundle(std::string name) {
    if (name.ends_with(".png")) name.resize(name.size() - 4);
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    std::vector<fs::path> folders{resources(), resources() / "images"};
    // The framework's bundle and the apps' own ("F2ZivuApp.bundle").
    for (const auto& entry : fs::directory_iterator(resources())) {
        if (entry.is_directory() && entry.path().extension() == ".bundle") folders.push_back(entry.path());
    }
    for (const auto& folder : folders) {
        if (fs::is_regular_file(folder / (name + ".png")) || fs::is_regular_file(folder / (name + "@2x.png"))) return true;
    }
    return false;
}

// The sources' text, file by file (relative path, text).
std::vector<std::pair<std::string, std::string>> sourceTexts(const fs::path& sources) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        texts.emplace_back(fs::relative(entry.path(), sources.parent_path()).string(),
                           std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return texts;
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '.' || c == '/' || c == '-';
}

// The string literals of the sources made only of name characters, each with the function it is
// handed to (the identifier before "(" when the literal is a call's first argument, else empty),
// and a file that has it.
struct Literal {
    std::string text;
    std::string callee;
    std::string file;
};

std::vector<Literal> nameLiterals(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::vector<Literal> found;
    for (const auto& [file, text] : texts) {
        // The next quote that opens or closes a string literal: not escaped, not the character '"'.
        auto quote = [&text](std::size_t from) {
            for (std::size_t at = text.find('"', from); at != std::string::npos; at = text.find('"', at + 1)) {
                const bool escaped = at > 0 && text[at - 1] == '\\';
                const bool character = at > 0 && text[at - 1] == '\'' && at + 1 < text.size() && text[at + 1] == '\'';
                if (!escaped && !character) return at;
            }
            return std::string::npos;
        };
        for (std::size_t open = quote(0); open != std::string::npos;) {
            const std::size_t close = quote(open + 1);
            if (close == std::string::npos) break;
            const std::string body = text.substr(open + 1, close - open - 1);
            if (!body.empty() && std::all_of(body.begin(), body.end(), isNameCharacter)) {
                std::size_t at = open;
                while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1]))) --at;
                std::string callee;
                if (at > 0 && text[at - 1] == '(') {
                    std::size_t start = at - 1;
                    while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_' ||
                                         text[start - 1] == ':'))
                        --start;
                    callee = text.substr(start, at - 1 - start);
                }
                found.push_back({body, callee, file});
            }
            open = quote(close + 1);
        }
    }
    return found;
}

// Image names written in the sources: a literal "<name>.png", or a literal handed to an image
// look-up. Names with a format placeholder ("%@") are formed at run time: see the apps' icons.
std::map<std::string, std::string> literalImageNames(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::map<std::string, std::string> names;
    for (const auto& literal : nameLiterals(texts)) {
        const auto& callee = literal.callee;
        const bool lookUp = callee.ends_with("Image::named") || callee.ends_with("Image") || callee.ends_with("ImageNamed") ||
                            callee.ends_with("imageNamed");
        // A bare ".png" is the end of a name put together at run time.
        if (literal.text.starts_with('.')) continue;
        if (literal.text.ends_with(".png") || lookUp) names.emplace(literal.text, literal.file);
    }
    return names;
}

// Menu icon names the code hands to the launcher's icon look-up itself (the feedback entry).
std::map<std::string, std::string> literalIconNames(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::map<std::string, std::string> names;
    for (const auto& literal : nameLiterals(texts)) {
        if (literal.callee.ends_with("conWithName")) names.emplace(literal.text, literal.file);
    }
    return names;
}

// Every app class the module list registers, made for one user.
class RecordingApps : public KXAAppClassRegistrar {
public:
    void addAppClass(const std::string& className, AppClass appClass) override { classes.emplace(className, std::move(appClass)); }
    std::map<std::string, AppClass> classes;
};

std::vector<std::shared_ptr<F2App>> registeredApps(F2UserContext& context) {
    KXAModuleRegistry modules;
    auto apps = std::make_shared<RecordingApps>();
    modules.setAppClassRegistrar(apps);
    registerAllModules(modules);
    std::vector<std::shared_ptr<F2App>> made;
    for (const auto& [name, appClass] : apps->classes) {
        if (auto app = appClass.create ? appClass.create(context) : nullptr) made.push_back(app);
    }
    return made;
}

class ImageBundleTest : public ::testing::TestWithParam<platform::Device::Idiom> {
protected:
    static ScreenHarness::Options options() {
        return GetParam() == platform::Device::Idiom::Pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone();
    }
};

TEST_P(ImageBundleTest, EveryImageNameOfTheSourcesIsInTheBundle) {
    ScreenHarness harness(options());
    const auto sources = resources().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(sources)) << sources;
    const auto names = literalImageNames(sourceTexts(sources));
    ASSERT_GT(names.size(), 100u) << "the scan finds the sources' image names";
    for (const auto& [name, file] : names) EXPECT_TRUE(inBundle(name)) << name << " (asked for in " << file << ")";
}

TEST_P(ImageBundleTest, EveryRegisteredAppHasItsLauncherAndSettingsIcons) {
    ScreenHarness harness(options());
    auto context = F2UserContext::create({});
    std::set<std::string> iconNames;
    for (const auto& [name, file] : literalIconNames(sourceTexts(resources().parent_path() / "src"))) iconNames.insert(name);
    EXPECT_TRUE(iconNames.count("msg")) << "the launcher's feedback entry";
    const auto apps = registeredApps(*context);
    ASSERT_FALSE(apps.empty());
    for (const auto& app : apps) {
        if (!app->menuIconName().empty()) iconNames.insert(app->menuIconName());
    }
    EXPECT_TRUE(iconNames.count("settings"));
    for (const auto& name : iconNames) {
        for (const char* state : {"normal", "pressed"}) {
            const std::string formatted = "global_nav_" + name + "_btn_" + state;
            EXPECT_TRUE(platform::ui::Image::named(formatted)) << formatted;
        }
        // As the launcher and the settings list ask for them.
        EXPECT_TRUE(F2LaunchIconView::iconWithName(name)) << name;
        EXPECT_TRUE(F2LaunchIconView::selectedIconWithName(name)) << name;
        EXPECT_TRUE(F2LaunchIconView::selectedIconWithName(name, true)) << name << " in the settings list";
    }
}

INSTANTIATE_TEST_SUITE_P(Idioms, ImageBundleTest,
                         ::testing::Values(platform::Device::Idiom::Phone, platform::Device::Idiom::Pad),
                         [](const ::testing::TestParamInfo<platform::Device::Idiom>& info) {
                             return info.param == platform::Device::Idiom::Pad ? std::string("Pad") : std::string("Phone");
                         });

}  // namespace
