#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxlib/FileSystemProvider.h"

// The device's file system provider, over the temporary folder of the device home and the
// caches folder's "logs". Holds fixed paths only: usable from any thread, each operation on its
// own. Components and names may come from outside: a path that would leave its base folder
// (through "..", an absolute part or a link pointing out) is refused with KXFileSystemException.
class IPhoneFileSystemProvider : public FileSystemProvider {
public:
    static std::shared_ptr<IPhoneFileSystemProvider> create();

    // Takes the folders of the current device home and removes the older log folder.
    IPhoneFileSystemProvider();
    ~IPhoneFileSystemProvider() override;

    void load(const std::vector<std::string>& components, const std::string& fileName, std::vector<char>& contents,
              std::string& fullPath, PathType type) override;
    // Creates missing folders; replaces the file as a whole (readers never see a part of it).
    void save(const std::vector<std::string>& components, const std::string& fileName,
              const std::vector<char>& contents, std::string& fullPath, PathType type) override;
    bool exists(const std::vector<std::string>& components, const std::string& fileName, std::string& fullPath,
                PathType type) override;
    // A file that is not there is no error.
    void remove(const std::vector<std::string>& components, const std::string& fileName, std::string& fullPath,
                PathType type) override;
    // Never creates the file.
    void append(const std::vector<std::string>& components, const std::string& fileName,
                const std::vector<char>& contents, std::string& fullPath, PathType type) override;
    // Replaces an existing destination; does not create the destination folder. A move that
    // fails throws.
    void move(const std::vector<std::string>& fromComponents, const std::string& fromFileName, PathType fromType,
              const std::vector<std::string>& toComponents, const std::string& toFileName, PathType toType) override;
    // 0 when the file's attributes cannot be read.
    std::uint64_t sizeInBytes(const std::vector<std::string>& components, const std::string& fileName,
                              std::string& fullPath, PathType type) override;

    // The base folder, "/", the components joined by "/", and a final "/".
    void directoryWithPath(const std::vector<std::string>& components, std::string& folder, PathType type) const;
    // The names of the folder's entries (sorted); none for a missing folder.
    void getFiles(const std::vector<std::string>& components, std::string& folder, std::vector<std::string>& names,
                  PathType type) const;
    // Removes "logs" in the documents folder, where older versions kept their log files.
    void cleanupOldLocations();

    const std::string& temporaryFolder() const { return temporaryFolder_; }
    const std::string& cachesFolder() const { return cachesFolder_; }

private:
    std::string baseFolder(PathType type) const;
    std::string filePath(const std::vector<std::string>& components, const std::string& fileName, PathType type) const;

    std::string temporaryFolder_;
    std::string cachesFolder_;
    std::string documentsFolder_;
};
