/*
 * Answers MIME type, file-name extension and conformance questions from one constant table, whose
 * rows name their parent by string. The two forward lookups find a row by type, the reverse one
 * scans the extensions, and conformance follows the parent strings from row to row. Results are
 * copied into std::string, and no call changes any state.
 */
#include "platform/foundation/UniformTypeIdentifiers.h"

#include <string_view>

namespace platform {

namespace {

// An empty `parent` marks the root. An empty `mime` or `extension` means the type has none, which
// the lookups turn into a null result.
struct TypeEntry {
    std::string_view type;
    std::string_view parent;
    std::string_view mime;
    std::string_view extension;
};

// Row order matters where an extension occurs twice: "txt" gives "public.plain-text" because that
// row comes before "public.utf8-plain-text".
constexpr TypeEntry kTypes[] = {
    {"public.data", "", "", ""},
    {"public.content", "public.data", "", ""},
    {"public.image", "public.content", "", ""},
    {"public.jpeg", "public.image", "image/jpeg", "jpeg"},
    {"public.png", "public.image", "image/png", "png"},
    {"public.tiff", "public.image", "image/tiff", "tiff"},
    {"com.compuserve.gif", "public.image", "image/gif", "gif"},
    {"public.heic", "public.image", "image/heic", "heic"},
    {"public.audiovisual-content", "public.content", "", ""},
    {"public.movie", "public.audiovisual-content", "", ""},
    {"public.mpeg-4", "public.movie", "video/mp4", "mp4"},
    {"com.apple.quicktime-movie", "public.movie", "video/quicktime", "mov"},
    {"public.audio", "public.audiovisual-content", "", ""},
    {"public.mp3", "public.audio", "audio/mpeg", "mp3"},
    {"com.adobe.pdf", "public.content", "application/pdf", "pdf"},
    {"public.archive", "public.data", "", ""},
    {"public.zip-archive", "public.archive", "application/zip", "zip"},
    {"public.text", "public.content", "", ""},
    {"public.plain-text", "public.text", "text/plain", "txt"},
    {"public.utf8-plain-text", "public.plain-text", "text/plain", "txt"},
    {"public.html", "public.text", "text/html", "html"},
    {"public.url", "public.data", "", ""},
    {"com.microsoft.word.doc", "public.data", "application/msword", "doc"},
    {"org.openxmlformats.wordprocessingml.document", "public.zip-archive",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "docx"},
    {"com.microsoft.excel.xls", "public.data", "application/vnd.ms-excel", "xls"},
    {"org.openxmlformats.spreadsheetml.sheet", "public.zip-archive",
     "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"},
};

const TypeEntry* entryFor(std::string_view type) {
    for (const auto& entry : kTypes)
        if (entry.type == type) return &entry;
    return nullptr;
}

}  // namespace

std::optional<std::string> UniformTypeIdentifiers::preferredMIMEType(const std::string& type) {
    const auto* entry = entryFor(type);
    // An unknown type and an abstract one such as "public.image" both give null.
    if (!entry || entry->mime.empty()) return std::nullopt;
    return std::string(entry->mime);
}

std::optional<std::string> UniformTypeIdentifiers::preferredFilenameExtension(const std::string& type) {
    const auto* entry = entryFor(type);
    if (!entry || entry->extension.empty()) return std::nullopt;
    return std::string(entry->extension);
}

std::optional<std::string> UniformTypeIdentifiers::typeWithFilenameExtension(const std::string& extension) {
    std::string lower;
    // Folds ASCII letters only, so the result does not depend on the locale.
    for (char c : extension) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // A row holds a single extension, so common variants are mapped to it first: "JPG" becomes
    // "jpg", then "jpeg", and finds "public.jpeg".
    if (lower == "jpg") lower = "jpeg";
    if (lower == "tif") lower = "tiff";
    if (lower == "htm") lower = "html";
    // Without this, an empty extension would match the first row that has none, "public.data".
    if (lower.empty()) return std::nullopt;
    for (const auto& entry : kTypes)
        if (entry.extension == lower) return std::string(entry.type);
    return std::nullopt;
}

bool UniformTypeIdentifiers::conformsTo(const std::string& type, const std::string& parent) {
    std::string_view current = type;
    // The depth limit ends the walk even if the table held a cycle. "public.utf8-plain-text"
    // reaches "public.data" on the fifth comparison.
    for (int depth = 0; depth < 16 && !current.empty(); ++depth) {
        // Compared before the lookup, so a type absent from the table still conforms to itself.
        if (current == parent) return true;
        const auto* entry = entryFor(current);
        if (!entry) return false;
        current = entry->parent;
    }
    return false;
}

}  // namespace platform
