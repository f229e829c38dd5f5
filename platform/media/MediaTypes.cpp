#include "platform/media/MediaTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace platform::media {

namespace {

template <std::size_t N>
bool isOneOf(const std::filesystem::path& file, const std::array<std::string_view, N>& extensions) {
    const auto ext = MediaTypes::lowerExtension(file);
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

constexpr std::array<std::string_view, 10> kPlayable = {"mp3", "m4a", "aac", "wav", "aif", "aiff",
                                                       "mp4", "m4v", "mov", "3gp"};
constexpr std::array<std::string_view, 9> kText = {"txt", "csv", "log", "json", "xml", "html", "htm", "md", "rtf"};
constexpr std::array<std::string_view, 7> kImages = {"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff"};
constexpr std::array<std::string_view, 9> kDocuments = {"pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "key", "pages"};

}  // namespace

std::string MediaTypes::lowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool MediaTypes::isPlayable(const std::filesystem::path& file) { return isOneOf(file, kPlayable); }

bool MediaTypes::isText(const std::filesystem::path& file) { return isOneOf(file, kText); }

bool MediaTypes::isImage(const std::filesystem::path& file) { return isOneOf(file, kImages); }

bool MediaTypes::isPreviewable(const std::filesystem::path& file) {
    return isText(file) || isImage(file) || isOneOf(file, kDocuments) || isPlayable(file);
}

}  // namespace platform::media
