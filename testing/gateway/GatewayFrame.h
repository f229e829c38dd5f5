#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

// A frame as the test gateway sees it. `payload` is what was on the wire; for received frames
// `body` is the payload expanded and with the signature block removed, and `signatureValid` tells
// whether a signed frame's signature matched the session's secret.
struct GatewayFrame {
    static constexpr std::size_t kHeaderSize = 32;

    std::int32_t type = 0;
    std::int32_t requestType = 0;
    std::int32_t messageId = 0;
    std::int32_t applicationId = 0;
    std::int32_t applicationVersion = 0;
    std::int32_t applicationArgument = 0;
    std::int32_t flags = 0;
    std::vector<std::uint8_t> payload;

    std::vector<std::uint8_t> body;
    bool signedFrame = false;
    bool signatureValid = false;
    int session = -1;

    std::string bodyText() const { return std::string(body.begin(), body.end()); }

    // The 32-byte header (payloadLength = payload.size()) followed by the payload.
    std::vector<std::uint8_t> encode() const;
    // The last 10 bytes of SHA-1(body ‖ "%d%d%d%d%d%s" of type, requestType, messageId,
    // applicationId, applicationArgument, secret).
    std::vector<std::uint8_t> signature(const std::vector<std::uint8_t>& body, const std::string& secret) const;
};

}  // namespace testgateway
