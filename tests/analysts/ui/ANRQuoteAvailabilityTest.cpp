// The quote screens ask the recommendations app whether a security may show its panel. The app
// learns the answer from a reply of its own, which may come before or after the quote's loads:
// the panel (the pad's column panel, the phone's section row) comes in either order, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "platform/foundation/Value.h"
#include "platform/ui/ScrollView.h"
#include "src/analysts/F2ANRIsAvailableHelper.h"
#include "src/analysts/ui/F2ANRApp.h"
#include "src/analysts/ui/KXAAnalystsModule.h"
#include "src/analysts/ui/Overview/F2ANROverviewTableCell.h"
#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPad.h"
#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPhone.h"
#include "src/analysts/ui/Overview/F2ANRQuoteSectionPreview.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteContainerPhone.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/quote/app/F2QuoteViewControllerPhone.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using testing_support::ScreenHarness;

// A quote-line answer with this security identity, as its service reports it, handed to the model
// by its core (with the request date a live answer carries, when given).
void answerQuoteLine(QuoteSecurityModel& model, platform::Value identity, std::optional<platform::Date> date = std::nullopt) {
    const auto body = platform::Value::dictionary({{"rcode", platform::Value(0)}, {"securityIdentity", std::move(identity)}});
    auto core = F2QuoteLineCore::create(nullptr, model.securityTickerString());
    model.quoteLineCoreDidGetDataModel(*core, F2QuoteLineDataModel::create(&body), date);
}

// Whether the answer comes before the quote's loads.
enum class Order { AnswerFirst, LoadsFirst };

class ANRQuoteAvailabilityTest : public ::testing::TestWithParam<Order> {
protected:
    void SetUp() override {
        KXTheme::setTheme(F2Theme::create());
        registerAnalystsModule(modules_);
        context_ = F2UserContext::create({}, {.appClasses = F2AppClassRegistry::create()});
        // Offline, the app never hears a reply unless the test hands it one.
        app_ = std::make_shared<F2ANRApp>(context_);
        context_->appRegistry()->registerApp(app_);
    }
    void TearDown() override {
        F2QuoteViewControllerPad::setPanelSlots({});
        F2QuoteNewsSectionController::setSlots({});
        F2QuoteViewController::setRecommendationsRefreshSlot({});
        app_.reset();
        context_.reset();
        KXTheme::setTheme(nullptr);
    }
    // The components reply of a service that offers the recommendations.
    void answer() {
        const auto component = platform::Value::dictionary({{"componentId", platform::Value("ANR")}});
        const auto group = platform::Value::dictionary(
            {{"componentId", platform::Value("")}, {"components", platform::Value::array({component})}});
        app_->availability()->didGetComponentsReponse(platform::Value::dictionary({{"components", platform::Value::array({group})}}));
    }
    // The quote line of an equity of type 2, as its service reports it.
    // With a parse key, the line names the security by that key.
    static void giveQuoteLine(QuoteSecurityModel& model, const char* parseKey = nullptr) {
        auto identity = platform::Value::dictionary({{"securityType", platform::Value(2)}});
        if (parseKey) identity["parseKey"] = platform::Value(parseKey);
        answerQuoteLine(model, identity);
    }

    KXAModuleRegistry modules_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2ANRApp> app_;
};

TEST_P(ANRQuoteAvailabilityTest, ThePadColumnGetsItsPanelInEitherOrder) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    if (GetParam() == Order::AnswerFirst) answer();
    auto screen = std::dynamic_pointer_cast<F2QuoteViewControllerPad>(F2QuoteViewController::controllerWithUserContext(context_, "ABC US Equity"));
    ASSERT_TRUE(screen);
    harness.show(screen);
    giveQuoteLine(*screen->model());
    // The cached and the live load: both ask.
    screen->modelDataLoadCompleted(false, 1000);
    screen->modelDataLoadCompleted(true, 1001);
    if (GetParam() == Order::LoadsFirst) {
        EXPECT_FALSE(screen->recommendationsViewController());
        answer();
    }
    harness.pump();
    const auto panel = std::dynamic_pointer_cast<F2ANROverviewViewControllerPad>(screen->recommendationsViewController());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parentViewController().get(), screen.get());
    EXPECT_EQ(panel->view()->superview().get(), static_cast<platform::ui::View*>(screen->columnScrollView().get()));
    EXPECT_EQ(panel->view()->frame().size.height, F2QuoteViewControllerPad::kRecommendationsHeight);
    // Later answers and loads keep the one panel.
    answer();
    screen->modelDataLoadCompleted(true, 1002);
    EXPECT_EQ(screen->recommendationsViewController(), panel);
}

// The panel is for the quote's ticker as its screen shows it, not for another parse key its quote
// line names.
TEST_P(ANRQuoteAvailabilityTest, ThePadPanelIsForTheQuotesTicker) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    if (GetParam() == Order::AnswerFirst) answer();
    auto screen = std::dynamic_pointer_cast<F2QuoteViewControllerPad>(F2QuoteViewController::controllerWithUserContext(context_, "ABC US Equity"));
    ASSERT_TRUE(screen);
    harness.show(screen);
    giveQuoteLine(*screen->model(), "ABC UN Equity");
    ASSERT_EQ(screen->model()->normalisedTicker(), "ABC UN Equity");
    screen->modelDataLoadCompleted(true, 1000);
    if (GetParam() == Order::LoadsFirst) answer();
    harness.pump();
    const auto panel = std::dynamic_pointer_cast<F2ANROverviewViewControllerPad>(screen->recommendationsViewController());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->security(), "ABC US Equity");
    EXPECT_EQ(panel->ticker(), "ABC US");
}

TEST_P(ANRQuoteAvailabilityTest, ThePhoneSectionGetsItsRowInEitherOrder) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const auto& slots = F2QuoteNewsSectionController::slots();
    ASSERT_TRUE(slots.recommendations);
    auto owner = std::make_shared<F2ViewController>(context_);
    auto preview = slots.recommendations(owner);
    ASSERT_TRUE(preview);
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    giveQuoteLine(*model);
    int changes = 0;
    if (GetParam() == Order::AnswerFirst) answer();
    preview->load(*model, "", [&changes] { ++changes; });
    if (GetParam() == Order::LoadsFirst) {
        EXPECT_EQ(preview->rowCount(), 0u);
        EXPECT_EQ(changes, 0);
        answer();
    }
    EXPECT_EQ(preview->rowCount(), 1u);
    EXPECT_EQ(changes, 1);
    answer();
    preview->load(*model, "", [&changes] { ++changes; });
    EXPECT_EQ(preview->rowCount(), 1u);
    EXPECT_EQ(changes, 1);
}

