#include "src/portfolios/Invocation/F2PRTUtils.h"

namespace F2PRTUtils {

void viewKeyFromLink(const std::string& link, std::string& viewKey) {
    constexpr std::size_t kPrefixLength = 5;  // "view:"
    if (link.find("view:") == std::string::npos) return;
    const std::size_t separator = link.find(';');
    // A ";" ahead of the key's start ("a;view:x") would give a negative length.
    if (separator == std::string::npos || separator < kPrefixLength) return;
    viewKey = link.substr(kPrefixLength, separator - kPrefixLength);
}

void titleFromLink(const std::string& link, std::string& title) {
    const std::size_t separator = link.find(';');
    if (separator == std::string::npos) return;
    title = link.substr(separator + 1);
}

}  // namespace F2PRTUtils
