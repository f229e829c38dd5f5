#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "src/web/TarvoWeb/TarvoWebPackageEnvironment.h"
#include "testing/support/TempDir.h"

namespace web_test {

// A privilege check that answers what the test says and counts the forced asks.
class FakePrivilege : public TarvoWebPrivilege {
public:
    bool enabled(bool force) override {
        if (force) ++forced;
        return answer;
    }
    bool answer = false;
    int forced = 0;
};

// The signed-in user as a web package sees it.
class FakeEnvironment : public TarvoWebPackageEnvironment {
public:
    bool isInternalUser() const override { return internal; }
    void registerLock(const std::string& function, int delayMinutes) override { locks.emplace_back(function, delayMinutes); }
    std::optional<std::string> syncedPreference(const std::string& name) const override {
        const auto it = preferences.find(name);
        if (it == preferences.end()) return std::nullopt;
        return it->second;
    }
    std::shared_ptr<TarvoWebPrivilege> makePrivilegeChecker(const std::string& checkName) override {
        checkers.push_back(checkName);
        lastChecker = std::make_shared<FakePrivilege>();
        return lastChecker;
    }

    bool internal = false;
    std::vector<std::pair<std::string, int>> locks;
    std::map<std::string, std::string> preferences;
    std::vector<std::string> checkers;
    std::shared_ptr<FakePrivilege> lastChecker;
};

// A bundle of its own in a temporary folder, made the main bundle while it lives.
class PackageBundle {
public:
    PackageBundle() : previous_(platform::Bundle::main().path()) {
        std::filesystem::create_directories(dir_.path() / "packages");
        platform::Bundle::setMain(dir_.path());
    }
    ~PackageBundle() { platform::Bundle::setMain(previous_); }
    const std::filesystem::path& path() const { return dir_.path(); }
    // "packages/<name>/meta/manifest.json" with that text (none: the folder only).
    void addPackage(const std::string& name, const std::optional<std::string>& manifest) {
        std::filesystem::create_directories(dir_.path() / "packages" / name);
        if (manifest) addFile("packages/" + name + "/meta/manifest.json", *manifest);
    }
    void addFile(const std::string& relative, const std::string& text) {
        const auto path = dir_.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    testing_support::TempDir dir_;
    std::filesystem::path previous_;
};

}  // namespace web_test
