#pragma once

#include <string>

// Where the application keeps its files: the documents, caches and private documents folders of
// the device home, the document location chosen for per-user data and its one-time move at
// start-up, and the wipe of the documents folder at log-off. Never throws: failures go to the
// system log (KXSystemLog). Paths are UTF-8 texts. Callable from any thread.
class KXFileManager {
public:
    KXFileManager() = delete;

    // Document locations, stored in the user defaults under kDocumentLocationKey.
    enum DocumentLocation : int {
        DocumentLocationDocuments = 0,        // the documents folder (also when nothing is stored)
        DocumentLocationOfflineContent = 1,   // "OfflineContent" in the caches folder
        DocumentLocationPrivateDocuments = 2  // "Private Documents" in the library folder
    };
    static constexpr const char* kDocumentLocationKey = "DocumentLocation";

    // The folders of the current device home.
    static std::string documentsDirectory();
    static std::string cachesDirectory();
    static std::string privateDocumentsDirectory();

    // OfflineContent when the system's version text is exactly "5.0", otherwise PrivateDocuments.
    static int desiredDocumentLocation();
    // The folder of a location (the documents folder for a value outside the table).
    static std::string directoryPathForDocumentLocation(int location);
    // The folder of the desired location: where per-user data goes.
    static std::string preferredDocumentLocation();

    // Brings per-user files to the desired location once: drops the old databases of the
    // documents folder, creates the desired folder, moves every entry of the stored location's
    // folder into it (excluding them from backup when they come from the documents folder) and
    // stores the desired location. False only when the desired folder cannot be created.
    static bool setupDirectoriesAndMoveFilesAround();

    static bool markAsNotBackup(const std::string& path);

    // Removes every entry of the documents folder (at log-off). The private documents and caches
    // folders are left alone: their databases stay open and are emptied by their owners.
    static void wipeDocuments();
};
