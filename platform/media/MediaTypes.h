#pragma once

#include <filesystem>
#include <string>

namespace platform::media {

// What the device's media and preview engines accept, by file type (the extension, any case).
class MediaTypes {
public:
    // Audio and video the movie player plays.
    static bool isPlayable(const std::filesystem::path& file);
    // Documents the preview shows: text, images and the office and portable document formats.
    static bool isPreviewable(const std::filesystem::path& file);
    static bool isText(const std::filesystem::path& file);
    static bool isImage(const std::filesystem::path& file);
    // The file's extension in lower case, without the dot.
    static std::string lowerExtension(const std::filesystem::path& file);
};

}  // namespace platform::media
