#pragma once

#include <string>

// Where the data core's files live. Each function joins one plain file name to its folder; a name
// that is empty, "." or "..", or holds "/" or a NUL byte, and a name that is a link, is refused
// with KXInvalidArgumentException, so a name can never reach a file elsewhere. Names built from outside text should still be hex-encoded (`Tarvo::Sql::hexString`).
namespace Tarvo::Paths {

// In the application's preferred document location, the folder for per-user data (created, owner
// only, when missing).
std::string databasePath(const std::string& fileName);
// In the caches folder, whose contents the system may purge (created when missing).
std::string cachePath(const std::string& fileName);
// In the documents folder, where versions before the move to the preferred location kept their
// databases; for finding and removing those files.
std::string legacyDatabasePath(const std::string& fileName);

}  // namespace Tarvo::Paths
