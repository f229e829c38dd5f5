#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// Tells old binary office documents from zipped ones by their first bytes. Stateless; any thread.
class F2FileDocumentTypeAnalyser {
public:
    F2FileDocumentTypeAnalyser() = delete;

    // Whether the file holds the bytes of `hex` at `offset` (a file that cannot be read, is too
    // short, or a hex text that is no even run of hex digits: NO).
    static bool fileAtPathHasBytes(const std::filesystem::path& path, std::string_view hex, std::int32_t offset);
    // A compound (OLE2) file, the container of the binary formats.
    static bool fileHasMicrosoftOfficeHeader(const std::filesystem::path& path);
    // A binary Word document's file information block in the first sector.
    static bool fileHasMicrosoftWordOffset(const std::filesystem::path& path);
    // A binary Excel workbook's beginning-of-file record in the first sector.
    static bool fileHasMicrosoftExcelOffset(const std::filesystem::path& path);
    static bool fileHasZipHeader(const std::filesystem::path& path);

    static bool isDocFileWithPath(const std::filesystem::path& path);
    // The ZIP signature, or a compound file that is no binary Word document (how an encrypted
    // zipped document is stored).
    static bool isDocxFileWithPath(const std::filesystem::path& path);
    static bool isXlsFileWithPath(const std::filesystem::path& path);
    static bool isXlsxFileWithPath(const std::filesystem::path& path);
    // A ZIP whose first part names lie under "word/": a word-processing package, not just any
    // zipped document (a spreadsheet package named ".doc" is none).
    static bool isWordPackageWithPath(const std::filesystem::path& path);
};
