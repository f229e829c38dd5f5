#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The device's home folder: one per installation, holding what an installed application owns
// on the device: documents, caches, temporary files, the user defaults, the keychain store and
// per-user folders. Chosen by `--home` or the environment variable KXA_HOME, defaulting to a
// folder under the user's data directory ($XDG_DATA_HOME or ~/.local/share, then "kxa").
class DeviceHome {
public:
    // The home of this process. `use` sets it (creating the folders); until then `current`
    // resolves KXA_HOME or the default and uses that.
    static DeviceHome& current();
    static DeviceHome& use(const std::filesystem::path& root);
    // The folder `--home` or KXA_HOME names, else the default.
    static std::filesystem::path resolveRoot(const std::filesystem::path& fromArguments = {});

    explicit DeviceHome(std::filesystem::path root);  // creates the folders below

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path documents() const;        // root/Documents
    std::filesystem::path library() const;          // root/Library
    std::filesystem::path caches() const;           // root/Library/Caches
    std::filesystem::path preferences() const;      // root/Library/Preferences (user defaults)
    std::filesystem::path applicationSupport() const;  // root/Library/Application Support
    std::filesystem::path temporary() const;        // root/tmp
    // The keychain's item file and, in a folder of its own, the key that encrypts it.
    std::filesystem::path keychainItems() const;    // root/Library/Keychains/items.db
    std::filesystem::path keychainKey() const;      // root/System/keychain.key
    // A folder for one user's files (created on first call); `user` is reduced to safe characters.
    std::filesystem::path userFolder(const std::string& user) const;  // root/Library/Users/<user>

private:
    std::filesystem::path root_;
};

}  // namespace platform
