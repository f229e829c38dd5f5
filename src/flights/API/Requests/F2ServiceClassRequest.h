#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "src/flights/API/F2DuzRequest.h"

// The table of service-class names ("scd") for a version of it.
class F2ServiceClassRequest : public F2DuzRequest {
public:
    static std::shared_ptr<F2ServiceClassRequest> initWithVersion(std::uint32_t version, std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                                  std::shared_ptr<Tarvo::Sender> sender);

    // "scd" "scd" as code to name (a later code wins) and "scd" "ver" as the table's version.
    static std::map<std::string, std::string> classesFromReply(const Json::Value& reply, std::uint32_t* version);

    struct Passkey;
    F2ServiceClassRequest(const Passkey&, std::uint32_t version, std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                          std::shared_ptr<Tarvo::Sender> sender);

protected:
    void responseReceived(const Json::Value& reply) override;
    void failedWithError(const std::optional<platform::Error>& error) override;

private:
    const std::uint32_t m_version;
};

struct F2ServiceClassRequest::Passkey {
private:
    Passkey() = default;
    friend class F2ServiceClassRequest;
};
