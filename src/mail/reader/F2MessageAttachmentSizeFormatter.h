#pragma once

#include <cstdint>
#include <string>

// The short size text of an attachment pill: "812B", "12KB", "3.4MB".
class F2MessageAttachmentSizeFormatter {
public:
    F2MessageAttachmentSizeFormatter() = delete;
    static std::string stringByFormattingSize(std::int64_t bytes);
};
