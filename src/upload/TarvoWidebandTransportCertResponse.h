#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TarvoWidebandTransportCertChain;

// The certificate service's answer: the chain for one microsession, device certificate first.
class TarvoWidebandTransportCertResponse {
public:
    // A reply naming more certificates than this gives no chain.
    static constexpr std::size_t kMaxCertificates = 10;

    // nullptr when the reply yields no chain.
    static std::shared_ptr<TarvoWidebandTransportCertResponse> initWithResponseData(const std::vector<std::uint8_t>& data);
    static std::shared_ptr<TarvoWidebandTransportCertChain> generateCertChainWithData(const std::vector<std::uint8_t>& data);

    explicit TarvoWidebandTransportCertResponse(std::shared_ptr<TarvoWidebandTransportCertChain> chain);
    std::shared_ptr<TarvoWidebandTransportCertChain> certificateChain() const { return chain_; }

private:
    std::shared_ptr<TarvoWidebandTransportCertChain> chain_;
};
