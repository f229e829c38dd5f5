#pragma once

#include <cstdint>
#include <string>

namespace Json {
class Value;
}

namespace MSG {

// An attachment of a message: a terminal function, a news story or alert, a chat, an inline image.
struct cAttachment {
    static constexpr const char* kFunctionType = "application/x-kestrolan-function";
    static constexpr const char* kNewsType = "application/x-kestrolan-news";
    static constexpr const char* kNewsAlertType = "application/x-kestrolan-nlrt-alert";
    static constexpr const char* kZqType = "application/x-kestrolan-zq";
    static constexpr const char* kUnknownTypePrefix = "application/x-kestrolan-unknown-";

    std::string mimeType;
    std::string descriptor;
    std::string displayableName;
    std::string documentId;
    std::string imageContentId;
    std::string imageContentIdAsFilename;
    std::string imageContentType;
    std::string imageContentEncoding;
    std::uint32_t size = 0;
    std::string contents;
    std::string function;
    bool hidden = false;

    cAttachment() = default;
    cAttachment(std::string mimeType, std::string descriptor, std::string displayableName);
    // A news-story attachment.
    explicit cAttachment(const std::string& storyId);
    explicit cAttachment(const Json::Value& json);
    // From the three text columns of an older draft's attachment row.
    static cAttachment fromLegacyRow(const std::string& type, const std::string& descriptor,
                                     const std::string& displayableName);

    void SetKestrolanFunction();
};

}  // namespace MSG
