/*
 * Checks how company data is written into the four header labels: trimmed name, last price, change
 * and percent change. Each test builds labels, passes one F2NewsCompanyData to the formatter and
 * reads text and colour back from the labels. A missing last price overrides the other figures,
 * while a missing change or percentage empties just its own label.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/ui/Headers/F2NewsCompanyDataHeaderFormatter.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"

namespace {

using platform::ui::Color;
using platform::ui::Label;

// The labels are declared before the formatter because members are initialised in declaration
// order and the formatter is built from them.
struct Labels {
    std::shared_ptr<Label> name = Label::create();
    std::shared_ptr<Label> last = Label::create();
    std::shared_ptr<Label> change = Label::create();
    std::shared_ptr<Label> percent = Label::create();
    F2NewsCompanyDataHeaderFormatter formatter{name, last, change, percent};
};

TEST(CompanyHeaderFormatterTest, PricesAreWrittenWithTwoDecimalsAndColouredByTheChange) {
    struct Case {
        std::optional<double> last, change, percent;
        const char *lastText, *changeText, *percentText;
        Color color;
    };
    // The sign and colour come from the value before rounding: -0.002 prints as "-0.00%", while
    // negative zero counts as zero and prints "+0.00". Colour follows the change, not the
    // percentage, so the last row is white despite +0.50%.
    const Case cases[] = {
        {101.2, 1.5, 1.4925, "101.20", "+1.50", "+1.49%", UIColorF2Theme::F2green()},
        {12345.678, -0.25, -0.002, "12345.68", "-0.25", "-0.00%", UIColorF2Theme::F2red()},
        {3, 0, 0, "3.00", "+0.00", "+0.00%", Color::whiteColor()},
        // A change the service did not give is left empty, never shown as no change.
        {-2.5, -0.0, std::nullopt, "-2.50", "+0.00", "", Color::whiteColor()},
        {7, std::nullopt, 0.5, "7.00", "", "+0.50%", Color::whiteColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastText);
        // Fresh labels for each row, so no text or colour can carry over from the previous one.
        Labels labels;
        labels.formatter.updateLabelsUsingCompanyData(
            F2NewsCompanyData(nullptr, "  Alpha Corp \n", "ALP", c.last, c.change, c.percent));
        EXPECT_EQ(labels.name->text(), "Alpha Corp");
        EXPECT_EQ(labels.last->text(), c.lastText);
        EXPECT_EQ(labels.change->text(), c.changeText);
        EXPECT_EQ(labels.percent->text(), c.percentText);
        for (const auto& label : {labels.last, labels.change, labels.percent}) EXPECT_EQ(label->textColor(), c.color);
    }
}

TEST(CompanyHeaderFormatterTest, WithoutALastPriceTheValuesSayNotAvailableInGrey) {
    const auto grey = Color::white(0.25);
    for (const bool percentOnly : {false, true}) {
        SCOPED_TRACE(percentOnly);
        Labels labels;
        labels.formatter.setShowNAForPercentChangeLabelOnly(percentOnly);
        // Old text and colours are put in first, to tell a label that was cleared or recoloured
        // from one left alone.
        labels.last->setText("old");
        labels.last->setTextColor(UIColorF2Theme::F2green());
        labels.change->setTextColor(UIColorF2Theme::F2red());
        // A company without a name shows its security key.
        labels.formatter.updateLabelsUsingCompanyData(F2NewsCompanyData(
            F2Parsekey::parsekeyWithString("ABC US Equity"), "", "ABC", std::nullopt, 1.0, 2.0));
        EXPECT_EQ(labels.name->text(), F2Parsekey::parsekeyWithString("ABC US Equity")->asString());
        // A change of 1.0 and a percentage of 2.0 were supplied, but without a last price they are
        // not shown.
        EXPECT_EQ(labels.percent->text(), "N.A.");
        EXPECT_EQ(labels.percent->textColor(), grey);
        const std::string others = percentOnly ? "" : "N.A.";
        EXPECT_EQ(labels.last->text(), others);
        EXPECT_EQ(labels.change->text(), others);
        // Emptied labels keep their colour; "N.A." is grey.
        EXPECT_EQ(labels.last->textColor(), percentOnly ? UIColorF2Theme::F2green() : grey);
        EXPECT_EQ(labels.change->textColor(), percentOnly ? UIColorF2Theme::F2red() : grey);
    }
}

TEST(CompanyHeaderFormatterTest, ALabelTheHeaderNoLongerHoldsIsSkipped) {
    auto name = Label::create();
    auto last = Label::create();
    // The last two labels have no owner in the test once this statement ends; the update must
    // still fill the two that remain.
    F2NewsCompanyDataHeaderFormatter formatter(name, last, Label::create(), Label::create());
    formatter.updateLabelsUsingCompanyData(F2NewsCompanyData(nullptr, "Beta", "BET", 5.0, 1.0, 20.0));
    EXPECT_EQ(name->text(), "Beta");
    EXPECT_EQ(last->text(), "5.00");
}

}  // namespace
