#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"
#include "src/upload/TarvoWidebandTransport.h"
#include "src/upload/TarvoWidebandTransportErrorType.h"
#include "src/upload/TarvoWidebandTransportResponse.h"
#include "testing/gateway/UploadServer.h"
#include "tests/upload/UploadGatewayTestSupport.h"

namespace upload_test {

// What the callbacks of one request heard, thread-safe.
struct RequestOutcome {
    mutable std::mutex mutex;  // guards every field
    std::vector<int> statuses;  // responses
    std::vector<unsigned> errors;
    std::vector<std::string> bodies;
    long long lastProgress = -1;
    std::size_t endCount = 0;

    TarvoWidebandTransport::ResponseCallback response() {
        return [this](int, auto, std::shared_ptr<TarvoWidebandTransportResponse> reply) {
            std::lock_guard lock(mutex);
            ++endCount;
            statuses.push_back(reply->responseCode());
            bodies.emplace_back(reply->responseData().begin(), reply->responseData().end());
        };
    }
    TarvoWidebandTransport::ErrorCallback error() {
        return [this](int, auto, std::shared_ptr<TarvoWidebandTransportResponse> reply, unsigned kind) {
            std::lock_guard lock(mutex);
            ++endCount;
            errors.push_back(kind);
            if (reply) statuses.push_back(reply->responseCode());
        };
    }
    TarvoWidebandTransport::ProgressCallback progress() {
        return [this](long long, long long sent, platform::Date) {
            std::lock_guard lock(mutex);
            lastProgress = sent;
        };
    }
    std::size_t ends() const {
        std::lock_guard lock(mutex);
        return endCount;
    }
    std::vector<unsigned> errorKinds() const {
        std::lock_guard lock(mutex);
        return errors;
    }
    std::vector<int> statusList() const {
        std::lock_guard lock(mutex);
        return statuses;
    }
    std::string lastBody() const {
        std::lock_guard lock(mutex);
        return bodies.empty() ? std::string() : bodies.back();
    }
};

// The whole channel: the transport logged in to the test gateway with its certificate service,
// the local upload server, and the wideband transport attached.
class WidebandScenario : public CertificateScenario {
protected:
    void SetUp() override {
        CertificateScenario::SetUp();
        server_ = testgateway::UploadServer::create(authority_);
        server_->start();
        const auto caFile = (dir_.path() / "upload-ca.pem").string();
        server_->writeCaFile(caFile);
        TarvoWidebandSettings::setUploadCaFile(caFile);
        TarvoWidebandSettings::setProductionUploadEndpoint(server_->endpoint());
        TarvoWidebandSettings::setBetaUploadEndpoint(server_->endpoint() + "-beta");
        wideband_ = TarvoWidebandTransport::create();
        wideband_->setNarrowbandTransport(transport_);
        ASSERT_TRUE(login());
        // What the login run level stores for the signed-in user.
        platform::UserDefaults::standard().set("uuidKey", platform::Value(std::int64_t{4242}));
    }
    void TearDown() override {
        wideband_.reset();
        if (server_) server_->stop();
        TarvoConnectionCertificateValidator::resetForTesting();
        CertificateScenario::TearDown();
    }

    bool waitEnds(const RequestOutcome& outcome, std::size_t count = 1, double seconds = 30) {
        return transport_test::waitFor([&] { return outcome.ends() >= count; }, seconds);
    }
    static platform::Data bytes(const std::string& text) { return platform::Data(text.begin(), text.end()); }

    std::shared_ptr<testgateway::UploadServer> server_;
    std::shared_ptr<TarvoWidebandTransport> wideband_;
};

}  // namespace upload_test
