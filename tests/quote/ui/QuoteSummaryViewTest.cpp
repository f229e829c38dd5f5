// The summary views: change colours, the out-of-session line by trading period, the statistics in
// one or two columns, the fitting size, and pictures of the phone form.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "src/quote/ui/Views/F2QuoteSummaryView.h"
#include "src/quote/ui/Views/F2QuoteSummaryViewPhone.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/quote/ui/QuoteUiTestSupport.h"

namespace {

using quote_ui_test::answerQuote;
using quote_ui_test::filledModel;

class QuoteSummaryViewTest : public quote_ui_test::QuoteUiFixture {
protected:
    explicit QuoteSummaryViewTest(testing_support::ScreenHarness::Options options = {})
        : QuoteUiFixture(std::move(options)) {}

    std::shared_ptr<F2QuoteSummaryViewPhone> show(const std::shared_ptr<QuoteSecurityModel>& model, int orientation,
                                                  double width = 320) {
        auto view = F2QuoteSummaryViewPhone::create({0, 20, width, 100});
        view->setBackgroundColor(UIColorF2Theme::F2gray1());
        view->setModel(model);
        view->setOrientation(orientation);
        auto root = platform::ui::View::create({0, 0, width, 200});
        root->setBackgroundColor(UIColorF2Theme::F2black());
        root->addSubview(view);
        harness_.show(root);
        return view;
    }
};

TEST_F(QuoteSummaryViewTest, ChangeTextsAreColouredByTheirFirstCharacter) {
    const std::pair<std::optional<std::string>, platform::ui::Color> cases[] = {
        {"+0.52", UIColorF2Theme::F2green()}, {"-1.3%", UIColorF2Theme::F2red()}, {"0.00", UIColorF2Theme::F2white()},
        {"", UIColorF2Theme::F2white()},      {std::nullopt, UIColorF2Theme::F2white()}};
    for (const auto& [text, colour] : cases) EXPECT_EQ(F2QuoteSummaryView::colorForValue(text), colour) << text.value_or("none");
}

TEST_F(QuoteSummaryViewTest, TheOutOfSessionLineFollowsTheTradingPeriod) {
    struct Case {
        const char* period;  // PR287
        const char* session;
        const char* price;
        const char* percent;
        const char* time;
        platform::ui::Color change;  // the out-of-session change's colour
    };
    const Case cases[] = {
        {"PRE", "Pre Market", "122.80", "-0.53%", "08:15:02", UIColorF2Theme::F2red()},
        {"POST", "Post Market", "124.10", "0.53%", "08:15:02", UIColorF2Theme::F2green()},
        {"TRAD", "Market Open", "", "", "08:15:02", UIColorF2Theme::F2white()},
        {"CLOS", "Market Closed", "", "", "08:15:02", UIColorF2Theme::F2white()},
        {"HALT", "", "", "", "", UIColorF2Theme::F2white()},  // no period known: the time goes too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        auto view = show(filledModel(c.period), 1);
        EXPECT_EQ(view->m_sessionName->text(), c.session);
        EXPECT_EQ(view->m_outOfSessionPriceValue->text(), c.price);
        EXPECT_EQ(view->m_outOfSessionChangePc->text(), c.percent);
        EXPECT_EQ(view->m_outOfSessionTime->text(), c.time);
        EXPECT_EQ(view->m_outOfSessionChangeNet->textColor(), c.change);
        EXPECT_EQ(view->priceValue()->text(), "123.45");
        EXPECT_EQ(view->changeNet()->textColor(), UIColorF2Theme::F2green());
        EXPECT_EQ(view->m_volumeValue->text(), "12.35MLN");
        EXPECT_EQ(view->m_capValue->text(), "12.35B");
    }
}

TEST_F(QuoteSummaryViewTest, LandscapeHasTwoColumnsOfStatistics) {
    auto model = filledModel("PRE");
    auto portrait = show(model, 1);
    EXPECT_GT(portrait->m_volumeValue->frame().origin.y, portrait->m_lowValue->frame().origin.y);
    EXPECT_EQ(portrait->m_volumeValue->frame().maxX(), portrait->m_timeValue->frame().maxX());
    EXPECT_GT(portrait->m_outOfSessionPriceValue->frame().origin.y, portrait->m_sessionName->frame().origin.y);

    auto landscape = show(model, 3, 568);
    EXPECT_EQ(landscape->m_volumeValue->frame().origin.y, 8);
    EXPECT_EQ(landscape->m_timeValue->frame().origin.y, 8);
    EXPECT_EQ(landscape->m_capValue->frame().maxX(), 568 - 10);
    EXPECT_LT(landscape->m_timeValue->frame().maxX(), landscape->m_volume->frame().origin.x);
    // The out-of-session quote sits on the session line.
    EXPECT_GT(landscape->m_outOfSessionPriceValue->frame().origin.x, landscape->m_delayed->frame().maxX());

    // Before the screen sets an orientation the block is laid out as landscape, as its fonts are:
    // two columns, though the volume and the out-of-session quote stay where portrait has them.
    auto unset = show(model, 0, 568);
    EXPECT_EQ(unset->m_capValue->frame().maxX(), 568 - 10);
    EXPECT_LT(unset->m_timeValue->frame().maxX(), unset->m_volume->frame().origin.x);
    EXPECT_GT(unset->m_volumeValue->frame().origin.y, unset->m_lowValue->frame().origin.y);
    EXPECT_GT(unset->m_outOfSessionPriceValue->frame().origin.y, unset->m_sessionName->frame().origin.y);

    // A long price stops 25 points before the captions.
    auto longPrice = filledModel("PRE");
    longPrice->setValueForKey("lastPrice", "123456789012.345");
    auto cut = show(longPrice, 3, 568);
    ASSERT_EQ(cut->priceValue()->text(), "123456789012.345");
    EXPECT_EQ(cut->priceValue()->frame().maxX(), cut->m_high->frame().origin.x - 25);
}

TEST_F(QuoteSummaryViewTest, FittingSizeAndTheModelsItListensTo) {
    auto model = filledModel("TRAD");
    auto view = show(model, 1);
    const auto fitted = view->sizeThatFits({0, 0});
    double right = 0, bottom = 0;
    for (const auto& subview : view->subviews()) {
        right = std::max(right, subview->frame().maxX());
        bottom = std::max(bottom, subview->frame().maxY());
    }
    EXPECT_EQ(fitted.width, right);
    EXPECT_EQ(fitted.height, bottom);
    EXPECT_EQ(view->sizeThatFits({320, 0}).width, 320);
    EXPECT_EQ(view->sizeThatFits({320, 0}).height, bottom);

    // Another model's reply is not ours; the held model's is shown as it comes.
    auto other = filledModel("PRE");
    other->setValueForKey("lastPrice", "1.00");
    answerQuote(*other, "PRE");
    EXPECT_EQ(view->priceValue()->text(), "123.45");
    model->setValueForKey("lastPrice", "124.00");
    answerQuote(*model, "TRAD");
    EXPECT_EQ(view->priceValue()->text(), "124.00");
    // Given another model, the view leaves the first one.
    view->setModel(other);
    EXPECT_EQ(view->priceValue()->text(), "1.00");
    model->setValueForKey("lastPrice", "125.00");
    answerQuote(*model, "TRAD");
    EXPECT_EQ(view->priceValue()->text(), "1.00");

    // A failed load keeps the time; a complete one is kept for the next update.
    view->modelDataLoadCompleted(false, 1000);
    EXPECT_FALSE(view->timestamp());
    view->modelDataLoadCompleted(true, 1000);
    EXPECT_EQ(view->timestamp()->secondsSince1970, 1000);
}

TEST_F(QuoteSummaryViewTest, PlainSummaryShowsTheTickerAndTheLastUpdate) {
    // The device's clock reads 14 March 2019, 09:30:00 UTC (ICU puts a narrow no-break space
    // before AM).
    const double now = platform::Date::now().secondsSince1970;
    const std::pair<double, const char*> cases[] = {
        {now, "9:30:00\u202FAM"},                // today: the time alone
        {now - 86400, "Mar 13, 2019 9:30\u202FAM"},  // an earlier day: its date and time
    };
    for (const auto& [loaded, text] : cases) {
        SCOPED_TRACE(text);
        auto model = filledModel("TRAD");
        auto view = F2QuoteSummaryView::create({0, 0, 320, 44});
        view->setModel(model);
        EXPECT_EQ(view->ticker()->text(), "ABC US EQUITY");
        EXPECT_EQ(view->lastUpdated()->text(), "");
        view->modelDataLoadCompleted(true, loaded);
        answerQuote(*model, "TRAD");
        EXPECT_EQ(view->lastUpdated()->text(), text);
    }
}

TEST_F(QuoteSummaryViewTest, PortraitPictures) {
    auto pre = show(filledModel("PRE"), 1);
    harness_.savePng("quote-summary-phone-portrait-pre-market");
    // What the picture shows: the pre-market quote on its own line under the session's.
    EXPECT_EQ(pre->m_sessionName->text(), "Pre Market");
    EXPECT_EQ(pre->m_outOfSessionPriceValue->text(), "122.80");
    EXPECT_GE(pre->m_outOfSessionPriceValue->frame().origin.y, pre->m_sessionName->frame().maxY());
    auto open = show(filledModel("TRAD"), 1);
    harness_.savePng("quote-summary-phone-portrait-open");
    EXPECT_EQ(open->m_sessionName->text(), "Market Open");
    EXPECT_EQ(open->m_outOfSessionPriceValue->text(), "");
}

class QuoteSummaryViewLandscapeTest : public QuoteSummaryViewTest {
protected:
    static testing_support::ScreenHarness::Options landscape() {
        testing_support::ScreenHarness::Options options;
        options.orientation = platform::DeviceOrientation::LandscapeLeft;
        return options;
    }
    QuoteSummaryViewLandscapeTest() : QuoteSummaryViewTest(landscape()) {}
};

TEST_F(QuoteSummaryViewLandscapeTest, LandscapePictures) {
    auto pre = show(filledModel("PRE"), 3, 568);
    harness_.savePng("quote-summary-phone-landscape-pre-market");
    // What the picture shows: the pre-market quote on the session line, right of the delay mark.
    EXPECT_EQ(pre->m_sessionName->text(), "Pre Market");
    EXPECT_EQ(pre->m_outOfSessionPriceValue->frame().maxY(), pre->m_delayed->frame().maxY());
    EXPECT_GE(pre->m_outOfSessionPriceValue->frame().origin.x, pre->m_delayed->frame().maxX() + 20);
    auto open = show(filledModel("TRAD"), 3, 568);
    harness_.savePng("quote-summary-phone-landscape-open");
    EXPECT_EQ(open->m_sessionName->text(), "Market Open");
    EXPECT_EQ(open->m_outOfSessionPriceValue->text(), "");
}

}  // namespace
