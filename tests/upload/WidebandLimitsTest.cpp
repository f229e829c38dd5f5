#include <gtest/gtest.h>

#include "tests/upload/WidebandScenario.h"

namespace {

using upload_test::RequestOutcome;

class WidebandLimits : public upload_test::WidebandScenario {};

TEST_F(WidebandLimits, AtMostTwoRequestsFlyAndTheThirdStartsWhenOneReturns) {
    server_->setFaults({.holdReplies = 1});
    RequestOutcome outcomes[3];
    for (int i = 0; i < 3; ++i)
        wideband_->enqueueRequestForApp(1, 306, bytes(R"({"i":)" + std::to_string(i) + "}"), platform::Value(),
                                        outcomes[i].response(), outcomes[i].error(), nullptr);
    ASSERT_TRUE(transport_test::waitFor(
        [&] { return wideband_->requestsInFlightIds().size() == 2 && wideband_->enqueuedRequestIds().size() == 1; }));
    ASSERT_TRUE(transport_test::waitFor([&] { return server_->heldCount() == 1; }));
    server_->release();
    for (auto& outcome : outcomes) {
        ASSERT_TRUE(waitEnds(outcome));
        EXPECT_EQ(outcome.statusList(), std::vector<int>{200});
    }
    EXPECT_TRUE(wideband_->requestsInFlightIds().empty());
    EXPECT_TRUE(wideband_->enqueuedRequestIds().empty());
}

TEST_F(WidebandLimits, LockedAndOtherFinalStatusesReachTheCallerWithTheResponse) {
    const std::pair<int, unsigned> cases[] = {{423, TarvoWidebandTransportErrorLocked}, {500, TarvoWidebandTransportErrorHTTPStatus}};
    for (const auto& [status, kind] : cases) {
        server_->setFaults({.finalStatus = status});
        RequestOutcome outcome;
        wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), outcome.response(), outcome.error(), nullptr);
        ASSERT_TRUE(waitEnds(outcome));
        EXPECT_EQ(outcome.errorKinds(), std::vector<unsigned>{kind});
        EXPECT_EQ(outcome.statusList(), std::vector<int>{status});
    }
}

TEST_F(WidebandLimits, WithoutAGatewayOrBeforeItIsReadyRequestsFailAtOnce) {
    RequestOutcome noGateway;
    wideband_->generateKeys();
    ASSERT_TRUE(transport_test::waitFor([&] { return wideband_->hasKeys(); }, 30));
    wideband_->setNarrowbandTransport(nullptr);
    wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), noGateway.response(), noGateway.error(), nullptr);
    EXPECT_EQ(noGateway.errorKinds(), std::vector<unsigned>{TarvoWidebandTransportErrorNoGatewayTransport})
        << "told before the enqueue returns";
}

}  // namespace
