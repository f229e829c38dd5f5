#include "platform/foundation/DeviceHome.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kDeviceHomePrivateFolderMode = fs::perms::owner_all;  // 0700

// Creates `folder` (and missing parents) and, when `mode` is given, sets it on the folder itself
// whether it was just created or already there: private folders must stay private.
void deviceHomeMakeFolder(const fs::path& folder, std::optional<fs::perms> mode = std::nullopt) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        throw std::runtime_error("cannot create the folder " + folder.string() +
                                 (ec ? ": " + ec.message() : std::string()));
    }
    if (mode) {
        fs::permissions(folder, *mode, fs::perm_options::replace, ec);
        if (ec) throw std::runtime_error("cannot set the mode of " + folder.string() + ": " + ec.message());
    }
}

std::string deviceHomeEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path deviceHomeUserHome() {
    if (auto home = deviceHomeEnvironment("HOME"); !home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir) {
        return found->pw_dir;
    }
    throw std::runtime_error("no home folder: set KXA_HOME or HOME");
}

// The homes handed out by `current` and `use`. They are never destroyed, so a reference that
// `current()` returned stays valid after another `use`.
struct DeviceHomeRegistry {
    std::mutex homesMutex;  // guards homes and current
    std::vector<std::unique_ptr<DeviceHome>> homes;
    DeviceHome* current = nullptr;

    static DeviceHomeRegistry& instance() {
        static DeviceHomeRegistry* registry = new DeviceHomeRegistry();
        return *registry;
    }

    DeviceHome& homeFor(const fs::path& root) {
        for (auto& home : homes) {
            if (home->root() == root) return *home;
        }
        homes.push_back(std::make_unique<DeviceHome>(root));
        return *homes.back();
    }
};

bool deviceHomeKeepsCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

DeviceHome& DeviceHome::current() {
    auto& registry = DeviceHomeRegistry::instance();
    std::lock_guard lock(registry.homesMutex);
    if (!registry.current) registry.current = &registry.homeFor(resolveRoot());
    return *registry.current;
}

DeviceHome& DeviceHome::use(const fs::path& root) {
    auto& registry = DeviceHomeRegistry::instance();
    auto absolute = fs::absolute(root).lexically_normal();
    std::lock_guard lock(registry.homesMutex);
    registry.current = &registry.homeFor(absolute);
    return *registry.current;
}

void DeviceHome::resetForTesting() {
    auto& registry = DeviceHomeRegistry::instance();
    std::lock_guard lock(registry.homesMutex);
    registry.current = nullptr;
}

fs::path DeviceHome::resolveRoot(const fs::path& fromArguments) {
    fs::path root;
    if (!fromArguments.empty()) {
        root = fromArguments;
    } else if (auto fromEnvironment = deviceHomeEnvironment("KXA_HOME"); !fromEnvironment.empty()) {
        root = fromEnvironment;
    } else if (auto dataHome = deviceHomeEnvironment("XDG_DATA_HOME"); !dataHome.empty() && fs::path(dataHome).is_absolute()) {
        // A relative XDG_DATA_HOME is invalid and must be ignored.
        root = fs::path(dataHome) / "kxa";
    } else {
        root = deviceHomeUserHome() / ".local" / "share" / "kxa";
    }
    // Absolute, so that a later change of the working folder does not move the home.
    return fs::absolute(root).lexically_normal();
}

DeviceHome::DeviceHome(fs::path root) : root_(fs::absolute(std::move(root)).lexically_normal()) {
    std::error_code ec;
    const bool existed = fs::exists(root_, ec);
    deviceHomeMakeFolder(root_);
    // A home made here is private; an existing folder the user pointed at keeps its mode.
    if (!existed) fs::permissions(root_, kDeviceHomePrivateFolderMode, fs::perm_options::replace, ec);
    deviceHomeMakeFolder(documents());
    deviceHomeMakeFolder(caches());
    deviceHomeMakeFolder(preferences());
    deviceHomeMakeFolder(applicationSupport());
    deviceHomeMakeFolder(temporary());
    deviceHomeMakeFolder(keychainItems().parent_path(), kDeviceHomePrivateFolderMode);
    deviceHomeMakeFolder(keychainKey().parent_path(), kDeviceHomePrivateFolderMode);
}

fs::path DeviceHome::documents() const { return root_ / "Documents"; }
fs::path DeviceHome::library() const { return root_ / "Library"; }
fs::path DeviceHome::caches() const { return library() / "Caches"; }
fs::path DeviceHome::preferences() const { return library() / "Preferences"; }
fs::path DeviceHome::applicationSupport() const { return library() / "Application Support"; }
fs::path DeviceHome::temporary() const { return root_ / "tmp"; }
fs::path DeviceHome::keychainItems() const { return library() / "Keychains" / "items.db"; }
fs::path DeviceHome::keychainKey() const { return root_ / "System" / "keychain.key"; }

std::string DeviceHome::safeFolderName(const std::string& user) {
    if (user.empty()) throw std::invalid_argument("a user folder needs a user name");
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    name.reserve(user.size());
    for (unsigned char c : user) {
        if (deviceHomeKeepsCharacter(c)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 0xF];
        }
    }
    // "." and ".." would name the folder itself or its parent; "%" is never kept, so these
    // encodings cannot collide with another user's name.
    if (name == ".") name = "%2E";
    if (name == "..") name = "%2E%2E";
    if (name.size() > 255) throw std::invalid_argument("the user name is too long for a folder name");
    return name;
}

fs::path DeviceHome::userFolder(const std::string& user) const {
    auto folder = library() / "Users" / safeFolderName(user);
    deviceHomeMakeFolder(library() / "Users");
    deviceHomeMakeFolder(folder, kDeviceHomePrivateFolderMode);
    return folder;
}

}  // namespace platform
