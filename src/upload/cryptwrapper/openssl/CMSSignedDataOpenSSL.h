#pragma once

#include <openssl/bio.h>
#include <openssl/cms.h>

#include <cstddef>
#include <functional>
#include <optional>

#include "src/upload/cryptwrapper/CMSSignedData.h"

namespace KestrolanLP::security::cryptwrapper::X509 {
class X509Certificate;
}
namespace KestrolanLP::security::cryptwrapper::RSA {
class RSAPrivateKey;
}

namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL {

class CMSSignedDataOpenSSL : public CMSSignedData {
public:
    // Signs the file's bytes (binary, embedded, the signer's certificate included).
    CMSSignedDataOpenSSL(const X509::X509Certificate& certificate, const RSA::RSAPrivateKey& key,
                         const FilePathString& contentFile, HashAlgorithm hash);
    // Takes over an envelope (read by a peer); throws X509Exception on a null handle.
    explicit CMSSignedDataOpenSSL(CMS_ContentInfo* envelope);
    ~CMSSignedDataOpenSSL() override;
    CMSSignedDataOpenSSL(const CMSSignedDataOpenSSL&) = delete;
    CMSSignedDataOpenSSL& operator=(const CMSSignedDataOpenSSL&) = delete;

    std::shared_ptr<SignerInfoCollection> getSignerInfos() override;
    void verify() const override;
    void getContent(Plaintext& content) const override;
    void emitPEMOutput(std::string& output) const override;
    void emitPEMOutput(const FilePathString& path) const override;

    CMS_ContentInfo* getCMS_ContentInfo() const { return envelope_; }

private:
    // Signs `length` bytes at `content` (allocated with OPENSSL_malloc) and embeds them without a
    // copy; the envelope owns them from the call on, whatever the outcome. With `arriving`, the
    // signer reads the bytes through it as they come in, and `settled` is called once before
    // they may be freed (on every outcome): false when not all came, which fails the signing.
    void initFromContent(const X509::X509Certificate& certificate, const RSA::RSAPrivateKey& key,
                         unsigned char* content, std::size_t length, bool includeCertificate, BIO* arriving = nullptr,
                         const std::function<bool()>& settled = {});

    // Writes the S/MIME form of an envelope with embedded content to `out`, the content streamed
    // into the Base64 rather than copied into the envelope's DER first: whether all was written,
    // or nothing (nothing written) for an envelope of another shape, to be written the usual way.
    // It takes the content out of the envelope for a moment: one thread at a time per envelope.
    std::optional<bool> writeStreamedSmime(BIO* out) const;

    CMS_ContentInfo* envelope_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL
