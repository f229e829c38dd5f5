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
    // resolves KXA_HOME or the default and uses that. Homes handed out are never destroyed, so a
    // reference stays valid after a later `use` (tests switch homes freely).
    static DeviceHome& current();
    static DeviceHome& use(const std::filesystem::path& root);
    // Forgets the home `use` set, so that `current` resolves KXA_HOME or the default again, as in
    // a fresh process; for tests, whose temporary homes are removed when they end. Homes handed
    // out stay valid (nothing is destroyed) and no folder is touched.
    static void resetForTesting();
    // The folder `--home` or KXA_HOME names, else $XDG_DATA_HOME/kxa (when absolute), else
    // $HOME/.local/share/kxa. Always absolute.
    static std::filesystem::path resolveRoot(const std::filesystem::path& fromArguments = {});

    // Creates the folders below (System and Library/Keychains with mode 0700; a root made here
    // too). Throws std::runtime_error when a folder cannot be made.
    explicit DeviceHome(std::filesystem::path root);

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
    // A folder for one user's files (created on first call, mode 0700). `user` may come from
    // outside: it is mapped by `safeFolderName`, so it always names one folder directly below
    // Library/Users. Throws std::invalid_argument for an empty or overlong name.
    std::filesystem::path userFolder(const std::string& user) const;  // root/Library/Users/<user>

    // Keeps [A-Za-z0-9._-] and percent-encodes every other byte ("a/b" -> "a%2Fb"); "." and ".."
    // become "%2E" and "%2E%2E". One-to-one, so two users never share a folder.
    static std::string safeFolderName(const std::string& user);

private:
    std::filesystem::path root_;
};

}  // namespace platform
