/*
 * Resolves where per-user data lives and brings it there at start-up. The location number in the
 * user defaults tells which folder was used last; setup compares it with the desired one, moves
 * the entries across one by one and writes the new number at the end. Folder paths are taken from
 * the current device home on each call, so nothing is cached here. A failure on a single entry is
 * logged and the loop goes on; only a target folder that cannot be created ends setup early.
 */
#include "src/foundation/kxlib/KXFileManager.h"

#include <filesystem>
#include <system_error>

#include "platform/app/Device.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxlib/KXMarkAsNoBackup.h"
#include "src/foundation/kxlib/KXSystemLog.h"

namespace fs = std::filesystem;

namespace {

// Databases of older versions that lived in the documents folder and are no longer used.
constexpr const char* kFileManagerOldDatabases[] = {"kxmsgdb", "kxspdl", "kxaddb", "kxadimagedb", "media", "contactdb"};
constexpr const char* kFileManagerOldFolders[] = {"imageCache", "tmp"};

// Any stored number other than 1 or 2 reads as the documents folder: a stored 7 gives 0, just like
// a first start with nothing stored.
int fileManagerStoredLocation() {
    const auto stored = platform::UserDefaults::standard().integer(KXFileManager::kDocumentLocationKey);
    if (stored == KXFileManager::DocumentLocationOfflineContent || stored == KXFileManager::DocumentLocationPrivateDocuments) {
        return static_cast<int>(stored);
    }
    return KXFileManager::DocumentLocationDocuments;
}

// Runs before the entries are moved, otherwise these leftovers would be carried into the new
// folder with the rest. Database names get ".sqlite" added ("media" means "media.sqlite"), while
// the folder names are used as they are.
void fileManagerRemoveOldFiles(const fs::path& documents) {
    for (const char* name : kFileManagerOldDatabases) {
        const fs::path file = documents / (std::string(name) + ".sqlite");
        if (platform::FileManager::fileExists(file) && platform::FileManager::remove(file)) {
            KXSystemLog::write(std::string("Removed old ") + name + " database");
        }
    }
    for (const char* name : kFileManagerOldFolders) {
        const fs::path folder = documents / name;
        if (platform::FileManager::fileExists(folder)) platform::FileManager::remove(folder);
    }
}

// Moves one entry, saying why when it fails.
bool fileManagerMoveEntry(const fs::path& from, const fs::path& to, std::string& reason) {
    std::error_code ec;
    // A rename would silently replace an existing file, so a taken name is refused first. The
    // status is that of the link itself, so even a link pointing nowhere counts as taken.
    if (fs::exists(fs::symlink_status(to, ec))) {
        reason = "an item of that name already exists";
        return false;
    }
    fs::rename(from, to, ec);
    if (!ec) return true;
    // A rename cannot cross file systems; only for that error is the platform's move tried. If it
    // fails too, the reason logged is still the one from the rename.
    if (ec == std::errc::cross_device_link && platform::FileManager::move(from, to)) return true;
    reason = ec.message();
    return false;
}

}  // namespace

std::string KXFileManager::documentsDirectory() { return platform::DeviceHome::current().documents().string(); }

std::string KXFileManager::cachesDirectory() { return platform::DeviceHome::current().caches().string(); }

std::string KXFileManager::privateDocumentsDirectory() {
    return (platform::DeviceHome::current().library() / "Private Documents").string();
}

// The whole text is compared, so "5.0.1" already gives PrivateDocuments.
int KXFileManager::desiredDocumentLocation() {
    return platform::Device::current().systemVersion() == "5.0" ? DocumentLocationOfflineContent
                                                                : DocumentLocationPrivateDocuments;
}

std::string KXFileManager::directoryPathForDocumentLocation(int location) {
    switch (location) {
        case DocumentLocationOfflineContent: return (fs::path(cachesDirectory()) / "OfflineContent").string();
        case DocumentLocationPrivateDocuments: return privateDocumentsDirectory();
        default: return documentsDirectory();
    }
}

std::string KXFileManager::preferredDocumentLocation() { return directoryPathForDocumentLocation(desiredDocumentLocation()); }

bool KXFileManager::setupDirectoriesAndMoveFilesAround() {
    const int stored = fileManagerStoredLocation();
    const int desired = desiredDocumentLocation();
    const fs::path documents = documentsDirectory();

    if (stored == DocumentLocationDocuments) fileManagerRemoveOldFiles(documents);

    const fs::path target = directoryPathForDocumentLocation(desired);
    if (!platform::FileManager::isDirectory(target) &&
        !platform::FileManager::createDirectory(target, true, fs::perms::owner_all)) {
        KXSystemLog::write("Fatal error: could not create director at " + target.string() + ": " +
                           (platform::FileManager::fileExists(target) ? "a file is in the way" : "creation failed"));
        // Leaves the stored location untouched, so the next start begins again from the same
        // source folder.
        return false;
    }

    // With equal locations there is nothing to move, but the target folder has been created above
    // if it was missing.
    if (stored != desired) {
        const fs::path source = directoryPathForDocumentLocation(stored);
        if (const auto names = platform::FileManager::contentsOfDirectory(source)) {
            for (const std::string& name : *names) {
                const fs::path from = source / name;
                const fs::path to = target / name;
                // The mark is set while the entry is still at its old path. A failed mark is only
                // logged, and the entry moves all the same.
                if (stored == DocumentLocationDocuments && !KXMarkAsNoBackup(from.c_str())) {
                    KXSystemLog::write("failed to mark as no backup: " + from.string());
                }
                std::string reason;
                if (!fileManagerMoveEntry(from, to, reason)) {
                    KXSystemLog::write("Failed to move " + from.string() + " to " + to.string() + ": " + reason);
                }
            }
        } else {
            KXSystemLog::write("Error iterating directory " + source.string() + " contents! not a readable folder");
        }
    }

    auto& defaults = platform::UserDefaults::standard();
    // Stored after the moves: a run cut short before this point finds the old location again and
    // continues with the entries still in the source folder.
    defaults.set(kDocumentLocationKey, desired);
    defaults.synchronize();
    return true;
}

bool KXFileManager::markAsNotBackup(const std::string& path) { return KXMarkAsNoBackup(path.c_str()); }

void KXFileManager::wipeDocuments() {
    const fs::path documents = documentsDirectory();
    const auto names = platform::FileManager::contentsOfDirectory(documents);
    if (!names) return;
    for (const std::string& name : *names) {
        const fs::path entry = documents / name;
        std::error_code ec;
        // Takes folders with all their contents, but removes a link without following it. The
        // error code form reports instead of throwing, so one stubborn entry does not keep the
        // others from being tried.
        fs::remove_all(entry, ec);
        if (ec) {
            KXSystemLog::write("failed to remove path " + entry.string() + " error=" + ec.message() + ", " +
                               std::to_string(ec.value()));
        }
    }
}
