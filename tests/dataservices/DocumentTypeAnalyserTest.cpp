// The office document analyser: its byte tests and the four kinds, over small files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "src/dataservices/news/F2FileDocumentTypeAnalyser.h"
#include "testing/support/TempDir.h"

namespace {

using A = F2FileDocumentTypeAnalyser;

TEST(DocumentTypeAnalyserTest, TheKindsFollowTheSignatureAndTheFirstSectorsRecord) {
    const std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const std::string pad(504, '\0');
    const std::string word("\xEC\xA5\xC1\x00", 4), excel("\x09\x08\x10\x00\x00\x06\x05\x00", 8);
    struct Case {
        const char* name;
        std::string bytes;
        bool doc, docx, xls, xlsx, wordPackage;
    };
    const std::vector<Case> cases = {
        {"binary Word", ole + pad + word, true, false, false, true, false},
        {"binary Excel", ole + pad + excel, false, true, true, false, false},
        {"encrypted package", ole + pad + "EncryptedPackage", false, true, false, true, false},
        {"word package", std::string("PK\x03\x04", 4) + "word/document.xml", false, true, false, true, true},
        {"spreadsheet package", std::string("PK\x03\x04", 4) + "xl/workbook.xml", false, true, false, true, false},
        {"compound file cut short", ole + "abc", false, true, false, true, false},
        {"text", "hello", false, false, false, false, false},
        {"empty", "", false, false, false, false, false},
    };
    const testing_support::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path() / "file";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(A::isDocFileWithPath(path), c.doc);
        EXPECT_EQ(A::isDocxFileWithPath(path), c.docx);
        EXPECT_EQ(A::isXlsFileWithPath(path), c.xls);
        EXPECT_EQ(A::isXlsxFileWithPath(path), c.xlsx);
        EXPECT_EQ(A::isWordPackageWithPath(path), c.wordPackage);
    }
    EXPECT_FALSE(A::isDocxFileWithPath(dir.path() / "missing"));
    const auto path = dir.path() / "file";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "PKxyz";
    for (const char* bad : {"504", "50 4b", "zz", "504b0"}) EXPECT_FALSE(A::fileAtPathHasBytes(path, bad, 0)) << bad;
    EXPECT_TRUE(A::fileAtPathHasBytes(path, "7A", 4));
    EXPECT_FALSE(A::fileAtPathHasBytes(path, "7a", -1));
    EXPECT_FALSE(A::fileAtPathHasBytes(path, "7a7a", 4)) << "past the end";
}

}  // namespace
