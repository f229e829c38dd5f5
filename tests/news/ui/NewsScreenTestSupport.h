#pragma once

// A headline-list screen against the test gateway: the device (phone or pad) on a virtual clock
// that starts a day and an hour after the demo corpus's newest story, the news lists of that
// corpus, the user's news model and its provider.

#include <memory>

#include "platform/ui/AlertView.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/news/NewsTestSupport.h"

namespace news_ui_test {

class NewsScreenTest : public news_test::NewsGatewayScenario {
protected:
    // 2026-12-19 10:30:00 UTC.
    static constexpr std::int64_t kDeviceStart = testgateway::NewsListServices::kCorpusNewest + 86400 + 3600;

    virtual testing_support::ScreenHarness::Options deviceOptions() const {
        return testing_support::ScreenHarness::Options::phone();
    }

    // With it, the model's transaction requests (story pictures) reach the gateway; without it they
    // fail at once.
    virtual bool withTransactionLayer() const { return false; }

    platform::Date deviceClockStart() const override { return platform::Date{static_cast<double>(kDeviceStart)}; }

    void SetUp() override {
        auto options = deviceOptions();
        // The corpus's times are fixed, so the relative times a list shows ("1 day ago") must be
        // measured from a fixed "now", never from the wall clock.
        options.start = platform::Date{static_cast<double>(kDeviceStart)};
        harness_ = std::make_unique<testing_support::ScreenHarness>(options);
        NewsGatewayScenario::SetUp();
        if (withTransactionLayer()) {
            DatabaseManager::resetForTesting();
            TransactionManagerFactory::replaceFactoryForTesting(nullptr);
            factory_ = TransactionManagerFactory::getFactory();
            factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        }
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        services_->registerFunctions(*shared_);
        lists_ = testgateway::NewsListServices::install(*gateway_, services_, shared_, nullptr);
        ASSERT_TRUE(login());
        model_ = F2NewsModel::create(kOwner, transport_, owner_, factory_ ? TransactionManager::getInstance() : nullptr);
        ASSERT_TRUE(model_->provider);
        userContext_ = F2UserContext::create({});
    }

    void TearDown() override {
        userContext_.reset();
        model_.reset();
        if (factory_) {
            if (transport_) transport_->stop();
            // Late deliveries of the stopped transport find a factory without managers.
            TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
            factory_.reset();
            DatabaseManager::resetForTesting();
        }
        NewsGatewayScenario::TearDown();
        // A request cut short by the transport's stop reports its failure as an alert, which holds
        // itself until it is dismissed: close what the last turns showed.
        harness_->runUntil([] { return false; }, 0.1);
        platform::ui::AlertView::cancelAll();
        harness_.reset();
    }

    bool waitUntil(const std::function<bool()>& pred, double seconds = 10) { return harness_->runUntil(pred, seconds); }
    // The list bodies of one request kind ("TopPageRequest") received so far.
    std::size_t listRequestCount(const std::string& kind) const {
        std::size_t count = 0;
        for (const auto& body : lists_->listRequests())
            if (body.find("\"" + kind + "\"") != std::string::npos) ++count;
        return count;
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<testgateway::NewsListServices> lists_;
    std::shared_ptr<F2NewsModel> model_;
    std::shared_ptr<F2UserContext> userContext_;
    std::shared_ptr<TransactionManagerFactory> factory_;
};

}  // namespace news_ui_test
