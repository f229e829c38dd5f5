#include "src/foundation/kxlib/IPhoneFileSystemProvider.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "src/foundation/kxcpplib/KXFileSystemException.h"
#include "src/foundation/kxlib/FileSystemUtil.h"
#include "src/foundation/kxlib/KXFileManager.h"

namespace fs = std::filesystem;

namespace {

void providerRejectBlank(const std::string& fileName, const char* reason) {
    if (fileName.empty()) throw KXFileSystemException(reason);
}

std::string providerStripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Whether `candidate` is `base` itself (when allowed) or lies below it, links resolved.
bool providerConfined(const std::string& base, const std::string& candidate, bool allowBase) {
    const std::string trimmed = providerStripTrailingSlashes(candidate);
    if (allowBase) {
        std::error_code ec;
        const auto resolvedBase = fs::weakly_canonical(providerStripTrailingSlashes(base), ec);
        if (!ec) {
            const auto resolvedCandidate = fs::weakly_canonical(trimmed, ec);
            if (!ec && resolvedBase == resolvedCandidate) return true;
        }
    }
    return platform::FileManager::isInside(base, trimmed);
}

void providerRequireConfined(const std::string& base, const std::string& candidate, bool allowBase) {
    if (!providerConfined(base, candidate, allowBase)) {
        throw KXFileSystemException("path '" + candidate + "' lies outside its folder '" + base + "'");
    }
}

std::string providerErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The whole file, or the errno of the failure.
int providerReadWholeFile(const std::string& path, std::vector<char>& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return error;
    }
    std::vector<char> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    out.swap(bytes);
    return 0;
}

}  // namespace

std::shared_ptr<IPhoneFileSystemProvider> IPhoneFileSystemProvider::create() {
    return std::make_shared<IPhoneFileSystemProvider>();
}

IPhoneFileSystemProvider::IPhoneFileSystemProvider()
    : temporaryFolder_(platform::DeviceHome::current().temporary().string()),
      cachesFolder_(KXFileManager::cachesDirectory()),
      documentsFolder_(KXFileManager::documentsDirectory()) {
    cleanupOldLocations();
}

IPhoneFileSystemProvider::~IPhoneFileSystemProvider() = default;

std::string IPhoneFileSystemProvider::baseFolder(PathType type) const {
    return type == LogPath ? cachesFolder_ + "/logs" : temporaryFolder_;
}

void IPhoneFileSystemProvider::directoryWithPath(const std::vector<std::string>& components, std::string& folder,
                                                 PathType type) const {
    const std::string base = baseFolder(type);
    std::string path = base + "/" + FileSystemUtil::join(components, "/");
    if (path.back() != '/') path += '/';
    providerRequireConfined(base, path, true);
    folder = path;
}

std::string IPhoneFileSystemProvider::filePath(const std::vector<std::string>& components, const std::string& fileName,
                                               PathType type) const {
    std::string folder;
    directoryWithPath(components, folder, type);
    std::string path = folder + fileName;
    providerRequireConfined(baseFolder(type), path, false);
    return path;
}

void IPhoneFileSystemProvider::load(const std::vector<std::string>& components, const std::string& fileName,
                                    std::vector<char>& contents, std::string& fullPath, PathType type) {
    providerRejectBlank(fileName, "filename is blank");
    fullPath = filePath(components, fileName, type);
    if (const int error = providerReadWholeFile(fullPath, contents); error != 0) {
        throw KXFileSystemException("Error(" + providerErrnoText(error) + ") loading data from file: " + fullPath);
    }
}

void IPhoneFileSystemProvider::save(const std::vector<std::string>& components, const std::string& fileName,
                                    const std::vector<char>& contents, std::string& fullPath, PathType type) {
    providerRejectBlank(fileName, "filename is blank");
    fullPath = filePath(components, fileName, type);
    const fs::path folder = fs::path(fullPath).parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw KXFileSystemException("save failed with '" + ec.message() + "' for directory '" + folder.string() + "'");
    if (!platform::FileManager::writeFileAtomically(fullPath, std::string_view(contents.data(), contents.size()),
                                                    fs::perms::owner_read | fs::perms::owner_write)) {
        throw KXFileSystemException("createFileAtPath failed for file '" + fullPath + "'");
    }
    if (type == LogPath && !KXFileManager::markAsNotBackup(fullPath)) {
        throw KXFileSystemException("Can't mark as no backup: '" + fullPath + "'");
    }
}

