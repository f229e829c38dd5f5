#pragma once

#include <string>
#include <string_view>

#include <openssl/types.h>

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

// A memory BIO owned for one read or write of the library's encoders, freed on every path.
class MemoryBio {
public:
    // An empty one to write into. Throws X509ExceptionOpenSSL ("Error creating output BIO").
    MemoryBio();
    // A read-only one over `text`, which must outlive it. Throws X509ExceptionOpenSSL(`failure`).
    MemoryBio(std::string_view text, const std::string& failure);
    ~MemoryBio();
    MemoryBio(const MemoryBio&) = delete;
    MemoryBio& operator=(const MemoryBio&) = delete;

    BIO* get() const { return bio_; }
    // The bytes written so far; valid while this lives. Throws X509ExceptionOpenSSL
    // ("Error calling BIO_get_mem_data") when there are none.
    std::string_view written() const;

private:
    BIO* bio_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
