/*
 * Sorts office files by comparing bytes at fixed offsets with signatures written in hex. The
 * signature tests all go through fileAtPathHasBytes, which opens the file anew on each call, and
 * the type tests combine their results. A file that cannot be read therefore fails every test,
 * including those with a negated part, as these also require the compound header.
 */
#include "src/dataservices/news/F2FileDocumentTypeAnalyser.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<std::vector<char>> hexBytes(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<char> out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "4b" this gives 4 * 16 + 11 = 75, the letter K. Values above 127 may turn negative
        // as char, which does no harm because the file's bytes are compared as char too.
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

}  // namespace

bool F2FileDocumentTypeAnalyser::fileAtPathHasBytes(const std::filesystem::path& path, std::string_view hex, std::int32_t offset) {
    const auto expected = hexBytes(hex);
    if (!expected || offset < 0) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    if (offset > 0) in.seekg(offset);
    std::vector<char> read(expected->size());
    in.read(read.data(), static_cast<std::streamsize>(read.size()));
    // The count matters because the unread rest of the buffer stays zero. A file of 519 bytes
    // holds 7 of the 8 bytes the Excel test reads at 512; the missing last one is 00 in the
    // signature and would match by itself.
    return in.gcount() == static_cast<std::streamsize>(read.size()) && read == *expected;
}

bool F2FileDocumentTypeAnalyser::fileHasMicrosoftOfficeHeader(const std::filesystem::path& path) {
    return fileAtPathHasBytes(path, "d0cf11e0a1b11ae1", 0);
}
bool F2FileDocumentTypeAnalyser::fileHasMicrosoftWordOffset(const std::filesystem::path& path) {
    return fileAtPathHasBytes(path, "eca5c100", 512);
}
bool F2FileDocumentTypeAnalyser::fileHasMicrosoftExcelOffset(const std::filesystem::path& path) {
    return fileAtPathHasBytes(path, "0908100000060500", 512);
}
// Two bytes only, the letters PK; isWordPackageWithPath asks for the full four-byte local header
// signature.
bool F2FileDocumentTypeAnalyser::fileHasZipHeader(const std::filesystem::path& path) { return fileAtPathHasBytes(path, "504b", 0); }

bool F2FileDocumentTypeAnalyser::isDocFileWithPath(const std::filesystem::path& path) {
    return fileHasMicrosoftOfficeHeader(path) && fileHasMicrosoftWordOffset(path);
}
// A ZIP passes both this test and isXlsxFileWithPath, so the two do not tell zipped documents from
// zipped workbooks.
bool F2FileDocumentTypeAnalyser::isDocxFileWithPath(const std::filesystem::path& path) {
    return fileHasZipHeader(path) || (fileHasMicrosoftOfficeHeader(path) && !fileHasMicrosoftWordOffset(path));
}
bool F2FileDocumentTypeAnalyser::isXlsFileWithPath(const std::filesystem::path& path) {
    return fileHasMicrosoftOfficeHeader(path) && fileHasMicrosoftExcelOffset(path);
}
bool F2FileDocumentTypeAnalyser::isXlsxFileWithPath(const std::filesystem::path& path) {
    return fileHasZipHeader(path) || (fileHasMicrosoftOfficeHeader(path) && !fileHasMicrosoftExcelOffset(path));
}

bool F2FileDocumentTypeAnalyser::isWordPackageWithPath(const std::filesystem::path& path) {
    if (!fileAtPathHasBytes(path, "504b0304", 0)) return false;
    // A package names its parts in the local headers up front: the head is enough.
    std::ifstream in(path, std::ios::binary);
    // Reads at most 1 MiB (1,048,576 bytes). A shorter file ends the read early, and the resize
    // below cuts off the unused zeros.
    std::string head(1 << 20, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    // A plain text search over the head, with no parsing of the ZIP entries.
    return head.find("word/") != std::string::npos;
}
