// The pad price line in its two forms: values and colours, the market line, the last-update mark,
// compaction on scroll, the details drop-down rolling with the page, the full-screen chart.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "src/quote/ui/Details/F2QuoteDetailsViewController.h"
#include "src/quote/ui/PriceLine/F2QuotePriceLineViewControllerPad.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/quote/ui/QuoteUiTestSupport.h"

namespace {

using Panel = F2QuotePriceLineViewControllerPad;

// Keeps each reported flag in order, so a test compares the whole history at once: a missing,
// doubled or swapped report fails as surely as a wrong value. The controller argument is ignored.
struct DelegateSpy : F2QuoteViewControllerDelegate {
    std::vector<bool> opened;
    void priceLineControllerDidOpenDetails(platform::ui::ViewController&, bool open) override { opened.push_back(open); }
};

class PriceLineTest : public ::testing::Test {
protected:
    // The panel is already on screen when it is returned, so frames can be read at once. No values
    // are handed over here: a test that needs the model's figures calls updateFromModel itself.
    std::shared_ptr<Panel> shownPanel(std::uint32_t form, const std::shared_ptr<QuoteSecurityModel>& model) {
        auto panel = Panel::create(model, context_, form);
        harness_.show(panel);
        return panel;
    }
    // A null label and a label without attributed text both read as an empty string, so an
    // expectation of "" cannot tell the two apart.
    std::string attributedText(const std::shared_ptr<F2AttributedLabel>& label) {
        const auto text = label ? label->attributedString() : std::nullopt;
        return text ? text->text : std::string();
    }

    // Declared before the context, so it is destroyed after it: members go in reverse order of
    // declaration.
    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::pad()};
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
};

TEST_F(PriceLineTest, FormsAndTheSignColours) {
    // A form number that stands for no form gives null, not a panel in some default form.
    EXPECT_EQ(Panel::create(nullptr, context_, 2), nullptr);
    // The sign of the text decides: plus is green, minus is red. Zero, empty text and no text at
    // all share white, so a missing value never looks like a gain or a loss.
    const std::pair<std::optional<std::string>, platform::ui::Color> colours[] = {
        {"+1.23", UIColorF2Theme::F2green()}, {"-0.40", UIColorF2Theme::F2red()}, {"0.00", UIColorF2Theme::F2white()},
        {"", UIColorF2Theme::F2white()},      {std::nullopt, UIColorF2Theme::F2white()}};
    for (const auto& [text, colour] : colours) EXPECT_EQ(Panel::colorForValue(text), colour) << text.value_or("(none)");

    // No security: no details screen, no button, and values stay empty.
    auto bare = shownPanel(Panel::kFullForm, nullptr);
    EXPECT_FALSE(bare->detailViewController());
    EXPECT_TRUE(bare->detailsButton()->isHidden());
    // The call goes straight to the toggle because the button is hidden. Without a details screen
    // it must change nothing, even with a duration of 0.
    bare->toggleDetailsDropdownWithAnimationDuration(0);
    EXPECT_FALSE(bare->showingDetails());
}

