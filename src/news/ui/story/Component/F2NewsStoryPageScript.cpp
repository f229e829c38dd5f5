/*
 * Builds the text of script calls for a story page and returns each as a string, running nothing
 * itself. Text arguments pass through literal() and are then set in double quotes, which the
 * callers add because literal() returns just the inside. Numbers are printed straight into the
 * statement without quotes. The functions share no state, so they can be called in any order.
 */
#include "src/news/ui/story/Component/F2NewsStoryPageScript.h"

#include <cstdio>

#include "src/shell/Text/KXNSString.h"

namespace F2NewsStoryPageScript {

namespace {

void appendEscapedCodePoint(std::string& out, unsigned codePoint) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", codePoint);
    out += escape;
}

std::string twoArguments(std::string_view function, std::string_view a, std::string_view b) {
    // The function name goes in unescaped, so it has to be a fixed name from this code. With
    // makeLink, a and b the result is makeLink("a", "b");
    return std::string(function) + "(\"" + literal(a) + "\", \"" + literal(b) + "\");";
}

}  // namespace

std::string literal(std::string_view text) {
    // This pass has to come before the loop: run afterwards, it would take the backslashes added
    // below as part of the text.
    const std::string escaped = KXNSString::stringByEscapingEscapeSequences(text);
    std::string out;
    out.reserve(escaped.size() + 8);
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const auto c = static_cast<unsigned char>(escaped[i]);
        if (c == '"') {
            out += "\\\"";
        } else if (c < 0x20 || c == 0x7F) {
            appendEscapedCodePoint(out, c);
        } else if (c == 0xC2 && i + 1 < escaped.size() && static_cast<unsigned char>(escaped[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(escaped[i + 1]) <= 0x9F) {
            appendEscapedCodePoint(out, static_cast<unsigned char>(escaped[i + 1]));  // C1 controls
            ++i;
        } else if (c == 0xE2 && i + 2 < escaped.size() && static_cast<unsigned char>(escaped[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(escaped[i + 2]) == 0xA8 || static_cast<unsigned char>(escaped[i + 2]) == 0xA9)) {
            // For the bytes E2 80 A8 this gives 0x2000 + 0xA8 - 0x80 = 0x2028. The two extra bytes
            // are then skipped so that they are not copied as well.
            appendEscapedCodePoint(out, 0x2000u + static_cast<unsigned char>(escaped[i + 2]) - 0x80u);  // U+2028, U+2029
            i += 2;
        } else {
            // Remaining bytes are copied one at a time, which keeps other multi-byte characters
            // whole.
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string makeLink(std::string_view tagId, std::string_view command) { return twoArguments("makeLink", tagId, command); }
std::string makeWebLink(std::string_view tagId, std::string_view address) { return twoArguments("makeWebLink", tagId, address); }
std::string makeInlineImageLink(std::string_view tagId, std::string_view imageId) {
    return twoArguments("makeInlineImageLink", tagId, imageId);
}
std::string makeInlineVideoLink(std::string_view tagId, std::string_view videoId) {
    return twoArguments("makeInlineVideoLink", tagId, videoId);
}
std::string makeInlineDocumentLink(std::string_view tagId, std::string_view documentId) {
    return twoArguments("makeInlineDocumentLink", tagId, documentId);
}
std::string setImageData(std::string_view tagId, std::string_view base64, std::string_view caption) {
    return "setImageData(\"" + literal(tagId) + "\", \"" + literal(base64) + "\", \"" + literal(caption) + "\");";
}
std::string makeImageLink(std::string_view tagId, std::string_view imageId) { return twoArguments("makeImageLink", tagId, imageId); }

std::string setMultimediaVideoData(std::string_view tagId, std::string_view thumbnail, std::string_view videoUrl,
                                   std::string_view headline, std::string_view playImage, double screenScale) {
    char scale[64];
    std::snprintf(scale, sizeof scale, "%f", screenScale);
    return "setMultimediaVideoData(\"" + literal(tagId) + "\", \"" + literal(thumbnail) + "\", \"" + literal(videoUrl) + "\", \"" +
           literal(headline) + "\", \"" + literal(playImage) + "\", " + scale + ");";
}

std::string setFontSize(double factor, bool isPad) {
    char statement[64];
    // The factor is rounded to one decimal, so 1.26 on a pad gives setFontSize(1.3, 1).
    std::snprintf(statement, sizeof statement, "setFontSize(%.1f, %d)", factor, isPad ? 1 : 0);
    return statement;
}

}  // namespace F2NewsStoryPageScript
