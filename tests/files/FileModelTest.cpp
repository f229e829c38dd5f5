// The file screens' model: folders and their permissions, derived views, the sort, and the faces
// of store files and uploads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "src/files/F2FileFileAdapter.h"
#include "src/files/F2FileFolderAdapter.h"

namespace {

// Takes literals written in the tests. Text that does not parse is a mistake in the fixture, not a
// case under test.
platform::Value json(const std::string& text) { return platform::JsonSerialization::parse(text); }

// Splices the id and the type between raw string pieces without escaping, so neither may hold a
// quote or a backslash. The name is the id with an N in front: folder("A", "U") gives
// {"properties":{"name":"NA","folderId":"A","folderType":"U"}}.
platform::Value folder(const std::string& id, const std::string& type) {
    return json(R"({"properties":{"name":"N)" + id + R"(","folderId":")" + id + R"(","folderType":")" + type + "\"}}");
}

std::vector<std::string> names(const F2FileFolderAdapter& f) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < f.fileCount(); ++i) out.push_back(f.fileAtIndex(i)->displayName());
    return out;
}

// Marks a special folder with a trailing star and turns a missing id into an empty string, so one
// vector comparison checks order, identity and the special flag together.
std::vector<std::string> folderIds(const F2FileFolderAdapter& f) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < f.folderCount(); ++i)
        out.push_back(f.folderAtIndex(i)->folderId().value_or("") + (f.folderAtIndex(i)->special() ? "*" : ""));
    return out;
}

TEST(FileFolderAdapterTest, SpecialFoldersComeFirstAndIndexesPastTheEndGiveNone) {
    const auto dict = json(R"({"properties":{"folderId":"P","folderType":"U"},
        "specialFolders":[{"properties":{"folderId":"S"}}],
        "folders":[{"properties":{"folderId":"A"}},{"properties":{"folderId":"B"}}],
        "files":[{"name":"one"}]})");
    // The second argument is the parent of the listed folder itself and the third its special
    // flag. One special and two plain folders make the count of 3 below.
    const F2FileFolderAdapter f(dict, std::string("Q"), false);
    EXPECT_EQ(f.folderCount(), 3u);
    EXPECT_EQ(folderIds(f), (std::vector<std::string>{"S*", "A", "B"}));
    // The parent of a child is the listed folder's own id, P, not Q, which is the parent of P.
    EXPECT_EQ(f.folderAtIndex(1)->parentFolderId(), std::optional<std::string>("P"));
    EXPECT_EQ(f.folderAtIndex(3), nullptr);
    EXPECT_EQ(f.fileAtIndex(1), nullptr);
    ASSERT_NE(f.fileAtIndex(0), nullptr);
    EXPECT_EQ(f.fileAtIndex(0)->parentFolderId(), "P");
    EXPECT_EQ(f.fileAtIndex(0)->parentFolderType(), "U");

    // No special folders and no files arrays here, and the second folder entry is an empty object,
    // which still counts. The special flag given for the outer folder is not handed down to its
    // children.
    const F2FileFolderAdapter noSpecials(json(R"({"folders":[{"properties":{"folderId":"A"}},{}]})"), std::nullopt, true);
    EXPECT_EQ(noSpecials.folderCount(), 2u);
    EXPECT_FALSE(noSpecials.folderAtIndex(0)->special());
    EXPECT_EQ(noSpecials.fileCount(), 0u);
}

