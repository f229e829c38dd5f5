#pragma once

#include <openssl/asn1.h>
#include <openssl/bn.h>

#include <cstdint>
#include <vector>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

// Owns one BIGNUM.
class BigNumber {
public:
    explicit BigNumber(unsigned long word);
    explicit BigNumber(const std::vector<std::uint8_t>& bigEndian);
    explicit BigNumber(const ASN1_INTEGER* integer);
    explicit BigNumber(const HexEncodedString& hex);
    ~BigNumber();
    BigNumber(const BigNumber&) = delete;
    BigNumber& operator=(const BigNumber&) = delete;

    BIGNUM* get() const { return number_; }
    HexEncodedString getHexEncoded() const;

private:
    BigNumber();
    BIGNUM* number_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
