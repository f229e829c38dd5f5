/*
 * Turns a frame into its wire bytes and computes the short signature that ties a body to the
 * frame's header numbers and a secret. encode() sends only the payload; signature() works on the
 * bytes passed to it, not on the frame's own body.
 */
#include "testing/gateway/GatewayFrame.h"

#include <cstdio>
#include <stdexcept>

#include <openssl/evp.h>

namespace testgateway {

namespace {

// Big-endian: 158 is stored as 00 00 00 9E. The caller must have sized `out` to at least offset +
// 4.
void gatewayFramePutInt32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
    out[offset] = static_cast<std::uint8_t>(value >> 24);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 16);
    out[offset + 2] = static_cast<std::uint8_t>(value >> 8);
    out[offset + 3] = static_cast<std::uint8_t>(value);
}

}  // namespace

std::vector<std::uint8_t> GatewayFrame::encode() const {
    std::vector<std::uint8_t> out(kHeaderSize + payload.size());
    const std::int32_t fields[7] = {type, requestType, messageId, applicationId, applicationVersion,
                                    applicationArgument, flags};
    // The seven fields fill bytes 0 to 27, the length takes 28 to 31, and the payload starts at
    // 32.
    for (std::size_t i = 0; i < 7; ++i) gatewayFramePutInt32(out, i * 4, static_cast<std::uint32_t>(fields[i]));
    gatewayFramePutInt32(out, 28, static_cast<std::uint32_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), out.begin() + kHeaderSize);
    return out;
}

std::vector<std::uint8_t> GatewayFrame::signature(const std::vector<std::uint8_t>& signedBody,
                                                  const std::string& secret) const {
    char numbers[64];
    // The numbers are joined without separators: 1, 151, 7, 900, 0 give "115179000". Five 32-bit
    // values need at most 55 characters, so the buffer suffices.
    const int length = std::snprintf(numbers, sizeof numbers, "%d%d%d%d%d", type, requestType, messageId,
                                     applicationId, applicationArgument);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr) == 1 &&
                    EVP_DigestUpdate(ctx, signedBody.data(), signedBody.size()) == 1 &&
                    EVP_DigestUpdate(ctx, numbers, static_cast<std::size_t>(length)) == 1 &&
                    EVP_DigestUpdate(ctx, secret.data(), secret.size()) == 1 &&
                    EVP_DigestFinal_ex(ctx, digest, &digestLength) == 1;
    // Freed before the throw so that a failure does not leak it; a null context is accepted here.
    EVP_MD_CTX_free(ctx);
    if (!ok || digestLength != 20) throw std::runtime_error("test gateway: SHA-1 failed");
    return std::vector<std::uint8_t>(digest + 10, digest + 20);
}

}  // namespace testgateway
