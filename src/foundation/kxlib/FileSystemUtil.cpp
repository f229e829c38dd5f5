#include "src/foundation/kxlib/FileSystemUtil.h"

#include <unistd.h>

#include <cerrno>

namespace FileSystemUtil {

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

int writeAll(int fd, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t put = ::write(fd, data + written, size - written);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        written += static_cast<std::size_t>(put);
    }
    return 0;
}

int writeAllAndClose(int fd, const char* data, std::size_t size) {
    int error = writeAll(fd, data, size);
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace FileSystemUtil
