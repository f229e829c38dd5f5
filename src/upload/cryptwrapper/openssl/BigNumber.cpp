#include "src/upload/cryptwrapper/openssl/BigNumber.h"

#include <openssl/crypto.h>

#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

BigNumber::BigNumber() : number_(BN_new()) {
    if (!number_) throw X509ExceptionOpenSSL("Can't create BIGNUM");
}

BigNumber::BigNumber(unsigned long word) : BigNumber() {
    if (BN_set_word(number_, word) != 1) {
        BN_free(number_);
        number_ = nullptr;
        throw X509ExceptionOpenSSL("Could not set word value of BIGNUM");
    }
}

BigNumber::BigNumber(const std::vector<std::uint8_t>& bigEndian) : BigNumber() {
    if (!BN_bin2bn(bigEndian.data(), static_cast<int>(bigEndian.size()), number_)) {
        BN_free(number_);
        number_ = nullptr;
        throw X509ExceptionOpenSSL("Could not set char[] value of BIGNUM");
    }
}

BigNumber::BigNumber(const ASN1_INTEGER* integer) : BigNumber() {
    if (!integer || !ASN1_INTEGER_to_BN(integer, number_)) {
        BN_free(number_);
        number_ = nullptr;
        throw X509ExceptionOpenSSL("Could not convert ASN1_INTEGER to BIGNUM");
    }
}

BigNumber::BigNumber(const HexEncodedString& hex) : BigNumber() {
    if (BN_hex2bn(&number_, hex.value.c_str()) == 0) {
        BN_free(number_);
        number_ = nullptr;
        throw X509ExceptionOpenSSL("Could not convert hex encoded string to BIGNUM");
    }
}

BigNumber::~BigNumber() { BN_free(number_); }

HexEncodedString BigNumber::getHexEncoded() const {
    char* text = BN_bn2hex(number_);
    if (!text) throw X509ExceptionOpenSSL("Error calling BN_bn2hex");
    HexEncodedString result{std::string(text)};
    OPENSSL_free(text);
    return result;
}

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
