#pragma once

#include <openssl/asn1.h>

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

// Owns one ASN1_UTCTIME made from seconds since 1970 (UTC).
class ASN1UtcTime {
public:
    explicit ASN1UtcTime(long seconds);
    ~ASN1UtcTime();
    ASN1UtcTime(const ASN1UtcTime&) = delete;
    ASN1UtcTime& operator=(const ASN1UtcTime&) = delete;

    ASN1_UTCTIME* get() const { return time_; }

    // Seconds since 1970 of a UTC or generalised time; -1 when it cannot be read.
    static long toSeconds(const ASN1_TIME* time);

private:
    ASN1_UTCTIME* time_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
