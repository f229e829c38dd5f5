/*
 * Reads a small file, or creates it in such a way that racing creators agree on one content. New
 * bytes go to a temporary file beside the target, are flushed and then hard-linked to the final
 * name, which can succeed for only one of the racers. The others find the name taken and return
 * the winner's bytes if those pass the caller's check. Contents that fail the check are replaced
 * by a rename.
 */
#include "platform/app/SystemFolderFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>


namespace platform {

namespace fs = std::filesystem;

namespace {

// The file's bytes; nullopt when it is missing, no regular file or unreadable.
std::optional<Data> systemFolderFileRead(const fs::path& path) {
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, so a link
    // reads as a missing file. O_CLOEXEC keeps the descriptor out of programs started by exec.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<Data> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.emplace();
        std::uint8_t buffer[256];
        for (;;) {
            auto n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            // A read error drops the bytes gathered so far, so truncated contents are not
            // returned; n == 0 is the end of the file and keeps them.
            if (n < 0) bytes.reset();
            if (n <= 0) break;
            bytes->insert(bytes->end(), buffer, buffer + n);
            if (bytes->size() > 65536) {  // none of these files is that large: not ours
                bytes.reset();
                break;
            }
        }
    }
    ::close(fd);
    return bytes;
}

[[noreturn]] void systemFolderFileFail(const std::string& what, const fs::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

// Writes `bytes` to a fresh temporary file beside `path` and returns its name.
fs::path systemFolderFileWriteTemporary(const fs::path& path, const Data& bytes) {
    // The temporary file shares the target's folder because link and rename do not work across
    // file systems. mkstemp replaces the X's in place, so pattern then holds the real name.
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) systemFolderFileFail("cannot create a file beside", path, errno);
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from what was accepted.
        auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno is saved first because close and unlink may change it.
            int error = errno;
            ::close(fd);
            ::unlink(pattern.c_str());
            systemFolderFileFail("cannot write", pattern, error);
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the caller links the file, so that the final name does not appear ahead of
    // its contents.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int error = errno;
        ::unlink(pattern.c_str());
        systemFolderFileFail("cannot write", pattern, error);
    }
    return pattern;
}

}  // namespace

Data SystemFolderFile::readOrCreate(const fs::path& path, const std::function<Data()>& make,
                                    const std::function<bool(const Data&)>& isValid) {
    if (auto existing = systemFolderFileRead(path); existing && isValid(*existing)) return *existing;

    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) systemFolderFileFail("cannot create the folder of", path, ec.value());

    // Made only once the folder exists. The result is discarded if another writer wins the race.
    Data fresh = make();
    auto temporary = systemFolderFileWriteTemporary(path, fresh);
    // A hard link never replaces: the first writer wins and a racing one reads the winner's file.
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return fresh;
    }
    int error = errno;
    if (error == EEXIST) {
        // EEXIST means the name appeared since the first read, or was there all along with
        // contents that were refused; this second read tells the two apart.
        if (auto winner = systemFolderFileRead(path); winner && isValid(*winner)) {
            ::unlink(temporary.c_str());
            return *winner;
        }
        // What is there is damaged: replace it.
        if (::rename(temporary.c_str(), path.c_str()) == 0) return fresh;
        error = errno;
    }
    ::unlink(temporary.c_str());
    systemFolderFileFail("cannot create", path, error);
}

}  // namespace platform
