/*
 * Checks file operations on a real temporary folder: atomic writes, reads, folder creation,
 * moving, copying, listing and the test for whether a path lies inside a folder. Failures are
 * expected as false or an empty optional, not as exceptions. Tests set up files with the fixture's
 * helper or FileManager itself, then verify the outcome through a second operation, so that a
 * return value alone is not trusted. The umask and folder permissions changed along the way are
 * put back inside the test.
 */
#include "platform/foundation/FileManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FileManager;

class FileManagerTest : public ::testing::Test {
protected:
    void put(const fs::path& relative, const std::string& contents) {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << contents;
    }
    // The marker text separates an unreadable or missing file from an empty one, which gives an
    // empty string.
    std::string text(const fs::path& relative) {
        auto bytes = FileManager::readFile(dir / relative);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    }

    testing_support::TempDir temp;
    // Refers into temp, which therefore has to be declared first.
    const fs::path& dir = temp.path();
};

fs::perms fileManagerTestMode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

TEST_F(FileManagerTest, AtomicWriteReplacesContentsAndLeavesNoTemporaryFile) {
    const fs::path file = dir / "state.bin";
    ASSERT_TRUE(FileManager::writeFileAtomically(file, std::string_view("first")));
    // The second write uses the byte overload and an explicit mode, and must apply both to the
    // file that is already there.
    ASSERT_TRUE(FileManager::writeFileAtomically(file, platform::Data{'s', 'e', 'c', 'o', 'n', 'd'},
                                                 fs::perms::owner_read | fs::perms::owner_write));
    EXPECT_EQ(text("state.bin"), "second");
    EXPECT_EQ(fileManagerTestMode(file), fs::perms::owner_read | fs::perms::owner_write);
    // An exact listing would expose a temporary file left beside the target.
    EXPECT_EQ(FileManager::contentsOfDirectory(dir), std::vector<std::string>{"state.bin"});

    ASSERT_TRUE(FileManager::writeFileAtomically(dir / "empty", std::string_view()));
    // An empty file gives a present but empty value, whereas a missing one gives no value.
    EXPECT_EQ(FileManager::readFile(dir / "empty"), platform::Data{});

    // A failed write leaves nothing behind either.
    EXPECT_FALSE(FileManager::writeFileAtomically(dir / "missing" / "file", std::string_view("x")));
    fs::create_directory(dir / "locked");
    // Without the write bit no file can be created in the folder, though it can still be listed.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // Root bypasses permission bits, so the write would succeed and the check would mean nothing.
    if (::geteuid() != 0) {
        EXPECT_FALSE(FileManager::writeFileAtomically(dir / "locked" / "file", std::string_view("x")));
        EXPECT_EQ(FileManager::contentsOfDirectory(dir / "locked"), std::vector<std::string>{});
    }
    // Write access is needed again for the temporary folder to be removed. The checks above do not
    // stop the test on failure, so this line is reached.
    fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST_F(FileManagerTest, ReadFileGivesNothingForWhatIsNoFile) {
    EXPECT_FALSE(FileManager::readFile(dir / "missing"));
    EXPECT_FALSE(FileManager::readFile(dir));
    // Long enough to reveal a read that stops after its first chunk.
    std::string large(200000, 'z');
    put("large", large);
    EXPECT_EQ(text("large"), large);
}

TEST_F(FileManagerTest, CreateDirectoryHonoursIntermediatesAndMode) {
    // The umask belongs to the whole process, so it is saved here and restored once both folders
    // exist. With 022 an intermediate folder made with default permissions would end up 0755, so
    // finding 0700 on "a" shows that the mode reaches parents as well.
    const auto oldMask = ::umask(022);
    EXPECT_TRUE(FileManager::createDirectory(dir / "a" / "b" / "c", true, fs::perms::owner_all));
    ::umask(077);
    // Under umask 077 a plain mkdir with 0755 would give 0700, so the mode has to be applied
    // separately.
    EXPECT_TRUE(FileManager::createDirectory(dir / "open", true, static_cast<fs::perms>(0755)));
    ::umask(oldMask);
    EXPECT_EQ(fileManagerTestMode(dir / "a" / "b" / "c"), fs::perms::owner_all);
    EXPECT_EQ(fileManagerTestMode(dir / "a"), fs::perms::owner_all);
    EXPECT_EQ(fileManagerTestMode(dir / "open"), static_cast<fs::perms>(0755)) << "the umask must not narrow it";

    EXPECT_TRUE(FileManager::createDirectory(dir / "a" / "b")) << "an existing folder is fine with intermediates";
    EXPECT_FALSE(FileManager::createDirectory(dir / "a" / "b", false)) << "but not without";
    EXPECT_FALSE(FileManager::createDirectory(dir / "x" / "y", false)) << "a missing parent without intermediates";
    // Succeeds only if the failed call before it did not create x as a side effect.
    EXPECT_TRUE(FileManager::createDirectory(dir / "x", false));
    put("file", "f");
    // An existing regular file does not count as an existing folder, whether it is the target or,
    // as in the next check, a parent.
    EXPECT_FALSE(FileManager::createDirectory(dir / "file"));
    EXPECT_FALSE(FileManager::createDirectory(dir / "file" / "sub"));
}

TEST_F(FileManagerTest, RemoveMoveAndCopy) {
    put("tree/one.txt", "1");
    put("tree/sub/two.txt", "2");
    put("other.txt", "other");

    EXPECT_TRUE(FileManager::copy(dir / "tree", dir / "copy"));
    EXPECT_EQ(text("copy/sub/two.txt"), "2");
    EXPECT_FALSE(FileManager::copy(dir / "tree", dir / "copy")) << "copy never replaces";
    EXPECT_FALSE(FileManager::copy(dir / "missing", dir / "copy2"));

    EXPECT_FALSE(FileManager::move(dir / "other.txt", dir / "tree/one.txt")) << "move never replaces";
    EXPECT_EQ(text("tree/one.txt"), "1");
    // The refused move must have left its source in place, because the same file is moved here.
    EXPECT_TRUE(FileManager::move(dir / "other.txt", dir / "tree/moved.txt"));
    EXPECT_FALSE(FileManager::fileExists(dir / "other.txt"));
    EXPECT_EQ(text("tree/moved.txt"), "other");
    EXPECT_FALSE(FileManager::move(dir / "missing", dir / "somewhere"));

    EXPECT_TRUE(FileManager::removeContents(dir / "tree"));
    EXPECT_TRUE(FileManager::isDirectory(dir / "tree"));
    EXPECT_EQ(FileManager::contentsOfDirectory(dir / "tree"), std::vector<std::string>{});
    // The path is a file, and only a folder has contents to remove.
    EXPECT_FALSE(FileManager::removeContents(dir / "copy/one.txt"));

    EXPECT_TRUE(FileManager::remove(dir / "copy"));
    EXPECT_FALSE(FileManager::fileExists(dir / "copy"));
    EXPECT_FALSE(FileManager::remove(dir / "copy"));
    // A missing folder gives no value, while the emptied folder above gave an empty list.
    EXPECT_FALSE(FileManager::contentsOfDirectory(dir / "copy"));
}

TEST_F(FileManagerTest, AttributesAndListing) {
    // The slack of two seconds on either side absorbs whole-second rounding and coarse file
    // timestamps.
    const auto before = static_cast<double>(std::time(nullptr)) - 2;
    put("b.txt", "12345");
    put("a/inner", "");
    auto file = FileManager::attributes(dir / "b.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size, 5u);
    EXPECT_FALSE(file->isDirectory);
    EXPECT_GE(file->modificationDate.secondsSince1970, before);
    EXPECT_LE(file->modificationDate.secondsSince1970, static_cast<double>(std::time(nullptr)) + 2);
    auto folder = FileManager::attributes(dir / "a");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->isDirectory);
    EXPECT_FALSE(FileManager::attributes(dir / "missing"));
    // Names are sorted, since b.txt was created first, and limited to direct entries, so a/inner
    // is absent.
    EXPECT_EQ(FileManager::contentsOfDirectory(dir), (std::vector<std::string>{"a", "b.txt"}));
    EXPECT_TRUE(FileManager::setExcludedFromBackup(dir / "b.txt", true));
}

TEST_F(FileManagerTest, IsInsideConfinesNamesToTheFolder) {
    const fs::path base = dir / "base";
    fs::create_directories(base / "real");
    fs::create_directories(dir / "outside");
    // Its name begins with the text "base", so a plain string prefix comparison would wrongly
    // accept it.
    fs::create_directories(dir / "base-evil");
    // Two links probe resolution on disk: this one leads out of the folder, while the next stays
    // within it.
    fs::create_directory_symlink(dir / "outside", base / "escape");
    fs::create_directory_symlink(base / "real", base / "alias");
    struct Case {
        fs::path candidate;
        bool inside;
    };
    // Relative candidates are taken from the base, and the target need not exist. The base is not
    // inside itself. Dots and links are both resolved: real/../file stays in, whereas
    // new/../../base-evil climbs to the sibling and escape/file follows the link out.
    const Case cases[] = {
        {base / "file", true},
        {base / "new" / "deeper" / "file", true},
        {base / "real" / ".." / "file", true},
        {"relative/name", true},
        {"alias/file", true},
        {base, false},
        {base / ".", false},
        {base / "..", false},
        {"../outside/file", false},
        {base / "real" / ".." / ".." / "outside", false},
        {dir / "base-evil" / "file", false},
        {"/etc/passwd", false},
        {"escape/file", false},
        {base / "escape", false},
        {"new/../../base-evil", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileManager::isInside(base, c.candidate), c.inside) << c.candidate;
    }
}

}  // namespace
