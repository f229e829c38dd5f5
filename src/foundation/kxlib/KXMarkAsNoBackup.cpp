/*
 * Checks the path before handing it to the platform: null or empty is refused at once, since
 * building a path or string from null is undefined, and either kind of failure returns false.
 */
#include "src/foundation/kxlib/KXMarkAsNoBackup.h"

#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "src/foundation/kxlib/KXSystemLog.h"

extern "C" bool KXMarkAsNoBackup(const char* path) {
    if (path == nullptr || *path == '\0') {
        KXSystemLog::write("Failed to set NSURLIsExcludedFromBackupKey: no path");
        return false;
    }
    const bool marked = platform::FileManager::setExcludedFromBackup(std::filesystem::path(path), true);
    if (!marked) {
        KXSystemLog::write(std::string("Failed to set NSURLIsExcludedFromBackupKey: could not mark '") + path + "'");
    }
    return marked;
}
