#include "src/upload/cryptwrapper/openssl/CMSSignedDataOpenSSL.h"

#include <fcntl.h>
#include <openssl/asn1.h>
#include <openssl/err.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/foundation/Thread.h"

#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/openssl/CMSSignerInfoCollectionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/MemoryBio.h"
#include "src/upload/cryptwrapper/openssl/RSAPrivateKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509CertificateOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL {

using X509::X509Exception;
using X509::OpenSSL::X509ExceptionOpenSSL;

namespace {

// The whole file read once into one buffer of the library's allocator, on a thread of its own,
// while the signer digests what has come in: the read (a copy out of the page cache into fresh
// memory, faulted in a page at a time) and the digest overlap instead of following each other.
// The bytes are those one read would give, and the signer sees them in their order.
class ContentArrival {
public:
    // Nothing started when the file cannot be opened or is no regular file (bytes() null).
    explicit ContentArrival(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
        struct stat status {};
        if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
            length_ = static_cast<std::size_t>(status.st_size);
            bytes_ = static_cast<unsigned char*>(OPENSSL_malloc(length_ + 1));  // never a zero-size request
        }
        if (!bytes_) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        reader_ = std::thread([this] { read(); });
    }
    ~ContentArrival() { settle(); }
    ContentArrival(const ContentArrival&) = delete;
    ContentArrival& operator=(const ContentArrival&) = delete;

    unsigned char* bytes() const { return bytes_; }
    std::size_t length() const { return length_; }

    // How many bytes from the start are in, once `wanted` are or the read has ended.
    std::size_t waitFor(std::size_t wanted) {
        std::unique_lock lock(arrivedMutex_);
        arrived_.wait(lock, [&] { return ended_ || in_ >= wanted; });
        return in_;
    }

    // Waits for the read to end (the thread gone, the descriptor closed): whether every byte came.
    bool settle() {
        if (reader_.joinable()) reader_.join();
        std::lock_guard lock(arrivedMutex_);
        return bytes_ && in_ == length_;
    }

private:
    void read() {
        const platform::Thread::Running running;
        platform::Thread::setName("cms-content-read");
        constexpr std::size_t kChunk = std::size_t{1} << 20;
        std::size_t at = 0;
        while (at < length_) {
            const ssize_t n = ::read(fd_, bytes_ + at, std::min(kChunk, length_ - at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
            {
                std::lock_guard lock(arrivedMutex_);
                in_ = at;
            }
            arrived_.notify_all();
        }
        ::close(fd_);
        {
            std::lock_guard lock(arrivedMutex_);
            ended_ = true;
        }
        arrived_.notify_all();
    }

    int fd_ = -1;
    unsigned char* bytes_ = nullptr;
    std::size_t length_ = 0;
    std::thread reader_;
    std::mutex arrivedMutex_;  // guards in_, ended_
    std::condition_variable arrived_;
    std::size_t in_ = 0;
    bool ended_ = false;
};

// A source BIO over a ContentArrival's bytes: a read waits for the bytes it hands out; a read
// that ended short reads as the end (the signer's caller learns of it from settle()).
struct ArrivalSource {
    ContentArrival* arrival;
    std::size_t at = 0;
    std::size_t known = 0;  // bytes known to be in, so that most reads take no lock
};

int arrivalSourceRead(BIO* bio, char* out, int size) {
    auto* source = static_cast<ArrivalSource*>(BIO_get_data(bio));
    const std::size_t length = source->arrival->length();
    if (size <= 0 || source->at >= length) return 0;
    const std::size_t wanted = std::min(length, source->at + static_cast<std::size_t>(size));
    if (source->known < wanted) source->known = source->arrival->waitFor(wanted);
    if (source->known <= source->at) return 0;
    const std::size_t n = std::min(source->known, wanted) - source->at;
    std::memcpy(out, source->arrival->bytes() + source->at, n);
    source->at += n;
    return static_cast<int>(n);
}

long arrivalSourceControl(BIO* bio, int command, long, void*) {
    const auto* source = static_cast<const ArrivalSource*>(BIO_get_data(bio));
    switch (command) {
        case BIO_CTRL_EOF: return source->at >= source->arrival->length() ? 1 : 0;
        case BIO_CTRL_FLUSH: return 1;
        default: return 0;
    }
}

}  // namespace

CMSSignedDataOpenSSL::CMSSignedDataOpenSSL(const X509::X509Certificate& certificate, const RSA::RSAPrivateKey& key,
                                           const FilePathString& contentFile, HashAlgorithm) {
    const std::string failure = "Error creating fileBio from contentFileName: " + contentFile.value;
    ContentArrival arrival(contentFile.value);
    if (!arrival.bytes()) throw X509ExceptionOpenSSL(failure);
    cryptProgressLine("CMSSignedDataOpenSSL after BIO_new_file");
    BIO_METHOD* method = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "cms content arrival");
    BIO* source = method && BIO_meth_set_read(method, arrivalSourceRead) == 1 &&
                          BIO_meth_set_ctrl(method, arrivalSourceControl) == 1
                      ? BIO_new(method)
                      : nullptr;
    ArrivalSource state{&arrival};
    if (source) {
        BIO_set_data(source, &state);
        BIO_set_init(source, 1);
    }
    std::optional<X509ExceptionOpenSSL> failed;
    try {
        // The envelope owns the bytes from here on; it frees them only after `settle`.
        initFromContent(certificate, key, arrival.bytes(), arrival.length(), true, source, [&] {
            if (!arrival.settle()) failed.emplace(failure);
            return !failed;
        });
    } catch (...) {
        BIO_free(source);
        BIO_meth_free(method);
        if (failed) throw *failed;  // the file, not the signing, failed
        throw;
    }
    BIO_free(source);
    BIO_meth_free(method);
}

