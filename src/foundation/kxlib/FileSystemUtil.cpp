#include "src/foundation/kxlib/FileSystemUtil.h"

namespace FileSystemUtil {

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

}  // namespace FileSystemUtil
