/*
 * Formats a byte count as short text, with the unit chosen by size.
 */
#include "src/mail/reader/F2MessageAttachmentSizeFormatter.h"

#include <cstdio>

std::string F2MessageAttachmentSizeFormatter::stringByFormattingSize(std::int64_t bytes) {
    char text[48];
    if (bytes < 10240) {
        std::snprintf(text, sizeof text, "%lldB", static_cast<long long>(bytes));
    } else if (bytes < 1048576) {
        // 10240 is the first value here and gives "10KB"; 1048575 is the last and rounds to
        // "1024KB".
        std::snprintf(text, sizeof text, "%.0fKB", static_cast<double>(static_cast<float>(bytes)) * (1.0 / 1024));
    } else {
        std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(static_cast<float>(bytes)) * (1.0 / 1048576));
    }
    return text;
}