CMSSignedDataOpenSSL::CMSSignedDataOpenSSL(CMS_ContentInfo* envelope) : envelope_(envelope) {
    if (!envelope_) throw X509Exception("Attempt to initialize with null CMS_ContentInfo pointer");
}

CMSSignedDataOpenSSL::~CMSSignedDataOpenSSL() { CMS_ContentInfo_free(envelope_); }

void CMSSignedDataOpenSSL::initFromContent(const X509::X509Certificate& certificate, const RSA::RSAPrivateKey& key,
                                           unsigned char* content, std::size_t length, bool includeCertificate, BIO* arriving,
                                           const std::function<bool()>& settled) {
    // Called once before the bytes may be freed, whatever the outcome: they may still be arriving.
    bool settledOnce = false;
    bool complete = true;
    const auto settle = [&] {
        if (!settledOnce && settled) complete = settled();
        settledOnce = true;
        return complete;
    };
    ASN1_OCTET_STRING* embedded = length <= static_cast<std::size_t>(INT_MAX) ? ASN1_OCTET_STRING_new() : nullptr;
    if (!embedded || (settled && !arriving)) {
        settle();
        ASN1_OCTET_STRING_free(embedded);  // still empty: the bytes are not its own yet
        OPENSSL_free(content);
        throw X509ExceptionOpenSSL("Error creating CMS");
    }
    ASN1_STRING_set0(embedded, content, static_cast<int>(length));  // owns the bytes from here on
    // Both must be readable: a certificate without them fails here, before any signing.
    try {
        certificate.getRSAPublicKey();
        certificate.getSubjectName();
    } catch (...) {
        settle();
        ASN1_OCTET_STRING_free(embedded);
        throw;
    }
    ::X509* signer = dynamic_cast<const X509::OpenSSL::X509CertificateOpenSSL&>(certificate).getX509();
    EVP_PKEY* privateKey = dynamic_cast<const RSA::OpenSSL::RSAPrivateKeyOpenSSL&>(key).getEVP_PKEY();
    const unsigned int flags = includeCertificate ? CMS_BINARY : (CMS_BINARY | CMS_NOCERTS);
    // One pass over the bytes: they are digested detached (read in place, nothing stored), then the
    // same buffer becomes the embedded content. The envelope is the one an embedded signing gives,
    // byte for byte: the signature covers the content, not where it sits.
    // The signer's digest stays SHA-1 whatever hash the caller names (the service reads both).
    CMS_ContentInfo* envelope = CMS_sign(nullptr, nullptr, nullptr, nullptr, flags | CMS_DETACHED | CMS_PARTIAL);
    BIO* source = arriving ? arriving : BIO_new_mem_buf(ASN1_STRING_get0_data(embedded), static_cast<int>(length));
    bool signedOk = envelope && source && CMS_add1_signer(envelope, signer, privateKey, EVP_sha1(), flags) != nullptr &&
                    CMS_final(envelope, source, nullptr, flags | CMS_DETACHED) == 1 && CMS_set_detached(envelope, 0) == 1;
    if (!arriving) BIO_free(source);
    // Every byte read, or the signing covers fewer than the file holds: no envelope either way.
    signedOk = settle() && signedOk;
    ASN1_OCTET_STRING** slot = signedOk ? CMS_get0_content(envelope) : nullptr;
    signedOk = slot && *slot;
    cryptProgressLine("CMSSignedDataOpenSSL after CMS_sign");
    if (!signedOk) {
        ASN1_OCTET_STRING_free(embedded);
        CMS_ContentInfo_free(envelope);
        throw X509ExceptionOpenSSL("Error creating CMS");
    }
    ASN1_OCTET_STRING_free(*slot);
    *slot = embedded;
    envelope_ = envelope;
}

