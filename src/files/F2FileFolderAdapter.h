#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2FileFileAdapter;

// The sort codes of a folder's files (the folder list's "Sort" choices).
enum class F2FileSort : int {
    Default = 0, NameAscending = 1, NameDescending = 2, Type = 3, Revision = 4, Created = 5, Modified = 6, Size = 7
};

// A read-only view of one listed folder of the user's store: its subfolders (special ones first),
// its files and the changes the user may make there.
class F2FileFolderAdapter {
public:
    // `parentFolderId`: the id the listing was requested with for a listing's top folder (none for
    // the root), else the id of the folder that lists this one.
    F2FileFolderAdapter(platform::Value dict, std::optional<std::string> parentFolderId, bool specialFolder);

    std::optional<std::string> name() const;
    std::optional<std::string> folderId() const;
    std::optional<std::string> type() const;
    const std::optional<std::string>& parentFolderId() const { return parentFolderId_; }
    bool special() const { return special_; }
    const platform::Value& dict() const { return dict_; }

    std::size_t folderCount() const;
    std::size_t fileCount() const;
    // Special subfolders first. Past the end (the list changed since it was counted): none.
    std::shared_ptr<F2FileFolderAdapter> folderAtIndex(std::size_t index) const;
    std::shared_ptr<F2FileFileAdapter> fileAtIndex(std::size_t index) const;

    bool supportsDelete() const;
    bool supportsRename() const;
    bool supportsFolderAdd() const;
    bool supportsUpload() const;
    // The service's synthetic folders take no new folders and no uploads.
    bool syntheticFolderId() const;

    std::shared_ptr<F2FileFolderAdapter> folderAdapterByJustFolders() const;
    std::shared_ptr<F2FileFolderAdapter> folderAdapterByJustFiles() const;
    // Without the firm's folder, for picking a destination.
    std::shared_ptr<F2FileFolderAdapter> folderAdapterByReadOnly() const;
    std::shared_ptr<F2FileFolderAdapter> folderAdapterBySort(int sortCode) const;

    // Stores `value` under `key` only when it is present.
    static void setObjectForKeyInDict(const platform::Value* value, const std::string& key, platform::Value& dict);
    static platform::Value filterOutFirmFromFolders(const platform::Value& folders);
    // A copy of the file objects in the order of `sortCode`; unknown codes keep the server's order.
    static platform::Value sortFiles(int sortCode, const platform::Value& files);

private:
    bool changeableWithParent() const;

    platform::Value dict_;
    std::optional<std::string> parentFolderId_;
    bool special_;
};
