#include "src/upload/cryptwrapper/openssl/ASN1Integer.h"

#include "src/upload/cryptwrapper/openssl/BigNumber.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

ASN1Integer::ASN1Integer() { init(); }

ASN1Integer::ASN1Integer(const BigNumber& number) { init(number); }

ASN1Integer::~ASN1Integer() { ASN1_INTEGER_free(integer_); }

void ASN1Integer::init() {
    integer_ = ASN1_INTEGER_new();
    if (!integer_) throw X509ExceptionOpenSSL("Can't create ASN1_INTEGER");
}

void ASN1Integer::init(const BigNumber& number) {
    init();
    if (!BN_to_ASN1_INTEGER(number.get(), integer_)) {
        ASN1_INTEGER_free(integer_);
        integer_ = nullptr;
        throw X509ExceptionOpenSSL("Could not convert BIGNUM to ASN1_INTEGER");
    }
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
