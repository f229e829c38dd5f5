#include "src/upload/cryptwrapper/openssl/MemoryBio.h"

#include <openssl/bio.h>

#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

MemoryBio::MemoryBio() : bio_(BIO_new(BIO_s_mem())) {
    if (!bio_) throw X509ExceptionOpenSSL("Error creating output BIO");
}

MemoryBio::MemoryBio(std::string_view text, const std::string& failure)
    : bio_(BIO_new_mem_buf(text.data(), static_cast<int>(text.size()))) {
    if (!bio_) throw X509ExceptionOpenSSL(failure);
}

MemoryBio::~MemoryBio() { BIO_free(bio_); }

std::string_view MemoryBio::written() const {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio_, &data);
    if (length < 1) throw X509ExceptionOpenSSL("Error calling BIO_get_mem_data");
    return {data, static_cast<std::size_t>(length)};
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
