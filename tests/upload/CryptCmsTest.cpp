/*
 * Signs file contents into CMS envelopes and checks them in memory, as DER and as S/MIME text.
 * Each test passes its content through sign, which writes it to a file because the factory reads
 * from a path, and then verifies the envelope or compares what it emits. Contents with zero bytes,
 * mixed line ends, several megabytes or lengths near an encoding boundary show that nothing is
 * translated, cut or misplaced. The signer is a self-signed certificate made afresh for each test.
 */
#include <gtest/gtest.h>
#include <openssl/cms.h>
#include <openssl/evp.h>

#include "src/upload/cryptwrapper/CMSFactory.h"
#include "src/upload/cryptwrapper/CMSSignedData.h"
#include "src/upload/cryptwrapper/RSAKeyPair.h"
#include "src/upload/cryptwrapper/RSAPrivateKey.h"
#include "src/upload/cryptwrapper/SignerInfo.h"
#include "src/upload/cryptwrapper/SignerInfoCollection.h"
#include "src/upload/cryptwrapper/X509Certificate.h"
#include "src/upload/cryptwrapper/X509Name.h"
#include "src/upload/cryptwrapper/openssl/CMSSignedDataOpenSSL.h"
#include "testing/support/TempDir.h"
#include "src/upload/cryptwrapper/X509Exception.h"
#include "tests/upload/CryptTestSupport.h"

namespace {

namespace cw = KestrolanLP::security::cryptwrapper;

class CryptCms : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::shared_ptr<cw::X509::X509Certificate> signer =
        upload_test::makeCertificate({.commonName = "Signer"}, upload_test::sharedKeyPair(), nullptr, nullptr);

    // Each call overwrites the same file in the temporary directory, so a test can sign several
    // contents in turn.
    std::shared_ptr<cw::CMS::CMSSignedData> sign(const std::string& content, cw::HashAlgorithm hash = cw::HashAlgorithm::SHA256) {
        const std::string path = (dir.path() / "content").string();
        upload_test::writeFile(path, content);
        return cw::CMS::Factory::createCMSSignedData(*signer, *upload_test::sharedKeyPair()->getRSAPrivateKey(),
                                                     cw::FilePathString{path}, hash);
    }
    // Reads the digest algorithm that the first signer entry records. The get0 calls lend pointers
    // into the envelope, so it has to stay alive until the number has been taken; nothing here is
    // freed.
    static int digestOf(const std::shared_ptr<cw::CMS::CMSSignedData>& envelope) {
        CMS_ContentInfo* info = std::static_pointer_cast<cw::CMS::OpenSSL::CMSSignedDataOpenSSL>(envelope)->getCMS_ContentInfo();
        X509_ALGOR* algorithm = nullptr;
        CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(info), 0), nullptr, nullptr, &algorithm, nullptr);
        const ASN1_OBJECT* object = nullptr;
        X509_ALGOR_get0(&object, nullptr, nullptr, algorithm);
        return OBJ_obj2nid(object);
    }
};

TEST_F(CryptCms, SignsBinaryContentThatVerifiesAndComesBackExactly) {
    // The length is given because the text contains a zero byte, which would otherwise end it
    // after six characters. The CR LF pair and the lone LF would show up any translation of line
    // ends.
    const std::string content("0123\r\n\0\n89", 10);
    auto envelope = sign(content);
    envelope->verify();
    cw::Plaintext back;
    envelope->getContent(back);
    EXPECT_EQ(std::string(back.value.begin(), back.value.end()), content);

    auto signers = envelope->getSignerInfos();
    ASSERT_EQ(signers->size(), 1u);
    // A CMS signer is named either by key identifier or by issuer and serial number. This envelope
    // uses the second form, so the key identifier is empty.
    EXPECT_EQ(signers->elementAt(0)->getKeyID(), "");
    const auto [issuer, serial] = signers->elementAt(0)->getIssuerAndSerialNumber();
    int position = -1;
    ASSERT_TRUE(issuer);
    // The certificate is self-signed, so its issuer carries the signer's own name.
    EXPECT_EQ(issuer->getCommonNameEntry(position), "Signer");
    EXPECT_EQ(serial, signer->getSerialNumber());
    // With one signer, index 1 is the first one past the end.
    EXPECT_THROW(signers->elementAt(1), cw::X509::X509Exception);
}

// The bytes are digested and then embedded in place: the envelope must still be the embedded kind,
// survive DER both ways and cover exactly the embedded bytes (one flipped byte fails verification).
TEST_F(CryptCms, EmbedsTheSignedBytesThemselvesInTheDerEnvelope) {
    std::string content(300000, '\0');
    // The shift adds one more every 512 bytes, so neighbouring blocks differ and a block that was
    // repeated or swapped with the next would be noticed.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 131 + (i >> 9));
    auto envelope = sign(content);
    CMS_ContentInfo* info = std::static_pointer_cast<cw::CMS::OpenSSL::CMSSignedDataOpenSSL>(envelope)->getCMS_ContentInfo();
    // Zero means that the content sits inside the envelope and not beside it.
    EXPECT_EQ(CMS_is_detached(info), 0);
    // A null pointer makes OpenSSL allocate the buffer, which the caller then has to release with
    // OPENSSL_free.
    unsigned char* der = nullptr;
    const int length = i2d_CMS_ContentInfo(info, &der);
    ASSERT_GT(length, static_cast<int>(content.size()));
    const std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
    OPENSSL_free(der);

    // Parses a private copy of the bytes. The parser moves the pointer at along as it reads, which
    // is why it gets a local variable; the parsed envelope does not refer back to the text.
    const auto reread = [](std::string text) {
        const auto* at = reinterpret_cast<const unsigned char*>(text.data());
        return std::make_shared<cw::CMS::OpenSSL::CMSSignedDataOpenSSL>(d2i_CMS_ContentInfo(nullptr, &at, static_cast<long>(text.size())));
    };
    auto back = reread(bytes);
    back->verify();
    cw::Plaintext plain;
    back->getContent(plain);
    EXPECT_TRUE(std::string(plain.value.begin(), plain.value.end()) == content);

    std::string flipped = bytes;
    // The search works because the DER holds this stretch of the content as one unbroken run.
    const auto at = flipped.find(content.substr(1000, 64));
    ASSERT_NE(at, std::string::npos);
    // Changing one bit keeps every length as it was, so the envelope still parses and the failure
    // comes from the verification.
    flipped[at] = static_cast<char>(flipped[at] ^ 1);
    EXPECT_THROW(reread(flipped)->verify(), cw::CryptException);
}

// A body is read in pieces of a megabyte while the signer digests what has come in: one of
// several pieces, the last a short one, verifies and comes back exactly.
TEST_F(CryptCms, ABodyOfSeveralReadPiecesVerifiesAndComesBackExactly) {
    // That is 3,145,733 bytes: three full pieces of 1,048,576 and a last one of 5.
    std::string content((3u << 20) + 5, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 131 + (i >> 9));
    auto envelope = sign(content);
    envelope->verify();
    cw::Plaintext back;
    envelope->getContent(back);
    EXPECT_TRUE(std::string(back.value.begin(), back.value.end()) == content);
}

TEST_F(CryptCms, WritesSmimeOpaqueSignedDataAndReplacesAFile) {
    auto envelope = sign("{}");
    std::string smime;
    envelope->emitPEMOutput(smime);
    EXPECT_EQ(smime.rfind("MIME-Version: 1.0\n", 0), 0u) << smime.substr(0, 200);
    EXPECT_NE(smime.find("Content-Type: application/pkcs7-mime; smime-type=signed-data; name=\"smime.p7m\"\n"), std::string::npos);
    // The two newlines matter: the blank line ends the headers, and the Base64 follows it.
    EXPECT_NE(smime.find("Content-Transfer-Encoding: base64\n\n"), std::string::npos);
    EXPECT_EQ(smime.find('\r'), std::string::npos);

    const std::string path = (dir.path() / "out-CMS").string();
    // The old file is filled with 100,000 characters so that leftovers would show if the output
    // were written over it without cutting it first. The second write shows that emitting neither
    // appends nor uses up the envelope.
    upload_test::writeFile(path, std::string(100000, 'z'));
    envelope->emitPEMOutput(cw::FilePathString{path});
    envelope->emitPEMOutput(cw::FilePathString{path});
    EXPECT_EQ(upload_test::readFile(path), smime);
}

// A file is written with the content streamed into the Base64 beside a DER envelope made without
// it: the bytes must be those of the library's own S/MIME writer, whatever length form each
// enclosing header takes and wherever the content starts in a Base64 group or line.
TEST_F(CryptCms, StreamedFileOutputIsTheLibrarysSmimeByteForByte) {
    // DER lengths grow at fixed points: 127 fits in one byte (7F), 128 needs two (81 80), 256
    // needs three (82 01 00) and 65536 needs four (83 01 00 00). The smallest sizes shift where
    // the content ends within a Base64 group of three bytes.
    for (const std::size_t size : {0ul, 1ul, 2ul, 3ul, 47ul, 100ul, 127ul, 128ul, 200ul, 255ul, 256ul, 1000ul, 65000ul,
                                   65535ul, 65536ul, 70001ul, 300002ul}) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 131 + (i >> 9));
        auto envelope = sign(content);
        std::string smime;
        envelope->emitPEMOutput(smime);
        const std::string path = (dir.path() / "streamed-CMS").string();
        envelope->emitPEMOutput(cw::FilePathString{path});
        // Compared with EXPECT_TRUE so that a mismatch prints the size and not two very long
        // texts.
        EXPECT_TRUE(upload_test::readFile(path) == smime) << size;
    }
}

TEST_F(CryptCms, FailsOnMissingOrEmptyContentAsDocumented) {
    const std::string missing = (dir.path() / "absent").string();
    try {
        cw::CMS::Factory::createCMSSignedData(*signer, *upload_test::sharedKeyPair()->getRSAPrivateKey(),
                                              cw::FilePathString{missing}, cw::HashAlgorithm::SHA1);
        FAIL();
    } catch (const cw::CryptException& error) {
        // The message has to name the path, so that a log shows which file could not be opened.
        EXPECT_NE(std::string(error.what()).find("Error creating fileBio from contentFileName: " + missing), std::string::npos);
    }
    // An envelope of empty content verifies but gives no content back; the channel never signs
    // an empty document.
    auto empty = sign("");
    EXPECT_NO_THROW(empty->verify());
    cw::Plaintext back;
    try {
        empty->getContent(back);
        FAIL();
    } catch (const cw::CryptException& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Crypt: X509: Error calling BIO_get_mem_data", 0), 0u) << error.what();
    }
}

TEST_F(CryptCms, DigestIsTheSameWhicheverHashIsNamed) {
    EXPECT_EQ(digestOf(sign("a", cw::HashAlgorithm::SHA1)), NID_sha1);
    EXPECT_EQ(digestOf(sign("a", cw::HashAlgorithm::SHA256)), NID_sha1);
}

}  // namespace
