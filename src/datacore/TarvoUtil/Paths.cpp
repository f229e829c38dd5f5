/*
 * Builds the full paths of data core files from a folder and a bare name. The three public
 * functions differ in the folder and in whether it may be created; one shared helper does the
 * checks and throws before any refused path is returned.
 */
#include "src/datacore/TarvoUtil/Paths.h"

#include <filesystem>
#include <system_error>

#include "platform/foundation/FileManager.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/kxlib/KXFileManager.h"

namespace Tarvo::Paths {

namespace {

std::string pathsJoinConfined(const std::string& folder, const std::string& fileName, bool createFolder) {
    // Only the exact names "." and ".." are refused, so "..x" passes while "a/b" does not. A NUL
    // would cut the path short in C calls.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos ||
        fileName.find('\0') != std::string::npos) {
        throw KXInvalidArgumentException("Not a plain file name: '" + fileName + "'");
    }
    if (createFolder && !platform::FileManager::isDirectory(folder)) {
        platform::FileManager::createDirectory(folder, true, std::filesystem::perms::owner_all);
    }
    const std::filesystem::path path = std::filesystem::path(folder) / fileName;
    // No file of the data core is a link; one planted here could lead anywhere, also when its
    // target does not exist yet (SQLite would create the target).
    std::error_code ec;
    // `symlink_status` looks at the link itself, and with `ec` a missing file is no exception.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)) ||
        !platform::FileManager::isInside(folder, path)) {
        throw KXInvalidArgumentException("File name leads out of its folder: '" + fileName + "'");
    }
    return path.string();
}

}  // namespace

std::string databasePath(const std::string& fileName) {
    return pathsJoinConfined(KXFileManager::preferredDocumentLocation(), fileName, true);
}

std::string cachePath(const std::string& fileName) {
    return pathsJoinConfined(KXFileManager::cachesDirectory(), fileName, true);
}

// A lookup of old files must not create their folder.
std::string legacyDatabasePath(const std::string& fileName) {
    return pathsJoinConfined(KXFileManager::documentsDirectory(), fileName, false);
}

}  // namespace Tarvo::Paths