TEST(FileFolderAdapterTest, PermissionsFollowTypeParentAndFixedFolders) {
    struct Case {
        const char* what;
        std::string id, type;
        // Absent and empty are separate rows in the table, yet both must give the same answers:
        // upload and nothing else.
        std::optional<std::string> parent;
        bool special;
        bool remove, rename, folderAdd, upload;
    };
    // The type U is needed for every right granted here, and the special flag takes them all away.
    // Without a parent only upload is left. Below parent 0000000000000002 only delete is lost,
    // while the three synthetic ids keep delete and rename but take no new folders or uploads.
    const std::vector<Case> cases = {
        {"a user folder in a user folder", "A", "U", "P", false, true, true, true, true},
        {"the root", "R", "S", std::nullopt, true, false, false, false, false},
        {"a user folder listed as the root", "R", "U", std::nullopt, false, false, false, false, true},
        {"an empty parent id", "A", "U", "", false, false, false, false, true},
        {"a special user folder", "A", "U", "P", true, false, false, false, false},
        {"another type", "A", "S", "P", false, false, false, false, false},
        {"in the undeletable folder", "A", "U", "0000000000000002", false, false, true, true, true},
        {"synthetic 7", "0000000000000007", "U", "P", false, true, true, false, false},
        {"synthetic 8", "0000000000000008", "U", "P", false, true, true, false, false},
        {"synthetic 10", "0000000000000010", "U", "P", false, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const F2FileFolderAdapter f(folder(c.id, c.type), c.parent, c.special);
        EXPECT_EQ(f.supportsDelete(), c.remove);
        EXPECT_EQ(f.supportsRename(), c.rename);
        EXPECT_EQ(f.supportsFolderAdd(), c.folderAdd);
        EXPECT_EQ(f.supportsUpload(), c.upload);
    }
}

TEST(FileFileAdapterTest, FilesAnswerFromTheirObjectAndTheirFolder) {
    struct Case {
        const char* what;
        std::string folderId, type;
        bool rename, compose, remove;
    };
    // Rename and compose follow the type of the holding folder alone. Delete also looks at the
    // folder's id, so 0000000000000002 refuses it even with type U.
    const std::vector<Case> cases = {
        {"a user folder", "A", "U", true, true, true},
        {"the undeletable folder", "0000000000000002", "U", true, true, false},
        {"another type", "A", "F", false, false, false},
    };
    const auto file = json(R"({"fileId":"F1","name":"Q3.pdf","mimeTypeName":"PDF Document","docId":"FILE_9",
                              "size":2048,"modified":1700000000.5,"extra":[1]})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const F2FileFileAdapter a(file, c.folderId, c.type);
        EXPECT_EQ(a.supportsRename(), c.rename);
        EXPECT_EQ(a.supportsCompose(), c.compose);
        EXPECT_EQ(a.supportsDelete(), c.remove);
    }
    const F2FileFileAdapter a(file, "A", "U");
    EXPECT_EQ(a.displayName(), "Q3.pdf");
    EXPECT_EQ(a.displayType(), std::optional<std::string>("PDF Document"));
    // The descriptor joins the file id and the name with an underscore: F1 and Q3.pdf.
    EXPECT_EQ(a.descriptor(), std::optional<std::string>("F1_Q3.pdf"));
    EXPECT_EQ(a.documentId(), "FILE_9");
    EXPECT_EQ(a.fileId(), "F1");
    EXPECT_EQ(a.totalSize(), 2048);
    EXPECT_EQ(a.localFileSize(), 2048u);
    EXPECT_EQ(a.timeOfArrival()->secondsSince1970, 1700000000.5);
    // A store file counts as complete and not failed from its object alone, with nothing
    // downloaded in this test.
    EXPECT_TRUE(a.showOfflineStatus());
    EXPECT_TRUE(a.complete());
    EXPECT_FALSE(a.failed());
    EXPECT_FALSE(a.queueTime());
    EXPECT_FALSE(a.answersSubTitle());

    // Missing or hostile values: the start of 1970, no size, sizes clamped.
    const F2FileFileAdapter bare(json(R"({"size":-5,"modified":"yesterday"})"), "A", "U");
    // The text "yesterday" is no number, so the time falls back to 0, and the size of -5 is raised
    // to 0.
    EXPECT_EQ(bare.timeOfArrival()->secondsSince1970, 0);
    EXPECT_EQ(bare.totalSize(), 0);
    EXPECT_FALSE(bare.displayType());
    // 1e300 is far beyond a 64-bit integer, so it has to be capped before it is converted. The cap
    // is 10 to the power of 15.
    EXPECT_EQ(F2FileFileAdapter(json(R"({"size":1e300})"), "A", "U").totalSize(), 1'000'000'000'000'000);
}

