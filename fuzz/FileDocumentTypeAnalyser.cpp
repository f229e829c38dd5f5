// Fuzz target for the office document analyser: any file's first bytes give consistent kinds (a
// binary Word document is never a zipped one, nor a binary workbook a zipped workbook).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "src/dataservices/news/F2FileDocumentTypeAnalyser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kxa-analyser-fuzz-" + std::to_string(::getpid()));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    using A = F2FileDocumentTypeAnalyser;
    if (A::isDocFileWithPath(path) && A::isDocxFileWithPath(path)) std::abort();
    if (A::isXlsFileWithPath(path) && A::isXlsxFileWithPath(path)) std::abort();
    if (A::isWordPackageWithPath(path) && !A::fileHasZipHeader(path)) std::abort();
    if ((size >= 2 && data[0] == 'P' && data[1] == 'K') != A::fileHasZipHeader(path)) std::abort();
    std::error_code error;
    std::filesystem::remove(path, error);
    return 0;
}