std::shared_ptr<SignerInfoCollection> CMSSignedDataOpenSSL::getSignerInfos() {
    STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(envelope_);
    if (!signers) throw X509ExceptionOpenSSL("No signerInfo information");
    return std::make_shared<CMSSignerInfoCollectionOpenSSL>(signers, false);
}

void CMSSignedDataOpenSSL::verify() const {
    if (CMS_verify(envelope_, nullptr, nullptr, nullptr, nullptr, CMS_NOVERIFY) != 1)
        throw X509ExceptionOpenSSL("Error verifying CMS");
}

void CMSSignedDataOpenSSL::getContent(Plaintext& content) const {
    const X509::OpenSSL::MemoryBio out;
    if (CMS_verify(envelope_, nullptr, nullptr, nullptr, out.get(), CMS_NOVERIFY | CMS_BINARY) != 1)
        throw X509ExceptionOpenSSL("Error verifying CMS");
    const std::string_view written = out.written();
    content.value.assign(reinterpret_cast<const std::uint8_t*>(written.data()),
                         reinterpret_cast<const std::uint8_t*>(written.data()) + written.size());
}

void CMSSignedDataOpenSSL::emitPEMOutput(std::string& output) const {
    const X509::OpenSSL::MemoryBio out;
    if (SMIME_write_CMS(out.get(), envelope_, nullptr, 0) != 1) throw X509ExceptionOpenSSL("Error calling SMIME_write_CMS");
    output = out.written();
}

void CMSSignedDataOpenSSL::emitPEMOutput(const FilePathString& path) const {
    BIO* file = BIO_new_file(path.value.c_str(), "wb");
    if (!file) throw X509ExceptionOpenSSL("Error creating cmsOutputFileBio");
    // The Base64 filter hands over about a kilobyte at a time: gather them into large writes.
    BIO* buffer = BIO_new(BIO_f_buffer());
    BIO* out = buffer && BIO_set_write_buffer_size(buffer, 1 << 20) == 1 ? BIO_push(buffer, file) : file;
    if (out == file) BIO_free(buffer);
    const std::optional<bool> streamed = writeStreamedSmime(out);
    const bool written = streamed ? *streamed : SMIME_write_CMS(out, envelope_, nullptr, 0) == 1 && BIO_flush(out) == 1;
    BIO_free_all(out);
    if (!written) throw X509ExceptionOpenSSL("Error calling SMIME_write_CMS");
}

