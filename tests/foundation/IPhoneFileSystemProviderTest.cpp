/*
 * Runs IPhoneFileSystemProvider against a temporary home folder and checks where files land, what
 * they hold and how failures are told. A call names folder components, a file name and a path
 * type, which the provider joins below the base folder of that type; save and its like hand the
 * full path back through an out parameter. The fixture makes a fresh provider for each of its
 * tests. Failures arrive as KXFileSystemException, whose text is compared word for word where
 * callers could tell cases apart by it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/KXFileSystemException.h"
#include "src/foundation/kxlib/FileSystemUtil.h"
#include "src/foundation/kxlib/IPhoneFileSystemProvider.h"
#include "tests/foundation/TempHomeTestSupport.h"

namespace fs = std::filesystem;
using Components = std::vector<std::string>;

namespace {

std::vector<char> providerTestBytes(const std::string& text) { return std::vector<char>(text.begin(), text.end()); }

class IPhoneFileSystemProviderTest : public foundation_test::TempHomeTest {
protected:
    void SetUp() override {
        // The home has to be in place first: creating a provider already works on folders below
        // it, as the last test shows.
        TempHomeTest::SetUp();
        provider_ = IPhoneFileSystemProvider::create();
    }

    // The expected base folders are written out here, so that the provider's own path building is
    // not used to check itself.
    std::string temporary() const { return (home() / "tmp").string(); }
    std::string logs() const { return (home() / "Library" / "Caches" / "logs").string(); }

    std::shared_ptr<IPhoneFileSystemProvider> provider_;
    std::string fullPath_;
};

TEST(FileSystemUtilTest, Join) {
    EXPECT_EQ(FileSystemUtil::join({}, "/"), "");
    EXPECT_EQ(FileSystemUtil::join({"a"}, "/"), "a");
    EXPECT_EQ(FileSystemUtil::join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(FileSystemUtil::join({"", ""}, "/"), "/");
}

TEST_F(IPhoneFileSystemProviderTest, DirectoryWithPathStartsAtTheBaseOfItsTypeAndEndsWithASlash) {
    // The type is a plain int so that a value outside the enumeration can be listed; the cast
    // comes at the call. A component that already ends in a slash gets no second one.
    const struct {
        Components components;
        int type;
        std::string expected;
    } cases[] = {
        {{}, FileSystemProvider::TemporaryPath, temporary() + "/"},
        {{"a", "b"}, FileSystemProvider::LogPath, logs() + "/a/b/"},
        {{"a/"}, FileSystemProvider::LogPath, logs() + "/a/"},
        {{"x"}, 7, temporary() + "/x/"},  // an unknown type counts as temporary
    };
    for (const auto& c : cases) {
        std::string folder;
        provider_->directoryWithPath(c.components, folder, static_cast<FileSystemProvider::PathType>(c.type));
        EXPECT_EQ(folder, c.expected);
    }
}

TEST_F(IPhoneFileSystemProviderTest, SaveLoadAppendAndSize) {
    provider_->save({"new", "folder"}, "f.txt", providerTestBytes("hello"), fullPath_, FileSystemProvider::TemporaryPath);
    EXPECT_EQ(fullPath_, temporary() + "/new/folder/f.txt");
    struct stat info {};
    ASSERT_EQ(::stat(fullPath_.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    provider_->append({"new", "folder"}, "f.txt", providerTestBytes(" world"), fullPath_, FileSystemProvider::TemporaryPath);
    // Filled beforehand to show that load replaces the contents instead of adding to them.
    std::vector<char> loaded{'o', 'l', 'd'};
    provider_->load({"new", "folder"}, "f.txt", loaded, fullPath_, FileSystemProvider::TemporaryPath);
    EXPECT_EQ(std::string(loaded.begin(), loaded.end()), "hello world");
    EXPECT_EQ(provider_->sizeInBytes({"new", "folder"}, "f.txt", fullPath_, FileSystemProvider::TemporaryPath), 11u);

    // Saving again replaces the file as a whole; log files go below the caches folder.
    provider_->save({}, "l.log", providerTestBytes("1"), fullPath_, FileSystemProvider::LogPath);
    provider_->save({}, "l.log", providerTestBytes("22"), fullPath_, FileSystemProvider::LogPath);
    EXPECT_EQ(fullPath_, logs() + "/l.log");
    EXPECT_EQ(foundation_test::readText(fullPath_), "22");
}

// An absent file is an ordinary answer for exists, sizeInBytes and remove: false, 0 and no throw.
// load and append throw, since they have nothing to work on.
TEST_F(IPhoneFileSystemProviderTest, MissingFilesAndBlankNames) {
    EXPECT_FALSE(provider_->exists({}, "absent", fullPath_, FileSystemProvider::TemporaryPath));
    EXPECT_EQ(provider_->sizeInBytes({}, "absent", fullPath_, FileSystemProvider::TemporaryPath), 0u);
    EXPECT_NO_THROW(provider_->remove({}, "absent", fullPath_, FileSystemProvider::TemporaryPath));

    std::vector<char> contents;
    try {
        provider_->load({}, "absent", contents, fullPath_, FileSystemProvider::TemporaryPath);
        ADD_FAILURE() << "loaded";
    } catch (const KXFileSystemException& e) {
        EXPECT_EQ(std::string(e.what()), "Error(No such file or directory) loading data from file: " + temporary() + "/absent");
    }
    try {
        provider_->append({}, "absent", providerTestBytes("x"), fullPath_, FileSystemProvider::TemporaryPath);
        ADD_FAILURE() << "appended";
    } catch (const KXFileSystemException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "IPhoneFileSystemProvider::append: failed to open file '" + temporary() + "/absent'");
    }
    EXPECT_FALSE(fs::exists(temporary() + "/absent")) << "append never creates";

    const std::string blank = "filename is blank";
    // Turns the outcome into text. A call that does not throw yields "no failure", which matches
    // no expected reason, and an exception of an unrelated type passes through and fails the test.
    auto reasonOf = [](auto&& operation) {
        try {
            operation();
        } catch (const KXFileSystemException& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    const auto T = FileSystemProvider::TemporaryPath;
    EXPECT_EQ(reasonOf([&] { provider_->load({}, "", contents, fullPath_, T); }), blank);
    EXPECT_EQ(reasonOf([&] { provider_->save({}, "", contents, fullPath_, T); }), blank);
    EXPECT_EQ(reasonOf([&] { provider_->exists({}, "", fullPath_, T); }), blank);
    EXPECT_EQ(reasonOf([&] { provider_->remove({}, "", fullPath_, T); }), blank);
    EXPECT_EQ(reasonOf([&] { provider_->append({}, "", contents, fullPath_, T); }), blank);
    EXPECT_EQ(reasonOf([&] { provider_->sizeInBytes({}, "", fullPath_, T); }), blank);
    EXPECT_EQ(reasonOf([&] { provider_->move({}, "", T, {}, "b", T); }),
              "IPhoneFileSystemProvider::move: Filename to copy from is blank");
    EXPECT_EQ(reasonOf([&] { provider_->move({}, "a", T, {}, "", T); }),
              "IPhoneFileSystemProvider::move: Filename to copy to is blank");
}

TEST_F(IPhoneFileSystemProviderTest, MoveReplacesTheDestinationAndReportsAFailedMove) {
    const auto T = FileSystemProvider::TemporaryPath;
    const auto L = FileSystemProvider::LogPath;
    provider_->save({}, "a", providerTestBytes("new"), fullPath_, T);
    // This save also makes the folder "old" below the log base, which move needs because it makes
    // none itself.
    provider_->save({"old"}, "b", providerTestBytes("old"), fullPath_, L);
    provider_->move({}, "a", T, {"old"}, "b", L);
    EXPECT_FALSE(fs::exists(temporary() + "/a"));
    EXPECT_EQ(foundation_test::readText(logs() + "/old/b"), "new");

    // The destination folder is not made: the move fails, says so, and the source stays.
    provider_->save({}, "c", providerTestBytes("c"), fullPath_, T);
    EXPECT_THROW(provider_->move({}, "c", T, {"absent"}, "c", T), KXFileSystemException);
    EXPECT_EQ(foundation_test::readText(temporary() + "/c"), "c");

    // A missing source fails without costing the destination.
    EXPECT_THROW(provider_->move({}, "gone", T, {"old"}, "b", L), KXFileSystemException);
    // The destination must survive a failed move, so it cannot be deleted before the source is
    // known to exist.
    EXPECT_EQ(foundation_test::readText(logs() + "/old/b"), "new");
}

TEST_F(IPhoneFileSystemProviderTest, NamesFromOutsideStayInTheirFolder) {
    const auto T = FileSystemProvider::TemporaryPath;
    // From home/tmp each of the first three would reach home/escaped: "a", "..", ".." goes down
    // one and up two, which is one above the base. The last name, ".", is the folder itself and
    // not a file in it.
    const struct {
        Components components;
        std::string fileName;
    } cases[] = {
        {{".."}, "escaped"},
        {{}, "../escaped"},
        {{"a", "..", ".."}, "escaped"},
        {{}, "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FileSystemUtil::join(c.components, "/") + " " + c.fileName);
        EXPECT_THROW(provider_->save(c.components, c.fileName, providerTestBytes("x"), fullPath_, T),
                     KXFileSystemException);
        EXPECT_THROW(provider_->exists(c.components, c.fileName, fullPath_, T), KXFileSystemException);
    }
    EXPECT_FALSE(fs::exists(home() / "escaped"));

    // A link inside the folder that points out of it is outside too.
    fs::create_directories(dir_.path() / "outside");
    fs::create_directory_symlink(dir_.path() / "outside", temporary() + "/link");
    // The text "link/f" has no ".." in it, so the check has to follow links and not merely look at
    // the names.
    EXPECT_THROW(provider_->save({"link"}, "f", providerTestBytes("x"), fullPath_, T), KXFileSystemException);
    EXPECT_FALSE(fs::exists(dir_.path() / "outside" / "f"));

    std::string folder;
    std::vector<std::string> names{"stale"};
    EXPECT_THROW(provider_->getFiles({".."}, folder, names, T), KXFileSystemException);
}

TEST_F(IPhoneFileSystemProviderTest, GetFilesListsTheFolder) {
    const auto L = FileSystemProvider::LogPath;
    std::string folder;
    std::vector<std::string> names{"stale"};
    // Nothing has been saved in this folder yet; the stale name must go all the same.
    provider_->getFiles({"day"}, folder, names, L);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(folder, logs() + "/day/");

    // Saved in reverse, so that the expected order shows sorting by name and not by age.
    provider_->save({"day"}, "2.log", providerTestBytes("b"), fullPath_, L);
    provider_->save({"day"}, "1.log", providerTestBytes("a"), fullPath_, L);
    provider_->getFiles({"day"}, folder, names, L);
    EXPECT_EQ(names, (std::vector<std::string>{"1.log", "2.log"}));
}

TEST_F(IPhoneFileSystemProviderTest, TheOldLogFolderOfTheDocumentsIsRemoved) {
    foundation_test::writeText(home() / "Documents" / "logs" / "old.log", "x");
    foundation_test::writeText(home() / "Documents" / "keep.txt", "x");
    // The clean-up happens on construction. The fixture's provider was made before these files
    // existed, so a second one is needed.
    IPhoneFileSystemProvider provider;
    EXPECT_FALSE(fs::exists(home() / "Documents" / "logs"));
    EXPECT_TRUE(fs::exists(home() / "Documents" / "keep.txt"));
}

}  // namespace
