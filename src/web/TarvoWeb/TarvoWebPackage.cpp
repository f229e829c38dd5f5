/*
 * Builds a web package object from a folder in the application bundle and answers questions about
 * it afterwards. The factory checks the name, derives the paths, confirms the folder and only then
 * reads the manifest, so a caller gets either a filled object or null. Manifest values of the
 * wrong type are passed over, and defaults fill in for missing aliases and start states, so both
 * collections hold at least one entry. File requests are resolved against the package path on each
 * call. Privilege questions go to the synced preferences first, then to the checker made while the
 * manifest was read.
 */
#include "src/web/TarvoWeb/TarvoWebPackage.h"

#include <cctype>
#include <string_view>

#include <json/json.h>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/web/TarvoWeb/TarvoWebPackageEnvironment.h"

namespace {

// Used wherever an alias, a start state or a file request names no file.
constexpr const char* kIndexFile = "index.html";

// Each word's first letter in packageUpper case, the rest in packageLower case (ASCII letters).
std::string packageCapitalized(const std::string& text) {
    std::string out = text;
    bool wordStart = true;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up count as word characters, so a multi-byte UTF-8 letter does not start
        // a new word. Anything else that is not a letter or digit does: "my-app_two" becomes
        // "My-App_Two". A leading digit uses up the word start, so "2go" stays "2go".
        if (std::isalnum(u) || u >= 0x80) {
            c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return out;
}

std::string packageUpper(std::string text) {
    // The cast matters: toupper is undefined for negative char values, which bytes above 0x7F can
    // be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string packageLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The truth of a stored preference text: leading blanks, an optional sign and zeros skipped,
// then "Y", "y", "T", "t" or a digit 1-9.
bool packageTextIsTrue(std::string_view text) {
    // Example: " -007" skips the blank, the sign and two zeros, then stops at 7, which is true.
    // "0" runs out of text and "0.5" stops at the point, so both are false.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::optional<std::string> packageCompactData(const Json::Value& element) {
    // Tells an absent key from one that is present: operator[] on a const value gives null for an
    // absent key, which would otherwise be turned into a text instead of nothing.
    if (!element.isMember("data")) return std::nullopt;
    return TarvoWebPackage::valueToString(platform::JsonSerialization::fromJsonCpp(element["data"]));
}

std::string packageStringMember(const Json::Value& element, const char* key, const std::string& fallback) {
    // The const operator[] inserts nothing and gives null for a missing key, so missing and
    // non-text members both take the fallback. An empty text is kept as it is.
    const Json::Value& member = element[key];
    return member.isString() ? member.asString() : fallback;
}

}  // namespace

// Stores its arguments only. The paths and the manifest data are set by packageWithPackageName, so
// an object straight from here is not ready for use.
TarvoWebPackage::TarvoWebPackage(const Passkey&, std::string name, std::shared_ptr<TarvoWebPackageEnvironment> environment)
    : packageName_(std::move(name)), environment_(std::move(environment)) {}

TarvoWebPackage::~TarvoWebPackage() = default;

std::filesystem::path TarvoWebPackage::packagesFolder() { return platform::Bundle::main().path() / "packages"; }

bool TarvoWebPackage::isValidPackageName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; a view built from the bare literal would end
    // before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

std::shared_ptr<TarvoWebPackage> TarvoWebPackage::packageWithPackageName(const std::string& name,
                                                                         std::shared_ptr<TarvoWebPackageEnvironment> environment) {
    // Must come before the name is joined to any path, since the paths below are built from it
    // unchecked.
    if (!isValidPackageName(name)) return nullptr;
    auto package = std::make_shared<TarvoWebPackage>(Passkey{}, name, std::move(environment));
    package->packagePath_ = (packagesFolder() / name).string();
    package->packagePathManifest_ = package->packagePath_ + "/meta/manifest.json";
    package->packageDescription_ = packageCapitalized(name);
    // The icons live in the package's icon folder, not among the bundle's images:
    // "<package>-platform-meta-ios/icon_<look>.png".
    const auto icon = [&](const char* look) { return package->packagePath_ + "-platform-meta-ios/icon_" + look + ".png"; };
    // Example: for "demo" on major version 7, a phone gets icon_gray.png and icon_blue.png from
    // "demo-platform-meta-ios", and any other device gets icon_black.png as the pressed icon.
    // Version 6 and below use the os6 pair on all devices.
    if (F2DeviceSystemMajorVersion() > 6) {
        const bool phone = platform::Device::current().idiom() == platform::Device::Idiom::Phone;
        package->packagePathIconNormal_ = icon("gray");
        package->packagePathIconPressed_ = icon(phone ? "blue" : "black");
    } else {
        package->packagePathIconNormal_ = icon("os6_gray");
        package->packagePathIconPressed_ = icon("os6_black");
    }
    // Tested before the manifest is read, because readManifest can register a lock with the
    // environment, which must not happen for a package that is then refused.
    if (!directoryExistsAtPath(package->packagePath_)) return nullptr;
    package->readManifest();
    return package;
}

// Needs the name, the manifest path and the default description to be set, and must run once per
// object, since it appends to the collections. A manifest that is absent, unreadable or not an
// object leaves the member defaults and the two fallback entries at the end.
void TarvoWebPackage::readManifest() {
    std::optional<Json::Value> manifest;
    if (fileExistsAtPath(packagePathManifest_)) {
        if (const auto bytes = platform::FileManager::readFile(packagePathManifest_)) {
            const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            manifest = platform::JsonSerialization::tryParseJsonCpp(text);
        }
    }
    if (manifest && manifest->isObject()) {
        const Json::Value& m = *manifest;
        if (m["aliases"].isArray()) {
            for (const Json::Value& element : m["aliases"]) {
                if (!element.isObject() || !element["alias"].isString()) continue;
                const std::string name = element["alias"].asString();
                // The map sorts by name, so the first usable alias is remembered here. For "B",
                // "A", "B" the primary alias is "B", and its data comes from the third element,
                // which overwrites the first.
                if (packageAliases_.empty()) packagePrimaryAlias_ = name;
                packageAliases_[name] = Alias{packageStringMember(element, "filename", kIndexFile), packageCompactData(element)};
            }
        }
        if (m["startState"].isArray()) {
            // Runs before the manifest's description is taken, so an entry without a title gets
            // the capitalized folder name. The fallback entry at the end gets the manifest's
            // description if there is one.
            for (const Json::Value& element : m["startState"]) {
                if (!element.isObject()) continue;
                packageStartState_.push_back(StartState{packageStringMember(element, "title", packageDescription_),
                                                        packageStringMember(element, "filename", kIndexFile), packageCompactData(element)});
            }
        }
        const Json::Value& lock = m["lock"];
        // isUInt keeps out negative numbers and those too large for unsigned; a whole real such as
        // 5.0 passes.
        if (lock.isIntegral() && !lock.isBool() && lock.isUInt()) {
            lock_ = lock.asUInt();
            if (lock_ != 0 && environment_) environment_->registerLock(packageName_, static_cast<int>(lock_));
        }
        if (m["description"].isString()) packageDescription_ = m["description"].asString();
        const Json::Value& layouts = m["supportedLayouts"];
        // A non-empty list replaces the full-screen default: ["widget"] supports the widget layout
        // alone, and a list without a known name supports none. A missing or empty list keeps the
        // default.
        if (layouts.isArray() && !layouts.empty()) {
            supportsLayoutFullScreen_ = false;
            for (const Json::Value& element : layouts) {
                if (!element.isString()) continue;
                const std::string layout = packageLower(element.asString());
                if (layout == "fullscreen") supportsLayoutFullScreen_ = true;
                if (layout == "splitscreen") supportsLayoutSplitScreen_ = true;
                if (layout == "widget") supportsLayoutWidget_ = true;
            }
        }
        if (m["metadata"].isObject()) packageMetadata_ = platform::JsonSerialization::fromJsonCpp(m["metadata"]);
        if (m["marketData"].isBool()) usesMarketData_ = m["marketData"].asBool();
        if (m["internal"].isBool()) internal_ = m["internal"].asBool();
        if (m["landingMode"].isString()) {
            const std::string mode = packageLower(m["landingMode"].asString());
            if (mode == "soft") landingMode_ = LandingSoft;
            if (mode == "hard") landingMode_ = LandingHard;
        }
        // Reads internal_, so it has to stay below the line that sets it from the manifest.
        if (environment_ && environment_->isInternalUser() && internal_ && m["pvf"].isArray()) {
            for (const Json::Value& element : m["pvf"]) {
                if (!element.isString()) continue;
                const std::string code = element.asString();
                // The first recognised code decides and ends the loop: with "other", "STRQ 4",
                // "RIFR 1" the checker is made for "strq".
                const char* checkName = code == "RIFR 1" ? "rif" : (code == "STRQ 3" || code == "STRQ 4") ? "strq" : nullptr;
                if (!checkName) continue;
                privilegeChecker_ = environment_->makePrivilegeChecker(checkName);
                break;
            }
        }
        if (m["tarvoPrefKeys"].isArray()) {
            for (const Json::Value& element : m["tarvoPrefKeys"]) {
                if (!element.isString()) continue;
                // The list comes into being with its first text key. An array without texts leaves
                // it unset, so it does not make userNeedsPrivilege true.
                if (!tarvoPrefKeys_) tarvoPrefKeys_.emplace();
                tarvoPrefKeys_->push_back(element.asString());
            }
        }
    }
    // Also covers a manifest whose alias entries were all unusable. Package "demo" then gets the
    // alias "DEMO" for index.html.
    if (packageAliases_.empty()) {
        packagePrimaryAlias_ = packageUpper(packageName_);
        packageAliases_[packagePrimaryAlias_] = Alias{kIndexFile, std::nullopt};
    }
    if (packageStartState_.empty()) packageStartState_.push_back(StartState{packageDescription_, kIndexFile, std::nullopt});
}

const TarvoWebPackage::Alias* TarvoWebPackage::alias(const std::string& name) const {
    // The match is exact, including case. The pointer leads into this package's map, so it must
    // not outlive the package.
    const auto it = packageAliases_.find(name);
    return it == packageAliases_.end() ? nullptr : &it->second;
}

std::optional<std::filesystem::path> TarvoWebPackage::pathForPackageFile(const std::optional<std::string>& fileName) const {
    const std::string name = fileName ? *fileName : std::string(kIndexFile);
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    std::filesystem::path path = std::filesystem::path(packagePath_) / name;
    // Joining an absolute name discards the package path altogether, so such a name is refused
    // even if it points into the package.
    if (std::filesystem::path(name).is_absolute()) return std::nullopt;
    if (!platform::FileManager::isInside(packagePath_, path)) return std::nullopt;
    return path.lexically_normal();
}

std::optional<platform::Url> TarvoWebPackage::urlForPackageFile(const std::optional<std::string>& fileName) const {
    const auto path = pathForPackageFile(fileName);
    if (!path) return std::nullopt;
    return platform::Url::fileUrl(*path);
}

bool TarvoWebPackage::containsPath(const std::filesystem::path& path) const {
    return platform::FileManager::isInside(packagePath_, path);
}

// Either kind of requirement is enough here, and in userIsPrivileged meeting either one is enough.
bool TarvoWebPackage::userNeedsPrivilege() const { return tarvoPrefKeys_.has_value() || privilegeChecker_ != nullptr; }

// One true preference settles the answer without asking the checker, so `force` then has no
// effect. A package with no requirement also gets false, so the result means something only when
// userNeedsPrivilege is true.
bool TarvoWebPackage::userIsPrivileged(bool force) {
    if (tarvoPrefKeys_ && environment_) {
        for (const auto& key : *tarvoPrefKeys_) {
            const auto value = environment_->syncedPreference(key);
            if (value && packageTextIsTrue(*value)) return true;
        }
    }
    return privilegeChecker_ && privilegeChecker_->enabled(force);
}

platform::Value TarvoWebPackage::stringToValue(const std::optional<std::string>& text) {
    if (!text) return platform::Value();
    Json::CharReaderBuilder builder;
    // Strict mode is set first because it overwrites the settings. The two lines after it then
    // admit a bare value such as 5 as the root and refuse text after the value, as in "{} x".
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["strictRoot"] = false;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(text->data(), text->data() + text->size(), &root, &errors)) return platform::Value();
    } catch (const std::exception&) {
        return platform::Value();
    }
    return platform::JsonSerialization::fromJsonCpp(root);
}

std::string TarvoWebPackage::valueToString(const platform::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    // 17 significant digits are enough for a double to read back as the same number.
    builder["precision"] = 17;
    try {
        return Json::writeString(builder, platform::JsonSerialization::toJsonCpp(value));
    } catch (const std::exception&) {
        // Callers that store this text thus get valid JSON even for a value that cannot be
        // written.
        return "null";
    }
}

bool TarvoWebPackage::fileExistsAtPath(const std::filesystem::path& path) {
    // A folder exists too, so it is ruled out explicitly.
    return platform::FileManager::fileExists(path) && !platform::FileManager::isDirectory(path);
}

bool TarvoWebPackage::directoryExistsAtPath(const std::filesystem::path& path) { return platform::FileManager::isDirectory(path); }
