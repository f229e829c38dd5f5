/*
 * Wraps the platform's file calls for the data core and turns their outcomes into a bool, logging
 * a failed deletion instead of throwing.
 */
#include "src/datacore/TarvoUtil/FileSystem.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/foundation/FileManager.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::FileSystem {

bool markAsNoBackup(const std::string& path) { return KXFileManager::markAsNotBackup(path); }

bool exists(const std::string& path) { return platform::FileManager::fileExists(path); }

bool unlink(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    // Kept at once, because later calls, logging included, may change errno.
    const int error = errno;
    if (error == ENOENT) return true;
    KXLOG_WARN(KXConsoleCategory::FILE, "Could not delete '%s': %s", path, std::strerror(error));
    return false;
}

}  // namespace Tarvo::FileSystem
