/*
 * Checks that file names resolve to paths directly inside their fixed folders, and that unlink
 * deletes a file or link but nothing behind it. The folders come from the fresh device home that
 * the base fixture sets up, so the links made here stay within the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "src/datacore/TarvoUtil/FileSystem.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::literals;

class PathsTest : public datacore_test::DataCoreTest {};

TEST_F(PathsTest, NamesStayInTheirFolder) {
    EXPECT_EQ(fs::path(Tarvo::Paths::databasePath("a.sqlite")),
              fs::path(KXFileManager::preferredDocumentLocation()) / "a.sqlite");
    // Asked after databasePath has run, when the folder must exist and be ready for a database.
    EXPECT_TRUE(fs::is_directory(KXFileManager::preferredDocumentLocation()));
    EXPECT_EQ(fs::path(Tarvo::Paths::cachePath("c.sqlite")), fs::path(KXFileManager::cachesDirectory()) / "c.sqlite");
    EXPECT_EQ(fs::path(Tarvo::Paths::legacyDatabasePath("l.sqlite")),
              fs::path(KXFileManager::documentsDirectory()) / "l.sqlite");

    // The s suffix matters for the last name: it keeps all three characters of "a\0b", where a
    // plain C string would end at the NUL and pass as the valid name "a".
    for (const std::string& bad : {""s, "."s, ".."s, "../x.sqlite"s, "a/b"s, "/etc/passwd"s, "a\0b"s}) {
        EXPECT_THROW(Tarvo::Paths::databasePath(bad), KXInvalidArgumentException) << bad;
        EXPECT_THROW(Tarvo::Paths::cachePath(bad), KXInvalidArgumentException) << bad;
        EXPECT_THROW(Tarvo::Paths::legacyDatabasePath(bad), KXInvalidArgumentException) << bad;
    }

    // A link planted in the folder is refused, even one whose target does not exist yet.
    fs::create_symlink(scratch("outside"), fs::path(KXFileManager::preferredDocumentLocation()) / "link.sqlite");
    // The link's target was never created, so a check that follows links would find nothing there
    // and let the name through.
    EXPECT_THROW(Tarvo::Paths::databasePath("link.sqlite"), KXInvalidArgumentException);
}

TEST_F(PathsTest, UnlinkRemovesOnlyTheFileAndMissingIsNoError) {
    const std::string target = scratch("target").string();
    std::ofstream(target) << "keep";
    const std::string link = Tarvo::Paths::cachePath("link");
    fs::create_symlink(target, link);

    EXPECT_TRUE(Tarvo::FileSystem::exists(link));
    EXPECT_TRUE(Tarvo::FileSystem::unlink(link));
    // Looks at the link itself through symlink_status; plain exists would follow it and report on
    // the target instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(Tarvo::FileSystem::unlink(link));  // missing: no error

    const std::string folder = scratch("folder").string();
    fs::create_directory(folder);
    // A folder is refused even when it is empty, and it must still be there afterwards.
    EXPECT_FALSE(Tarvo::FileSystem::unlink(folder));
    EXPECT_TRUE(fs::exists(folder));
}

}  // namespace