// Through the phone quote screen: the quote line brings the security type the question needs, and
// a later quote line asks again without taking the row away.
TEST_P(ANRQuoteAvailabilityTest, ThePhoneQuoteLineBringsTheRowAndNeverTakesItAway) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    if (GetParam() == Order::AnswerFirst) answer();
    auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(F2QuoteViewController::controllerWithUserContext(context_, "ABC US Equity"));
    ASSERT_TRUE(container);
    harness.show(container);
    const auto quote = container->quoteViewController();
    const auto sections = quote->newsSectionController();
    ASSERT_TRUE(sections);
    const auto rows = [&] { return sections->rowsInSection(F2QuoteNewsSectionController::Recommendations); };
    EXPECT_EQ(rows(), 0u);
    const platform::Date asked{1000};
    answerQuoteLine(*quote->model(), platform::Value::dictionary({{"securityType", platform::Value(2)}}), asked);
    if (GetParam() == Order::LoadsFirst) {
        EXPECT_EQ(rows(), 0u);
        answer();
    }
    EXPECT_EQ(rows(), 1u);
    answerQuoteLine(*quote->model(), platform::Value::dictionary(), asked);
    EXPECT_EQ(rows(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, ANRQuoteAvailabilityTest, ::testing::Values(Order::AnswerFirst, Order::LoadsFirst),
                         [](const auto& info) { return info.param == Order::AnswerFirst ? "AnswerFirst" : "LoadsFirst"; });

// The phone's row against the demo services: each load asks the service again, and an answer
// heard while the row is withheld is only read.
class ANRQuoteSectionGatewayTest : public analysts_ui_test::AnalystsScreenScenario {
protected:
    void SetUp() override {
        AnalystsScreenScenario::SetUp();
        registerAnalystsModule(modules_);
        app_ = std::make_shared<F2ANRApp>(context_);
        context_->appRegistry()->registerApp(app_);
        ASSERT_TRUE(waitUntil([&] { return app_->availability()->isANREnabled(); }));
        owner_ = std::make_shared<F2ViewController>(context_);
        ASSERT_TRUE(F2QuoteNewsSectionController::slots().recommendations);
        preview_ = F2QuoteNewsSectionController::slots().recommendations(owner_);
        ASSERT_TRUE(preview_);
    }
    void TearDown() override {
        preview_.reset();
        owner_.reset();
        app_.reset();
        F2QuoteViewControllerPad::setPanelSlots({});
        F2QuoteNewsSectionController::setSlots({});
        F2QuoteViewController::setRecommendationsRefreshSlot({});
        AnalystsScreenScenario::TearDown();
    }
    std::size_t probes() const { return monitor_->requestsOfKind("components").size(); }

    KXAModuleRegistry modules_;
    std::shared_ptr<F2ANRApp> app_;
    std::shared_ptr<F2ViewController> owner_;
    std::shared_ptr<F2QuoteSectionPreview> preview_;
};

TEST_F(ANRQuoteSectionGatewayTest, EachLoadAsksAgainAndThePanelShowsTheQuotesOwnSecurity) {
    // The quote line names another listing of the company.
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    answerQuoteLine(*model, platform::Value::dictionary({{"securityType", platform::Value(2)}, {"parseKey", platform::Value("ABC UN Equity")}}));
    ASSERT_EQ(model->normalisedTicker(), "ABC UN Equity");
    for (int load = 1; load <= 2; ++load) {
        const std::size_t sent = probes();
        preview_->load(*model, "", [] {});
        EXPECT_EQ(preview_->rowCount(), 1u);
        EXPECT_TRUE(waitUntil([&] { return probes() == sent + 1; })) << "load " << load;
    }
    auto table = F2TableView::create({0, 0, 320, 480}, platform::ui::TableViewStyle::Plain);
    const auto cell = std::dynamic_pointer_cast<F2ANROverviewTableCell>(preview_->cellForRow(*table, 0));
    ASSERT_TRUE(cell && cell->overviewViewController());
    EXPECT_EQ(cell->overviewViewController()->security(), "ABC US Equity");
}

TEST_F(ANRQuoteSectionGatewayTest, AnAnswerHeardWhileTheRowIsWithheldAsksNothingMore) {
    // A kind of security analysts do not cover: the row stays withheld whatever the answers say.
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    answerQuoteLine(*model, platform::Value::dictionary({{"securityType", platform::Value(3)}}));
    const std::size_t sent = probes();
    preview_->load(*model, "", [] {});
    ASSERT_TRUE(waitUntil([&] { return probes() == sent + 1; }));
    ASSERT_TRUE(transport_test::waitFor([&] { return isQuiet(); }));
    EXPECT_EQ(probes(), sent + 1);
    EXPECT_EQ(preview_->rowCount(), 0u);
}

// The pad asks as the phone does: every panel set-up sends the components request again, and the
// question asked again because that answer came sends nothing more.
TEST_F(ANRQuoteSectionGatewayTest, ThePadsQuestionAsksAgainAndItsAnswerAsksNothingMore) {
    const auto& slots = F2QuoteViewControllerPad::panelSlots();
    ASSERT_TRUE(slots.recommendationsAvailable && slots.recommendationsAvailabilityChanged);
    // A kind of security analysts do not cover: the answer stays NO, so the pad keeps listening.
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    answerQuoteLine(*model, platform::Value::dictionary({{"securityType", platform::Value(3)}}));
    int reread = 0;
    const auto listening = slots.recommendationsAvailabilityChanged(context_, [&] {
        ++reread;
        EXPECT_FALSE(slots.recommendationsAvailable(context_, *model));
    });
    const std::size_t sent = probes();
    EXPECT_FALSE(slots.recommendationsAvailable(context_, *model));
    ASSERT_TRUE(waitUntil([&] { return probes() == sent + 1 && reread == 1; }));
    ASSERT_TRUE(transport_test::waitFor([&] { return isQuiet(); }));
    EXPECT_EQ(probes(), sent + 1);
    EXPECT_EQ(reread, 1);
}

}  // namespace