namespace {

// One DER header: its tag, its size and the length of what it holds.
struct DerHeader {
    unsigned char tag = 0;
    std::size_t size = 0;
    std::size_t length = 0;
};

// The definite-length header at `at` of `der`, when it is one and its contents fit.
std::optional<DerHeader> readDerHeader(std::string_view der, std::size_t at) {
    if (at + 2 > der.size()) return std::nullopt;
    DerHeader header;
    header.tag = static_cast<unsigned char>(der[at]);
    const auto first = static_cast<unsigned char>(der[at + 1]);
    header.size = 2;
    if (first < 0x80) {
        header.length = first;
    } else {
        const std::size_t bytes = first & 0x7f;
        if (bytes == 0 || bytes > sizeof(std::size_t) || at + 2 + bytes > der.size()) return std::nullopt;
        for (std::size_t i = 0; i < bytes; ++i) header.length = (header.length << 8) | static_cast<unsigned char>(der[at + 2 + i]);
        header.size += bytes;
    }
    if (header.length > der.size() - at - header.size) return std::nullopt;
    return header;
}

std::string derHeader(unsigned char tag, std::size_t length) {
    std::string header(1, static_cast<char>(tag));
    if (length < 0x80) {
        header += static_cast<char>(length);
        return header;
    }
    std::string bytes;
    for (std::size_t rest = length; rest > 0; rest >>= 8) bytes.insert(bytes.begin(), static_cast<char>(rest & 0xff));
    header += static_cast<char>(0x80 | bytes.size());
    return header + bytes;
}

bool bioWriteAll(BIO* bio, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const int chunk = static_cast<int>(std::min<std::size_t>(size, 1 << 30));
        if (BIO_write(bio, bytes, chunk) != chunk) return false;
        bytes += chunk;
        size -= static_cast<std::size_t>(chunk);
    }
    return true;
}

