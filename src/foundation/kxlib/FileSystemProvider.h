#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The core's file interface. A file is addressed by path components (relative to a base folder
// chosen by the path type), a file name and the type; most operations hand back the full path
// they used. Failures are reported by throwing KXFileSystemException.
class FileSystemProvider {
public:
    // The base folder. Any other value counts as TemporaryPath.
    enum PathType : int {
        TemporaryPath = 0,  // the temporary folder of the process
        LogPath = 1         // "logs" in the caches folder; files saved there are excluded from backup
    };

    virtual ~FileSystemProvider() = default;

    virtual void load(const std::vector<std::string>& components, const std::string& fileName,
                      std::vector<char>& contents, std::string& fullPath, PathType type) = 0;
    virtual void save(const std::vector<std::string>& components, const std::string& fileName,
                      const std::vector<char>& contents, std::string& fullPath, PathType type) = 0;
    virtual bool exists(const std::vector<std::string>& components, const std::string& fileName,
                        std::string& fullPath, PathType type) = 0;
    virtual void remove(const std::vector<std::string>& components, const std::string& fileName,
                        std::string& fullPath, PathType type) = 0;
    virtual void append(const std::vector<std::string>& components, const std::string& fileName,
                        const std::vector<char>& contents, std::string& fullPath, PathType type) = 0;
    virtual void move(const std::vector<std::string>& fromComponents, const std::string& fromFileName,
                      PathType fromType, const std::vector<std::string>& toComponents, const std::string& toFileName,
                      PathType toType) = 0;
    virtual std::uint64_t sizeInBytes(const std::vector<std::string>& components, const std::string& fileName,
                                      std::string& fullPath, PathType type) = 0;
};
