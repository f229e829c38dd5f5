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

// What the callbacks of one request heard, thread-safe. The callbacks share what they record
// with the outcome rather than pointing at it: a request that a failed test left on its way may
// still call them after the outcome (a local of the test) is gone.
class RequestOutcome {
public:
    TarvoWidebandTransport::ResponseCallback response() {
        return [heard = heard_](int, auto, std::shared_ptr<TarvoWidebandTransportResponse> reply) {
            std::lock_guard lock(heard->mutex);
            ++heard->endCount;
            heard->statuses.push_back(reply->responseCode());
            heard->bodies.emplace_back(reply->responseData().begin(), reply->responseData().end());
        };
    }
    TarvoWidebandTransport::ErrorCallback error() {
        return [heard = heard_](int, auto, std::shared_ptr<TarvoWidebandTransportResponse> reply, unsigned kind) {
            std::lock_guard lock(heard->mutex);
            ++heard->endCount;
            heard->errors.push_back(kind);
            if (reply) heard->statuses.push_back(reply->responseCode());
        };
    }
    TarvoWidebandTransport::ProgressCallback progress() {
        return [heard = heard_](long long, long long sent, platform::Date) {
            std::lock_guard lock(heard->mutex);
            heard->lastProgress = sent;
        };
    }
    std::size_t ends() const {
        std::lock_guard lock(heard_->mutex);
        return heard_->endCount;
    }
    std::vector<unsigned> errorKinds() const {
        std::lock_guard lock(heard_->mutex);
        return heard_->errors;
    }
    std::vector<int> statusList() const {
        std::lock_guard lock(heard_->mutex);
        return heard_->statuses;
    }
    std::string lastBody() const {
        std::lock_guard lock(heard_->mutex);
        return heard_->bodies.empty() ? std::string() : heard_->bodies.back();
    }
    long long lastProgress() const {
        std::lock_guard lock(heard_->mutex);
        return heard_->lastProgress;
    }

private:
    struct Heard {
        std::mutex mutex;  // guards every field
        std::vector<int> statuses;  // responses
        std::vector<unsigned> errors;
        std::vector<std::string> bodies;
        long long lastProgress = -1;
        std::size_t endCount = 0;
    };
    std::shared_ptr<Heard> heard_ = std::make_shared<Heard>();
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
        ASSERT_TRUE(signIn());
        // What the login run level stores for the signed-in user.
        platform::UserDefaults::standard().set("uuidKey", platform::Value(std::int64_t{4242}));
    }
    void TearDown() override {
        // The upload endpoint and its trust are settings of the process: a request of this test
        // still on its way once the next test has set them would go to that test's server. So
        // nothing is left running: once every certificate reply has been handled and every
        // transfer a worker was starting has started (and so can be stopped), all are cancelled,
        // and the transport goes (a reply coming later finds no transport to hand a request on).
        if (wideband_) {
            transport_test::waitFor([&] { return isQuiet(); }, 10);
            wideband_->cancelAllPersistedRequests();
        }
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