bool bioWriteAll(BIO* bio, std::string_view text) {
    return bioWriteAll(bio, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace

std::optional<bool> CMSSignedDataOpenSSL::writeStreamedSmime(BIO* out) const {
    // What SMIME_write_CMS writes of an embedded signing is MIME headers, the envelope's DER in
    // Base64 and a line end; the DER holds the whole content, so writing it that way copies the
    // content once more. Here the envelope's DER is made without its content (a few kilobytes:
    // the certificate and the signer), the content is spliced back in as it goes through the
    // Base64 filter, straight from where it lies, and the enclosing lengths are mended: the bytes
    // written are the same. An envelope of any other shape is left to SMIME_write_CMS.
    ASN1_OCTET_STRING** slot = CMS_get0_content(envelope_);
    if (!slot || !*slot) return std::nullopt;
    ASN1_OCTET_STRING* content = *slot;
    *slot = nullptr;
    unsigned char* derBytes = nullptr;
    const int derLength = i2d_CMS_ContentInfo(envelope_, &derBytes);
    const X509::OpenSSL::MemoryBio bare;
    const bool bareWritten = SMIME_write_CMS(bare.get(), envelope_, nullptr, 0) == 1;
    *slot = content;
    if (derLength <= 0 || !bareWritten) {
        OPENSSL_free(derBytes);
        return std::nullopt;
    }
    const std::string der(reinterpret_cast<const char*>(derBytes), static_cast<std::size_t>(derLength));
    OPENSSL_free(derBytes);

    // ContentInfo { contentType, [0] SignedData { version, digestAlgorithms, encapContentInfo
    // { eContentType }, ... } }: the content goes at the end of encapContentInfo.
    const auto info = readDerHeader(der, 0);
    if (!info || info->tag != 0x30 || info->size + info->length != der.size()) return std::nullopt;
    const auto type = readDerHeader(der, info->size);
    const std::size_t explicitAt = info->size + (type ? type->size + type->length : 0);
    const auto tagged = type ? readDerHeader(der, explicitAt) : std::nullopt;
    if (!tagged || tagged->tag != 0xa0) return std::nullopt;
    const std::size_t signedAt = explicitAt + tagged->size;
    const auto signedData = readDerHeader(der, signedAt);
    if (!signedData || signedData->tag != 0x30) return std::nullopt;
    std::size_t at = signedAt + signedData->size;
    for (const unsigned char expected : {0x02, 0x31}) {  // version, digestAlgorithms
        const auto field = readDerHeader(der, at);
        if (!field || field->tag != expected) return std::nullopt;
        at += field->size + field->length;
    }
    const std::size_t encapAt = at;
    const auto encap = readDerHeader(der, encapAt);
    if (!encap || encap->tag != 0x30) return std::nullopt;
    const std::size_t insertAt = encapAt + encap->size + encap->length;

    const auto contentLength = static_cast<std::size_t>(ASN1_STRING_length(content));
    const std::string octets = derHeader(0x04, contentLength);
    const std::string eContent = derHeader(0xa0, octets.size() + contentLength) + octets;
    const std::size_t added = eContent.size() + contentLength;
    const std::string encapHeader = derHeader(0x30, encap->length + added);
    const std::size_t addedToSigned = added + encapHeader.size() - encap->size;
    const std::string signedHeader = derHeader(0x30, signedData->length + addedToSigned);
    const std::size_t addedToTagged = addedToSigned + signedHeader.size() - signedData->size;
    const std::string taggedHeader = derHeader(0xa0, tagged->length + addedToTagged);
    const std::size_t addedToInfo = addedToTagged + taggedHeader.size() - tagged->size;
    const std::string infoHeader = derHeader(0x30, info->length + addedToInfo);
    const std::string prefix = infoHeader + der.substr(info->size, explicitAt - info->size) + taggedHeader + signedHeader +
                               der.substr(signedAt + signedData->size, encapAt - signedAt - signedData->size) +
                               encapHeader + der.substr(encapAt + encap->size, encap->length) + eContent;
    const std::string_view suffix = std::string_view(der).substr(insertAt);

    // The MIME headers and the end are those SMIME_write_CMS wrote around the bare envelope's Base64.
    std::string bareBase64;
    {
        const X509::OpenSSL::MemoryBio encoded;
        BIO* filter = BIO_new(BIO_f_base64());
        if (!filter) return std::nullopt;
        BIO* chain = BIO_push(filter, encoded.get());
        const bool done = bioWriteAll(chain, der) && BIO_flush(chain) == 1;
        BIO_pop(filter);
        BIO_free(filter);
        if (!done) return std::nullopt;
        bareBase64 = encoded.written();
    }
    const std::string_view bareText = bare.written();
    const std::size_t headersEnd = bareText.find("\n\n");
    if (headersEnd == std::string_view::npos || bareText.compare(headersEnd + 2, bareBase64.size(), bareBase64) != 0)
        return std::nullopt;
    const std::string_view headers = bareText.substr(0, headersEnd + 2);
    const std::string_view ending = bareText.substr(headersEnd + 2 + bareBase64.size());

    if (!bioWriteAll(out, headers)) return false;
    BIO* filter = BIO_new(BIO_f_base64());
    if (!filter) return false;
    BIO* chain = BIO_push(filter, out);
    const bool encoded = bioWriteAll(chain, prefix) && bioWriteAll(chain, ASN1_STRING_get0_data(content), contentLength) &&
                         bioWriteAll(chain, suffix) && BIO_flush(chain) == 1;
    BIO_pop(filter);
    BIO_free(filter);
    return encoded && bioWriteAll(out, ending) && BIO_flush(out) == 1;
}

}  // namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL
