#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"

class TarvoWebPackageEnvironment;
class TarvoWebPrivilege;

// One web package of the application's resources ("packages/<name>"): its paths, its manifest
// ("meta/manifest.json") read once at creation, and the privilege test of the signed-in user.
// Immutable after creation (the privilege checker keeps its own cache). docs/web.md gives the
// manifest's keys.
//
// Names and files come from commands, widget data and pages, so they are confined: a package
// name is one path component (no "/", "\\", NUL, "." or ".."), and a package file must resolve
// inside the package folder (symbolic links followed).
class TarvoWebPackage {
public:
    enum LandingMode : unsigned { LandingNone = 0, LandingSoft = 1, LandingHard = 2 };

    struct Alias {
        std::string filename;
        std::optional<std::string> data;  // compact JSON text
    };
    struct StartState {
        std::string title;
        std::string filename;
        std::optional<std::string> data;  // compact JSON text
    };

    // Nothing when the name is not one path component or its folder does not exist. The
    // environment may be null (no lock, no preferences, not internal).
    static std::shared_ptr<TarvoWebPackage> packageWithPackageName(const std::string& name,
                                                                   std::shared_ptr<TarvoWebPackageEnvironment> environment);
    // "<resources>/packages".
    static std::filesystem::path packagesFolder();
    static bool isValidPackageName(const std::string& name);

    struct Passkey;
    TarvoWebPackage(const Passkey&, std::string name, std::shared_ptr<TarvoWebPackageEnvironment> environment);
    ~TarvoWebPackage();

    // The file URL of the package file (none: "index.html"); nothing when the name resolves
    // outside the package folder. The file's existence is not checked.
    std::optional<platform::Url> urlForPackageFile(const std::optional<std::string>& fileName) const;
    std::optional<std::filesystem::path> pathForPackageFile(const std::optional<std::string>& fileName) const;
    // Whether `path` (a file or folder) lies inside the package folder.
    bool containsPath(const std::filesystem::path& path) const;

    bool userNeedsPrivilege() const;
    bool userIsPrivileged() { return userIsPrivileged(false); }
    bool userIsPrivileged(bool force);

    // Any JSON value of the text (null for nothing or bad text); its compact text (no spaces,
    // no trailing newline).
    static platform::Value stringToValue(const std::optional<std::string>& text);
    static std::string valueToString(const platform::Value& value);
    static bool fileExistsAtPath(const std::filesystem::path& path);
    static bool directoryExistsAtPath(const std::filesystem::path& path);

    const std::string& packageName() const { return packageName_; }
    const std::string& packagePath() const { return packagePath_; }
    const std::string& packagePathManifest() const { return packagePathManifest_; }
    const std::string& packagePathIconNormal() const { return packagePathIconNormal_; }
    const std::string& packagePathIconPressed() const { return packagePathIconPressed_; }
    const std::string& packageDescription() const { return packageDescription_; }
    const std::string& packagePrimaryAlias() const { return packagePrimaryAlias_; }
    const std::map<std::string, Alias>& packageAliases() const { return packageAliases_; }
    const Alias* alias(const std::string& name) const;
    const std::vector<StartState>& packageStartState() const { return packageStartState_; }
    bool internal() const { return internal_; }
    bool usesMarketData() const { return usesMarketData_; }
    unsigned landingMode() const { return landingMode_; }
    const std::shared_ptr<TarvoWebPrivilege>& privilegeChecker() const { return privilegeChecker_; }
    const std::optional<std::vector<std::string>>& tarvoPrefKeys() const { return tarvoPrefKeys_; }
    bool supportsLayoutFullScreen() const { return supportsLayoutFullScreen_; }
    bool supportsLayoutSplitScreen() const { return supportsLayoutSplitScreen_; }
    bool supportsLayoutWidget() const { return supportsLayoutWidget_; }
    const std::optional<platform::Value>& packageMetadata() const { return packageMetadata_; }
    unsigned lock() const { return lock_; }
    const std::shared_ptr<TarvoWebPackageEnvironment>& environment() const { return environment_; }

private:
    void readManifest();

    std::string packageName_;
    std::string packagePath_;
    std::string packagePathManifest_;
    std::string packagePathIconNormal_;
    std::string packagePathIconPressed_;
    std::string packageDescription_;
    std::string packagePrimaryAlias_;
    std::map<std::string, Alias> packageAliases_;
    std::vector<StartState> packageStartState_;
    bool internal_ = false;
    bool usesMarketData_ = true;
    unsigned landingMode_ = LandingNone;
    std::shared_ptr<TarvoWebPackageEnvironment> environment_;
    std::shared_ptr<TarvoWebPrivilege> privilegeChecker_;
    std::optional<std::vector<std::string>> tarvoPrefKeys_;
    bool supportsLayoutFullScreen_ = true;
    bool supportsLayoutSplitScreen_ = false;
    bool supportsLayoutWidget_ = false;
    std::optional<platform::Value> packageMetadata_;
    unsigned lock_ = 0;
};

struct TarvoWebPackage::Passkey {
private:
    Passkey() = default;
    friend class TarvoWebPackage;
};
