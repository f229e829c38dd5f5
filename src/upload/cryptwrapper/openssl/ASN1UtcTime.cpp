#include "src/upload/cryptwrapper/openssl/ASN1UtcTime.h"

#include <ctime>

#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

ASN1UtcTime::ASN1UtcTime(long seconds) : time_(ASN1_UTCTIME_set(nullptr, static_cast<time_t>(seconds))) {
    if (!time_) throw X509ExceptionOpenSSL("Could not create ASN1_UTCTIME");
}

ASN1UtcTime::~ASN1UtcTime() { ASN1_UTCTIME_free(time_); }

long ASN1UtcTime::toSeconds(const ASN1_TIME* time) {
    // The library reads both forms (and their offsets) within the time's own bytes; the result is
    // a UTC calendar time, so the device's time zone plays no part.
    std::tm fields{};
    if (!time || ASN1_TIME_to_tm(time, &fields) != 1) return -1;
    return static_cast<long>(timegm(&fields));
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
