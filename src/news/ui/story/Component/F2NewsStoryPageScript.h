#pragma once

#include <string>
#include <string_view>

// The statements the native side runs in a story page, one call each, and the literal rule
// every text argument follows.
namespace F2NewsStoryPageScript {

// A double-quoted script string's inside: the escape-sequence rule of KXNSString, a backslash
// before every double quote, and every other control character, U+2028 and U+2029 as \uXXXX,
// so that no server text can end the literal or the statement.
std::string literal(std::string_view text);

std::string makeLink(std::string_view tagId, std::string_view command);
std::string makeWebLink(std::string_view tagId, std::string_view address);
std::string makeInlineImageLink(std::string_view tagId, std::string_view imageId);
std::string makeInlineVideoLink(std::string_view tagId, std::string_view videoId);
std::string makeInlineDocumentLink(std::string_view tagId, std::string_view documentId);
std::string setImageData(std::string_view tagId, std::string_view base64, std::string_view caption);
std::string makeImageLink(std::string_view tagId, std::string_view imageId);
std::string setMultimediaVideoData(std::string_view tagId, std::string_view thumbnail, std::string_view videoUrl,
                                   std::string_view headline, std::string_view playImage, double screenScale);
std::string setFontSize(double factor, bool isPad);

}  // namespace F2NewsStoryPageScript