// Labels take the width their text needs, up to the form's cap.
TEST_F(PriceLineTest, TheLabelsFitTheirTextUpToTheirCaps) {
    // One label in one form with one text. The cap is the greatest width in points that the form
    // gives this label.
    struct Case {
        std::uint32_t form;
        const char* key;
        const char* text;
        double cap;
        bool needsMore;  // the text needs more than the cap
    };
    // The same key appears in both forms because the caps differ: the last price may take 106
    // points in the widget form and 306 in the full one. "1.5" stays below both, so its label
    // shrinks to the text.
    const Case cases[] = {
        {Panel::kWidgetForm, "lastPrice", "123456789012.45", 106, true}, {Panel::kWidgetForm, "lastPrice", "1.5", 106, false},
        {Panel::kFullForm, "lastPrice", "1.5", 306, false},             {Panel::kFullForm, "lastPrice", "123456789012345.67", 306, true},
        {Panel::kFullForm, "securityName", "ABCDEFGHIJKLMNOP US EQUITY", 194, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The name comes from the parse key the model is created with, while the price is put in
        // under its key. That is why the two kinds of case build their models differently.
        const bool name = std::string(c.key) == "securityName";
        auto model = name ? QuoteSecurityModel::create(std::string(c.text), {}) : quote_ui_test::filledModel("TRAD");
        if (!name) model->setValueForKey(c.key, c.text);
        auto panel = shownPanel(c.form, model);
        panel->updateFromModel(*model);
        const auto& label = name ? panel->securityName() : panel->lastPrice();
        // The huge limits let the label report the natural width of its text, free of the cap
        // under test.
        const double fitting = label->sizeThatFits({1e7, 1e7}).width;
        if (c.needsMore) {
            // Proves that the sample really is too wide. If a smaller font made it fit, the width
            // check after it would no longer test the cap.
            EXPECT_GT(fitting, c.cap);
            EXPECT_EQ(label->frame().size.width, c.cap);
        } else {
            EXPECT_LT(fitting, c.cap);
            EXPECT_NEAR(label->frame().size.width, fitting, 0.5);  // up to the device pixel
        }
    }
}

TEST_F(PriceLineTest, TheWidgetFormFollowsThePriceWithTheChanges) {
    auto model = quote_ui_test::filledModel("TRAD");
    auto panel = shownPanel(Panel::kWidgetForm, model);
    panel->updateFromModel(*model);
    EXPECT_EQ(panel->securityName()->text(), "ABC US EQUITY");
    // The three figures form a chain with gaps of 15 points, each placed from the right edge of
    // the one before. A price ending at x = 90 puts the change at 105, and a wider price pushes
    // both followers along.
    EXPECT_EQ(panel->absoluteChange()->frame().origin.x, panel->lastPrice()->frame().maxX() + 15);
    EXPECT_EQ(panel->percentageChange()->frame().origin.x, panel->absoluteChange()->frame().maxX() + 15);
    // The price and its change are lined up by their bottom edges.
    EXPECT_EQ(panel->absoluteChange()->frame().maxY(), panel->lastPrice()->frame().maxY());
    EXPECT_EQ(panel->absoluteChange()->textColor(), UIColorF2Theme::F2green());
    EXPECT_EQ(panel->labelValueForKey("lastUpdate"), "14:35:02");
    EXPECT_EQ(panel->labelValueForKey("todaysHigh"), "124.00");
    // Long values in the narrow value cells are drawn whole.
    model->setValueForKey("todaysVolume", "123,456,789");
    model->setValueForKey("todaysLow", "12,345.678");
    panel->updateFromModel(*model);
    for (const auto& label : {panel->labelForKey("todaysVolume"), panel->labelForKey("todaysLow")}) {
        ASSERT_TRUE(label);
        // The text's width at the size it is drawn in fits the cell.
        const double drawnWidth = label->sizeThatFits({1e7, 1e7}).width * label->actualFontSize() / label->font().size;
        EXPECT_LE(drawnWidth, label->bounds().size.width + 0.5) << label->text();
    }
    // No market line, no drop-down, no compaction.
    EXPECT_FALSE(panel->marketInformationContainer());
    // Taken before any scrolling, so the last check catches a change of position as well as of
    // height.
    const auto before = panel->view()->frame();
    auto scroll = platform::ui::ScrollView::create({0, 0, 320, 400});
    // 300 is well past the threshold of 100 set below. The full form would compact here, so an
    // unchanged frame shows that the widget form ignores scrolling.
    scroll->setContentOffset({0, 300});
    panel->setTransitionThreshold(100);
    panel->scrollViewDidScroll(*scroll);
    EXPECT_FALSE(panel->isOverThreshold());
    EXPECT_EQ(panel->lastPrice()->transform(), platform::ui::AffineTransform::identity());
    EXPECT_EQ(panel->view()->frame(), before);
}

TEST_F(PriceLineTest, TheMarketLineFollowsTheTradingPeriod) {
    // One trading period and what the market line must show for it: the text, then the price and
    // the percentage beside it, both empty when the period has no figures of its own.
    struct Case {
        const char* period;
        const char* line;
        const char* price;
        const char* percent;
        const char* key = nullptr;  // a model text put over the reply's
        const char* text = nullptr;
    };
    // Only PRE and POST carry a time and figures. The time is trimmed, so " 08:15 \n" gives "Pre
    // Market: 08:15", and an empty time drops the colon too. An unknown period falls back on the
    // trimmed tradingPeriodName, or on an empty line when the model has none.
    const Case cases[] = {
        {"PRE", "Pre Market: 08:15:02", "122.80", "-0.53%"},
        {"PRE", "Pre Market", "122.80", "-0.53%", "lastUpdateTimeAllSessions", ""},
        {"PRE", "Pre Market: 08:15", "122.80", "-0.53%", "lastUpdateTimeAllSessions", " 08:15 \n"},
        {"POST", "Post Market: 08:15:02", "124.10", "0.53%"},
        {"TRAD", "Market Open", "", ""},
        {"CLOS", "Market Closed", "", ""},
        {"XXXX", "", "", ""},
        {"XXXX", "Late Trading", "", "", "tradingPeriodName", "  Late Trading\n"},
    };
    for (const auto& c : cases) {
        auto model = quote_ui_test::filledModel(c.period);
        // Applied after the model is filled, so the case's text replaces the one from the reply.
        if (c.key) model->setValueForKey(c.key, c.text);
        auto panel = shownPanel(Panel::kFullForm, model);
        panel->updateFromModel(*model);
        EXPECT_EQ(attributedText(panel->marketInformationLabel()), c.line) << c.period;
        EXPECT_EQ(panel->marketInformationPrice()->text(), c.price) << c.period;
        EXPECT_EQ(panel->marketInformationPercentChange()->text(), c.percent) << c.period;
        // The pre-market change in the sample data is negative, as its -0.53% shows, so it takes
        // the same red as the main figures.
        if (std::string(c.period) == "PRE") {
            EXPECT_EQ(panel->marketInformationChange()->textColor(), UIColorF2Theme::F2red());
        }
        // Without a model the line is empty whatever the type.
        panel->setMarketInfoType(0, nullptr, false);
        EXPECT_EQ(attributedText(panel->marketInformationLabel()), "") << c.period;
        EXPECT_EQ(panel->marketInformationPrice()->text(), "") << c.period;
    }
}

TEST_F(PriceLineTest, TheLastUpdateMarkShowsOnlyWithATime) {
    auto panel = shownPanel(Panel::kFullForm, quote_ui_test::filledModel("TRAD"));
    // Blank text counts as no time. The mark is asked for with true, yet it must not stand alone.
    panel->setLastUpdateValueForString("   ", true);
    EXPECT_EQ(attributedText(panel->lastUpdate()), "");
    panel->setLastUpdateValueForString(" 14:35 \n", true);
    const auto text = panel->lastUpdate()->attributedString();
    ASSERT_TRUE(text);
    // The time is trimmed first and " d" is added after it. "14:35" has 5 characters, so the
    // second run starts at location 5 and takes in the space before the letter.
    EXPECT_EQ(text->text, "14:35 d");
    ASSERT_EQ(text->runs.size(), 2u);
    EXPECT_EQ(text->runs[1].range.location, 5u);
    // The mark has its own grey, so it reads as a note beside the time and not as part of it.
    EXPECT_EQ(text->runs[1].attributes.color, platform::ui::Color::rgb(102 / 255.0, 102 / 255.0, 102 / 255.0));
    ASSERT_TRUE(text->runs[0].attributes.font);
    EXPECT_EQ(text->runs[0].attributes.font->size, 13);
    // Model values never carry the mark.
    panel->setLabelValue("09:00", "lastUpdate");
    EXPECT_EQ(panel->labelValueForKey("lastUpdate"), "09:00");
    // A key without a label changes nothing.
    const char* const keys[] = {"lastPrice",          "absoluteChange",      "percentageChange", "todaysHigh",
                                "todaysLow",          "todaysVolume",        "lastUpdate",       "fiftyTwoWeekHigh",
                                "fiftyTwoWeekLow",    "fiftyTwoWeekHighDate", "fiftyTwoWeekLowDate", "price2Earnings",
                                "fiftyTwoWeekReturn", "marketCap"};
    // Every listed label is read before the call with the unknown key and compared after it, so a
    // value that landed in the wrong label would be named in the failure.
    std::vector<std::string> before;
    for (const auto* key : keys) before.push_back(panel->labelValueForKey(key));
    panel->setLabelValue("x", "noSuchLabel");
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(panel->labelValueForKey(keys[i]), before[i]) << keys[i];
}

TEST_F(PriceLineTest, CompactionAtTheThresholdAndTheDropDownRollingWithThePage) {
    auto model = quote_ui_test::filledModel("TRAD");
    auto panel = shownPanel(Panel::kFullForm, model);
    panel->updateFromModel(*model);
    auto delegate = std::make_shared<DelegateSpy>();
    panel->setDelegate(delegate);
    auto scroll = platform::ui::ScrollView::create({0, 0, 768, 900});
    scroll->setContentSize({768, 3000});
    panel->setContainingScrollView(scroll);
    panel->setTransitionThreshold(100);
    // The height with the drop-down closed and nothing compacted. All later heights are given
    // relative to it, so the test does not depend on the exact layout.
    const double body = panel->fullPriceLineView()->frame().size.height;

    // Sets the offset and then tells the panel, as the panel reads its position from the scroll
    // view passed to scrollViewDidScroll.
    auto scrollTo = [&](double y) {
        scroll->setContentOffset({0, y});
        panel->scrollViewDidScroll(*scroll);
    };
    // The threshold itself already counts as over: 100 compacts and 99.5 does not.
    scrollTo(100);
    EXPECT_TRUE(panel->isOverThreshold());
    EXPECT_EQ(panel->view()->bounds().size.height, Panel::kCompactHeight);
    // The two forms of the change swap by alpha, so exactly one of them is visible on either side
    // of the threshold.
    EXPECT_EQ(panel->absoluteChangeMin()->alpha(), 1);
    EXPECT_EQ(panel->absoluteChange()->alpha(), 0);
    scrollTo(99.5);
    EXPECT_FALSE(panel->isOverThreshold());
    EXPECT_EQ(panel->view()->bounds().size.height, body);
    EXPECT_EQ(panel->absoluteChange()->alpha(), 1);

    // Open: the page goes to the top and the panel grows by the drop-down's height.
    panel->detailsButtonPressed();
    EXPECT_TRUE(panel->showingDetails());
    EXPECT_EQ(panel->view()->frame().size.height, body + Panel::kDetailsDropdownHeight);
    EXPECT_EQ(panel->detailsButton()->title(platform::ui::ControlState::Normal), "Hide Security Details");
    EXPECT_EQ(delegate->opened, std::vector<bool>{true});
    // An open drop-down does not compact; scrolling folds it point by point.
    scrollTo(100);
    EXPECT_FALSE(panel->isOverThreshold());
    // Each point scrolled takes one point off the drop-down: a height of 325 scrolled by 100
    // leaves 225.
    EXPECT_EQ(panel->view()->frame().size.height, body + 225);
    // Letting go at 100 leaves the panel open, while letting go at 130 further down closes it, so
    // the limit lies between the two. The second argument says that no deceleration follows.
    panel->scrollViewDidEndDragging(*scroll, false);
    EXPECT_TRUE(panel->showingDetails());
    // Pulling the page below its top gives a negative offset. It is treated as 0, so the panel
    // does not grow to 40 points more than its open height.
    scrollTo(-40);
    EXPECT_EQ(panel->view()->frame().size.height, body + Panel::kDetailsDropdownHeight);
    scrollTo(130);
    panel->scrollViewDidEndDragging(*scroll, false);
    EXPECT_FALSE(panel->showingDetails());
    EXPECT_EQ(panel->view()->frame().size.height, body);
    EXPECT_EQ(delegate->opened, (std::vector<bool>{true, false}));

    // Scrolling past the drop-down's height closes it at once and resets the page.
    panel->detailsButtonPressed();
    // 400 is more than the drop-down's 325 points, so the scroll callback closes it without
    // waiting for the drag to end. The offset must go back to 0, or the page would jump by the
    // height that disappeared.
    scrollTo(400);
    EXPECT_FALSE(panel->showingDetails());
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(panel->view()->frame().size.height, body);
    EXPECT_EQ(panel->detailsButton()->title(platform::ui::ControlState::Normal), "Show Security Details");
    // Two rounds of opening and closing give exactly four reports, whichever way the panel was
    // closed.
    EXPECT_EQ(delegate->opened, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PriceLineTest, TheFullScreenChartHidesTheFiguresAndComesBack) {
    auto model = quote_ui_test::filledModel("TRAD");
    auto panel = shownPanel(Panel::kFullForm, model);
    panel->updateFromModel(*model);
    panel->fullScreenChartMode(true);
    EXPECT_TRUE(panel->isFullScreenChartMode());
    // The figures are made transparent, not removed, while the last price stays and is only
    // transformed.
    EXPECT_EQ(panel->todaysHigh()->alpha(), 0);
    EXPECT_EQ(panel->marketInformationContainer()->alpha(), 0);
    EXPECT_FALSE(panel->lastPrice()->transform().isIdentity());
    panel->fullScreenChartMode(false);
    EXPECT_EQ(panel->todaysHigh()->alpha(), 1);
    // Coming back must restore the exact identity. A leftover scale or shift would add up with the
    // next switch.
    EXPECT_TRUE(panel->lastPrice()->transform().isIdentity());
}

}  // namespace
