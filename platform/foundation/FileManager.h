#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

// File operations over std::filesystem for the rest of the system. Expected failures (a missing
// file, a name already taken, no permission) give false or an empty optional instead of
// throwing; every function is safe to call from any thread.
class FileManager {
public:
    struct Attributes {
        std::uint64_t size = 0;  // bytes of a file; 0 for a folder
        Date modificationDate;
        bool isDirectory = false;
    };

    // Both follow symbolic links.
    static bool fileExists(const std::filesystem::path& path);
    static bool isDirectory(const std::filesystem::path& path);

    // With `intermediates`, missing parents are made too and an existing folder is a success;
    // without, the parent must exist and the folder must not. Folders made here get exactly `mode`.
    static bool createDirectory(const std::filesystem::path& path, bool intermediates = true,
                                std::filesystem::perms mode = static_cast<std::filesystem::perms>(0755));
    // Removes a file, a link or a whole folder. False when nothing was there or it failed.
    static bool remove(const std::filesystem::path& path);
    // Empties a folder and keeps it. False when it is no folder or something stayed.
    static bool removeContents(const std::filesystem::path& folder);
    // Renames, or copies and removes across file systems. Never replaces: false when `to` exists.
    static bool move(const std::filesystem::path& from, const std::filesystem::path& to);
    // Copies a file or a whole folder. False when `to` exists.
    static bool copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // The names (not paths) in a folder, sorted; nullopt when it is no readable folder.
    static std::optional<std::vector<std::string>> contentsOfDirectory(const std::filesystem::path& folder);
    static std::optional<Attributes> attributes(const std::filesystem::path& path);

    static std::optional<Data> readFile(const std::filesystem::path& path);
    // Writes a temporary file in the same folder, flushes it to disk and renames it over `path`:
    // a reader sees the old contents or the new, never a part, and no temporary file stays behind.
    // Without `flushToDisk` the flushes are left out: still all-or-nothing for readers and for a
    // crash of the process, at a fraction of the cost, but a power cut may lose the new contents.
    static bool writeFileAtomically(const std::filesystem::path& path, const Data& bytes,
                                    std::filesystem::perms mode = static_cast<std::filesystem::perms>(0644),
                                    bool flushToDisk = true);
    static bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                    std::filesystem::perms mode = static_cast<std::filesystem::perms>(0644),
                                    bool flushToDisk = true);

    // Nothing on this device is backed up; kept so that callers read as they should.
    static bool setExcludedFromBackup(const std::filesystem::path& path, bool excluded);

    // Whether `candidate` lies strictly below `base` once both are made absolute, normalised and
    // their existing parts resolved through symbolic links (a link inside `base` that points out
    // is outside). A relative candidate is taken relative to `base`. For confining names that
    // come from outside to a folder.
    static bool isInside(const std::filesystem::path& base, const std::filesystem::path& candidate);
};

}  // namespace platform
