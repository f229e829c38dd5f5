#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/app/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "tests/foundation/TempHomeTestSupport.h"

namespace fs = std::filesystem;

namespace {

class KXFileManagerTest : public foundation_test::TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        platform::Device::resetForTesting();
    }
    void TearDown() override {
        platform::Device::resetForTesting();
        TempHomeTest::TearDown();
    }

    fs::path documents() const { return home() / "Documents"; }
    fs::path privateDocuments() const { return home() / "Library" / "Private Documents"; }
    std::int64_t storedLocation() const {
        return platform::UserDefaults::standard().integer(KXFileManager::kDocumentLocationKey);
    }
};

TEST_F(KXFileManagerTest, FoldersAndTheDesiredLocation) {
    EXPECT_EQ(KXFileManager::documentsDirectory(), documents().string());
    EXPECT_EQ(KXFileManager::cachesDirectory(), (home() / "Library" / "Caches").string());
    EXPECT_EQ(KXFileManager::privateDocumentsDirectory(), privateDocuments().string());
    EXPECT_EQ(KXFileManager::directoryPathForDocumentLocation(0), documents().string());
    EXPECT_EQ(KXFileManager::directoryPathForDocumentLocation(1), (home() / "Library" / "Caches" / "OfflineContent").string());
    EXPECT_EQ(KXFileManager::directoryPathForDocumentLocation(2), privateDocuments().string());
    EXPECT_EQ(KXFileManager::directoryPathForDocumentLocation(9), documents().string());

    const struct {
        const char* systemVersion;
        int desired;
    } cases[] = {{"5.0", 1}, {"5.0.1", 2}, {"5", 2}, {"12.0", 2}};
    for (const auto& c : cases) {
        platform::Device::current().setSystemVersion(c.systemVersion);
        EXPECT_EQ(KXFileManager::desiredDocumentLocation(), c.desired) << c.systemVersion;
    }
    EXPECT_EQ(KXFileManager::preferredDocumentLocation(), privateDocuments().string());
}

TEST_F(KXFileManagerTest, FirstSetupMovesTheDocumentsIntoThePrivateFolderOnce) {
    foundation_test::writeText(documents() / "kxmsgdb.sqlite", "old");
    foundation_test::writeText(documents() / "media.sqlite", "old");
    foundation_test::writeText(documents() / "imageCache" / "a.png", "old");
    foundation_test::writeText(documents() / "persistentdb.sqlite", "mine");
    foundation_test::writeText(documents() / "story" / "1.html", "mine");

    ASSERT_TRUE(KXFileManager::setupDirectoriesAndMoveFilesAround());
    EXPECT_EQ(storedLocation(), 2);
    EXPECT_TRUE(fs::is_empty(documents()));
    EXPECT_EQ(foundation_test::readText(privateDocuments() / "persistentdb.sqlite"), "mine");
    EXPECT_EQ(foundation_test::readText(privateDocuments() / "story" / "1.html"), "mine");
    EXPECT_FALSE(fs::exists(privateDocuments() / "kxmsgdb.sqlite"));
    EXPECT_FALSE(fs::exists(privateDocuments() / "imageCache"));
    EXPECT_EQ(countLines("SYSTEM: Removed old kxmsgdb database"), 1u);
    EXPECT_EQ(countLines("SYSTEM: Removed old media database"), 1u);

    // A second run only confirms the folder.
    foundation_test::writeText(documents() / "later.txt", "x");
    ASSERT_TRUE(KXFileManager::setupDirectoriesAndMoveFilesAround());
    EXPECT_TRUE(fs::exists(documents() / "later.txt"));
    EXPECT_EQ(storedLocation(), 2);
}

TEST_F(KXFileManagerTest, AFailedMoveIsLoggedAndTheOthersStillMove) {
    foundation_test::writeText(documents() / "a.txt", "a");
    foundation_test::writeText(documents() / "b.txt", "b");
    foundation_test::writeText(privateDocuments() / "a.txt", "already there");

    ASSERT_TRUE(KXFileManager::setupDirectoriesAndMoveFilesAround());
    EXPECT_EQ(countLines("SYSTEM: Failed to move " + (documents() / "a.txt").string() + " to " +
                         (privateDocuments() / "a.txt").string() + ": "),
              1u);
    EXPECT_EQ(foundation_test::readText(documents() / "a.txt"), "a");
    EXPECT_EQ(foundation_test::readText(privateDocuments() / "a.txt"), "already there");
    EXPECT_EQ(foundation_test::readText(privateDocuments() / "b.txt"), "b");
}

TEST_F(KXFileManagerTest, SetupFailsWhenTheFolderCannotBeMade) {
    foundation_test::writeText(privateDocuments(), "a file in the way");
    foundation_test::writeText(documents() / "a.txt", "a");
    EXPECT_FALSE(KXFileManager::setupDirectoriesAndMoveFilesAround());
    EXPECT_EQ(countLines("SYSTEM: Fatal error: could not create director at " + privateDocuments().string()), 1u);
    EXPECT_TRUE(fs::exists(documents() / "a.txt"));
    EXPECT_EQ(storedLocation(), 0);
}

TEST_F(KXFileManagerTest, WipeEmptiesTheDocumentsOnly) {
    foundation_test::writeText(documents() / "a.txt", "a");
    foundation_test::writeText(documents() / "folder" / "b.txt", "b");
    foundation_test::writeText(privateDocuments() / "kept.sqlite", "kept");
    KXFileManager::wipeDocuments();
    EXPECT_TRUE(fs::is_directory(documents()));
    EXPECT_TRUE(fs::is_empty(documents()));
    EXPECT_EQ(foundation_test::readText(privateDocuments() / "kept.sqlite"), "kept");
}

}  // namespace
