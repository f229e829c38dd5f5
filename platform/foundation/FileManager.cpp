#include "platform/foundation/FileManager.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A large file read into fresh memory is faulted in one 4 KiB page at a time, which costs as much
// as reading it again (a 25 MiB photo for an upload: 6,400 faults, zeroed one by one); the whole
// 2 MiB pages inside the buffer are offered to the kernel as huge pages instead. Only a hint: where
// the kernel has none to give, or the memory was in use before, nothing changes.
void fileManagerAskForHugePages(void* start, std::size_t length) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (length < 2 * kHugePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + length) & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// Closes a descriptor on every way out.
class FileManagerDescriptor {
public:
    explicit FileManagerDescriptor(int fd) : fd_(fd) {}
    ~FileManagerDescriptor() { close(); }
    FileManagerDescriptor(const FileManagerDescriptor&) = delete;
    FileManagerDescriptor& operator=(const FileManagerDescriptor&) = delete;
    int get() const { return fd_; }
    bool close() {
        if (fd_ < 0) return true;
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool fileManagerWriteAll(int fd, const void* bytes, std::size_t size) {
    auto* p = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t written = ::write(fd, p, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool fileManagerSyncFolder(const fs::path& folder) {
    FileManagerDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

bool fileManagerWriteAtomically(const fs::path& path, const void* bytes, std::size_t size, fs::perms mode,
                                bool flushToDisk) {
    if (path.filename().empty()) return false;
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    FileManagerDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0) return false;
    const fs::path temporary = pattern;
    bool ok = ::fchmod(file.get(), static_cast<mode_t>(mode) & 07777) == 0 &&
              fileManagerWriteAll(file.get(), bytes, size) && (!flushToDisk || ::fsync(file.get()) == 0);
    ok = file.close() && ok;
    if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable; the file is already in place if this fails.
    if (flushToDisk) fileManagerSyncFolder(folder);
    return true;
}

// The components of an absolute, normalised path, without the empty one a trailing slash leaves.
std::vector<fs::path> fileManagerComponents(const fs::path& path) {
    std::vector<fs::path> parts;
    for (const auto& part : path) {
        if (!part.empty() && part != ".") parts.push_back(part);
    }
    return parts;
}

}  // namespace

bool FileManager::fileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileManager::isDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileManager::createDirectory(const fs::path& path, bool intermediates, fs::perms mode) {
    if (path.empty()) return false;
    std::error_code ec;
    const auto target = fs::absolute(path, ec).lexically_normal();
    if (ec) return false;
    // The folders to make, innermost last.
    std::vector<fs::path> missing;
    for (fs::path p = target; !p.empty(); p = p.parent_path()) {
        if (p.filename().empty() && p.has_parent_path() && p != p.root_path()) continue;  // trailing slash
        if (fs::exists(p, ec)) break;
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    if (missing.empty()) return intermediates && fs::is_directory(target, ec);
    if (!intermediates && missing.size() > 1) return false;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), static_cast<mode_t>(mode) & 07777) != 0) {
            // Another thread or process may have made it meanwhile; that is as good.
            if (errno != EEXIST || !intermediates || !fs::is_directory(*it, ec)) return false;
            continue;
        }
        // mkdir applies the umask; the caller asked for this mode exactly.
        ::chmod(it->c_str(), static_cast<mode_t>(mode) & 07777);
    }
    return true;
}

bool FileManager::remove(const fs::path& path) {
    std::error_code ec;
    auto removed = fs::remove_all(path, ec);
    return !ec && removed > 0;
}

bool FileManager::removeContents(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    bool ok = true;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
        if (removeError) ok = false;
    }
    return ok && !ec;
}

bool FileManager::move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) return false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno == EINVAL) {
        // The file system does not support the no-replace flag: check, then rename.
        if (fs::exists(fs::symlink_status(to, ec))) return false;
        if (::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    if (errno != EXDEV) return false;
    if (!copy(from, to)) return false;
    return remove(from);
}

bool FileManager::copy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) return false;
    if (fs::exists(fs::symlink_status(to, ec))) return false;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return !ec;
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectory(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::string> names;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<FileManager::Attributes> FileManager::attributes(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    Attributes attributes;
    attributes.isDirectory = S_ISDIR(info.st_mode);
    attributes.size = attributes.isDirectory ? 0 : static_cast<std::uint64_t>(info.st_size);
    attributes.modificationDate =
        Date{static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9};
    return attributes;
}

std::optional<Data> FileManager::readFile(const fs::path& path) {
    FileManagerDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
    Data bytes;
    if (info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        fileManagerAskForHugePages(bytes.data(), bytes.capacity());
    }
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

bool FileManager::writeFileAtomically(const fs::path& path, const Data& bytes, fs::perms mode, bool flushToDisk) {
    return fileManagerWriteAtomically(path, bytes.data(), bytes.size(), mode, flushToDisk);
}

bool FileManager::writeFileAtomically(const fs::path& path, std::string_view bytes, fs::perms mode,
                                      bool flushToDisk) {
    return fileManagerWriteAtomically(path, bytes.data(), bytes.size(), mode, flushToDisk);
}

bool FileManager::setExcludedFromBackup(const fs::path&, bool) { return true; }

bool FileManager::isInside(const fs::path& base, const fs::path& candidate) {
    std::error_code ec;
    const auto absoluteBase = fs::absolute(base, ec);
    if (ec) return false;
    const auto resolvedBase = fs::weakly_canonical(absoluteBase, ec);
    if (ec) return false;
    const auto resolvedCandidate = fs::weakly_canonical(absoluteBase / candidate, ec);
    if (ec) return false;
    const auto baseParts = fileManagerComponents(resolvedBase);
    const auto candidateParts = fileManagerComponents(resolvedCandidate);
    if (candidateParts.size() <= baseParts.size()) return false;
    return std::equal(baseParts.begin(), baseParts.end(), candidateParts.begin());
}

}  // namespace platform