TEST(FileFolderAdapterTest, SortCodesOrderTheFilesOnly) {
    // The folders stand in the order Z, A to show that no sort code moves them. The file gamma has
    // no modified time, and the types mix upper and lower case.
    const auto dict = json(R"({"properties":{"folderId":"P","folderType":"U"},
        "folders":[{"properties":{"folderId":"Z"}},{"properties":{"folderId":"A"}}],
        "files":[{"name":"beta","mimeTypeName":"Text","size":30,"modified":200},
                 {"name":"Alpha","mimeTypeName":"pdf","size":10,"modified":300},
                 {"name":"gamma","mimeTypeName":"Image","size":20}]})");
    const F2FileFolderAdapter f(dict, std::string("Q"), false);
    struct Case {
        int code;
        std::vector<std::string> order;
    };
    // Code 3 ignores case: Image, pdf, Text, where plain byte order would put Text before pdf.
    // Code 6 is newest first, 300 then 200, with the undated gamma last. Code 7 is by size
    // upwards: 10, 20, 30. Codes 0, 4, 5 and the unknown 99 leave these files in the order given.
    const std::vector<Case> cases = {
        {0, {"beta", "Alpha", "gamma"}}, {1, {"Alpha", "beta", "gamma"}}, {2, {"gamma", "beta", "Alpha"}},
        {3, {"gamma", "Alpha", "beta"}}, {4, {"beta", "Alpha", "gamma"}}, {5, {"beta", "Alpha", "gamma"}},
        {6, {"Alpha", "beta", "gamma"}}, {7, {"Alpha", "gamma", "beta"}}, {99, {"beta", "Alpha", "gamma"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto sorted = f.folderAdapterBySort(c.code);
        EXPECT_EQ(names(*sorted), c.order);
        EXPECT_EQ(folderIds(*sorted), (std::vector<std::string>{"Z", "A"}));
        // A sorted copy keeps the parent it came with, Q. The folders-only view in the next test
        // reports P instead.
        EXPECT_EQ(sorted->parentFolderId(), std::optional<std::string>("Q"));
    }
}

TEST(FileFolderAdapterTest, DerivedViewsKeepOnlyTheirMembers) {
    const auto dict = json(R"({"properties":{"folderId":"P","folderType":"U"},
        "specialFolders":[{"properties":{"folderId":"0000000000000002"}},{"properties":{"folderId":"0000000000000005"}},
                          {"properties":{"folderId":"0000000000000007"}}],
        "folders":[{"properties":{"folderId":"A"}}],
        "files":[{"name":"one"}]})");
    const F2FileFolderAdapter f(dict, std::string("Q"), true);
    const auto folders = f.folderAdapterByJustFolders();
    EXPECT_EQ(folders->fileCount(), 0u);
    // Three special folders and one plain one.
    EXPECT_EQ(folders->folderCount(), 4u);
    // This view hangs below the folder it was made from, so its parent is P and not the Q given
    // above.
    EXPECT_EQ(folders->parentFolderId(), std::optional<std::string>("P"));
    EXPECT_TRUE(folders->special());
    const auto files = f.folderAdapterByJustFiles();
    EXPECT_EQ(files->folderCount(), 0u);
    EXPECT_EQ(names(*files), std::vector<std::string>{"one"});
    // Of the special folders only 0000000000000005 is dropped. The plain folder, the file and the
    // folder's own id stay.
    const auto readOnly = f.folderAdapterByReadOnly();
    EXPECT_EQ(folderIds(*readOnly), (std::vector<std::string>{"0000000000000002*", "0000000000000007*", "A"}));
    EXPECT_EQ(readOnly->fileCount(), 1u);
    EXPECT_EQ(readOnly->folderId(), std::optional<std::string>("P"));
    // A view of a folder without the members has none either.
    const auto bare = F2FileFolderAdapter(json("{}"), std::nullopt, false).folderAdapterByReadOnly();
    // The view leaves the key out altogether instead of adding an empty array.
    EXPECT_FALSE(bare->dict().contains("folders"));
    EXPECT_FALSE(bare->folderId());
}

}  // namespace