bool IPhoneFileSystemProvider::exists(const std::vector<std::string>& components, const std::string& fileName,
                                      std::string& fullPath, PathType type) {
    providerRejectBlank(fileName, "filename is blank");
    fullPath = filePath(components, fileName, type);
    return platform::FileManager::fileExists(fullPath);
}

void IPhoneFileSystemProvider::remove(const std::vector<std::string>& components, const std::string& fileName,
                                      std::string& fullPath, PathType type) {
    providerRejectBlank(fileName, "filename is blank");
    fullPath = filePath(components, fileName, type);
    std::error_code ec;
    fs::remove(fullPath, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        throw KXFileSystemException("removeItemAtPath returned NO, unable to remove file '" + fullPath + "'");
    }
}

void IPhoneFileSystemProvider::append(const std::vector<std::string>& components, const std::string& fileName,
                                      const std::vector<char>& contents, std::string& fullPath, PathType type) {
    providerRejectBlank(fileName, "filename is blank");
    fullPath = filePath(components, fileName, type);
    const int fd = ::open(fullPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) throw KXFileSystemException("IPhoneFileSystemProvider::append: failed to open file '" + fullPath + "'");
    const int error = FileSystemUtil::writeAllAndClose(fd, contents.data(), contents.size());
    if (error != 0) {
        throw KXFileSystemException("IPhoneFileSystemProvider::append: failed to write file '" + fullPath +
                                    "': " + providerErrnoText(error));
    }
}

void IPhoneFileSystemProvider::move(const std::vector<std::string>& fromComponents, const std::string& fromFileName,
                                    PathType fromType, const std::vector<std::string>& toComponents,
                                    const std::string& toFileName, PathType toType) {
    providerRejectBlank(fromFileName, "IPhoneFileSystemProvider::move: Filename to copy from is blank");
    providerRejectBlank(toFileName, "IPhoneFileSystemProvider::move: Filename to copy to is blank");
    const std::string from = filePath(fromComponents, fromFileName, fromType);
    std::error_code ec;
    // Checked first so that a move that cannot happen does not cost the destination.
    if (!fs::exists(fs::symlink_status(from, ec))) {
        throw KXFileSystemException("IPhoneFileSystemProvider::move: failed to move '" + from +
                                    "': No such file or directory");
    }
    std::string to;
    if (exists(toComponents, toFileName, to, toType)) remove(toComponents, toFileName, to, toType);

    fs::rename(from, to, ec);
    if (ec == std::errc::cross_device_link && platform::FileManager::move(from, to)) ec.clear();
    if (ec) {
        throw KXFileSystemException("IPhoneFileSystemProvider::move: failed to move '" + from + "' to '" + to +
                                    "': " + ec.message());
    }
}

std::uint64_t IPhoneFileSystemProvider::sizeInBytes(const std::vector<std::string>& components,
                                                    const std::string& fileName, std::string& fullPath,
                                                    PathType type) {
    providerRejectBlank(fileName, "filename is blank");
    fullPath = filePath(components, fileName, type);
    const auto attributes = platform::FileManager::attributes(fullPath);
    return attributes ? attributes->size : 0;
}

void IPhoneFileSystemProvider::getFiles(const std::vector<std::string>& components, std::string& folder,
                                        std::vector<std::string>& names, PathType type) const {
    names.clear();
    directoryWithPath(components, folder, type);
    if (auto entries = platform::FileManager::contentsOfDirectory(folder)) names = std::move(*entries);
}

void IPhoneFileSystemProvider::cleanupOldLocations() {
    const fs::path oldLogs = fs::path(documentsFolder_) / "logs";
    if (platform::FileManager::fileExists(oldLogs)) platform::FileManager::remove(oldLogs);
}
