#pragma once

#include <string>

// File names and paths of downloaded documents. Names come from servers, mail and filings, so
// they are reduced to one harmless path component, and every path the downloader writes, renames
// or removes is checked to lie directly inside its folder.
class KXAResearchFileName {
public:
    KXAResearchFileName() = delete;

    static constexpr std::size_t kMaxLength = 120;  // bytes, before the hash suffix

    // One safe component made of `name`: separators ("/", "\\"), control characters and a leading
    // "." become "_", an empty name becomes "document", and the stem is cut (at whole UTF-8
    // characters) so that stem and extension fit kMaxLength. When anything changed, "-" and 8 hex
    // digits of the original's SHA-256 go before the extension, so two names never meet in one file.
    static std::string safeComponent(const std::string& name);
    // Whether `name` is one such component (what safeComponent can give).
    static bool isSafeComponent(const std::string& name);

    // The file name `queueDocument` gives: the descriptor, else the document id with "/" as "_",
    // made safe.
    static std::string forDocument(const std::string& descriptor, const std::string& documentId);

    // `folder`/`name` when `name` is one safe component, `folder` is absolute and the result's
    // existing parts are no symbolic links leading elsewhere; else empty.
    static std::string confined(const std::string& folder, const std::string& name);
};
