/*
 * Extends the logged-in gateway fixture with a certificate authority and a certificate service,
 * and lets a test query that service with a blocking call. SetUp() hands the authority's roots to
 * the client settings and installs the service on the gateway; TearDown() resets those settings
 * before the base fixture closes. ask() turns the transport's reply and error callbacks into one
 * returned Answer.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/upload/TarvoWidebandSettings.h"
#include "testing/gateway/CertificateService.h"
#include "testing/gateway/MicrosessionAuthority.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace upload_test {

// The transport logged in to the test gateway, whose certificate service issues microsession
// certificates under a fresh authority; the client trusts that authority's three roots.
class CertificateScenario : public transport_test::GatewayScenario {
protected:
    // dir_ and gateway_ belong to the base fixture, so its SetUp() has to run before they are used
    // here.
    void SetUp() override {
        GatewayScenario::SetUp();
        authority_ = testgateway::MicrosessionAuthority::create();
        TarvoWidebandSettings::setTrustedRootFiles(authority_->writeTrustedRoots(dir_.path().string()));
        service_ = testgateway::CertificateService::create(authority_, {.uuids = {{kUser, 4242}}});
        service_->install(*gateway_);
    }
    void TearDown() override {
        TarvoWidebandSettings::resetForTesting();
        GatewayScenario::TearDown();
    }

    struct Answer {
        bool replied = false;
        platform::Data payload;
        int errorCode = 0;
    };
    // Sends `body` to the certificate service and waits for its answer.
    Answer ask(const std::vector<std::uint8_t>& body) {
        // The callbacks hold their own references to the answer and its mutex, so one that fires
        // after the wait has given up still writes to live memory.
        auto answer = std::make_shared<std::optional<Answer>>();
        auto mutex = std::make_shared<std::mutex>();
        transport_->enqueueRequestForAppId(
            testgateway::CertificateService::kApplicationId, 0, platform::Data(body.begin(), body.end()),
            [answer, mutex](std::int32_t, const platform::Data&, const platform::Data& reply, platform::Date) {
                std::lock_guard lock(*mutex);
                *answer = Answer{true, reply, 0};
            },
            [answer, mutex](std::int32_t, const platform::Data& payload, int code) {
                std::lock_guard lock(*mutex);
                *answer = Answer{false, payload, code};
            });
        transport_test::waitFor([&] {
            std::lock_guard lock(*mutex);
            return answer->has_value();
        });
        std::lock_guard lock(*mutex);
        // If neither callback came in time, the result is an empty Answer: not replied, no
        // payload, code 0.
        return answer->value_or(Answer{});
    }

    std::shared_ptr<testgateway::MicrosessionAuthority> authority_;
    std::shared_ptr<testgateway::CertificateService> service_;
};

}  // namespace upload_test
