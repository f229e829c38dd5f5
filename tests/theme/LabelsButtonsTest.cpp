/*
 * Exercises the themed labels and buttons through layout files, setters, table selection and taps.
 * Much of it guards the text a label keeps beside what it shows: the tests change that text by one
 * route, force a highlight or a rebuild by another, and check that the newest text survives. The
 * measuring and image tests compare sizes and insets with worked numbers on a 2x screen. Buttons
 * that are tapped must first be in a root shown by the harness.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/GlobalUI/F2BlockButton.h"
#include "src/theme/GlobalUI/F2ButtonAvenirBlackRoundedWithImage.h"
#include "src/theme/GlobalUI/F2ButtonKXUnicodeI.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::AttributedString;

TEST(LabelsButtonsTest, PresetsKeepTheLayoutSizeInTheirFace) {
    ThemeScope scope(themeOptions(false));
    // The layout names its classes as strings, so they have to be registered before it is parsed.
    F2ThemeLayoutClasses::registerAll();
    auto layout = platform::ui::LayoutFile::parse(R"({"view": {"class": "View", "frame": [0, 0, 320, 100], "subviews": [
        {"class": "F2LabelAvenirBlack", "frame": [0, 0, 200, 30], "outlet": "title",
         "properties": {"font": {"name": "Helvetica", "size": 20}, "text": "Movers"}},
        {"class": "F2ButtonKXUnicodeI", "frame": [0, 40, 200, 30], "outlet": "more", "properties": {"title": "More"}}]}})");
    // The cast gives null if the layout built some other class, so the assertion checks the
    // created type as well as the outlet.
    auto label = std::dynamic_pointer_cast<F2LabelAvenirBlack>(layout.outlet("title"));
    ASSERT_NE(label, nullptr);
    // The preset replaces the face, here Helvetica, but keeps the size of 20 that the layout asked
    // for.
    EXPECT_EQ(label->font().faceName, "AvenirLT-Black");
    EXPECT_EQ(label->font().size, 20);
    auto button = std::dynamic_pointer_cast<F2ButtonKXUnicodeI>(layout.outlet("more"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->titleLabel()->font().faceName, "KestrolanPropUnicodeI");
    EXPECT_EQ(button->titleLabel()->font().size, 15);  // the platform button's own size
}

TEST(LabelsButtonsTest, HighlightShowsTheHighlightedTextOrNone) {
    ThemeScope scope(themeOptions(false));
    auto label = F2Label::create({0, 0, 100, 20});
    label->setAttributedText(AttributedString("Normal"));
    label->setHighlighted(true);
    // Without a highlighted text the label shows nothing while lit, and the normal text has to be
    // kept aside to come back afterwards.
    EXPECT_EQ(label->text(), "");
    label->setHighlighted(false);
    EXPECT_EQ(label->text(), "Normal");
    label->setHighlightedAttributedText(AttributedString("Lit"));
    label->setHighlighted(true);
    EXPECT_EQ(label->text(), "Lit");
}

namespace {

// One row whose cell shows a summary in an F2Label, as the news widget's cells do; a tap selects
// the row and the delegate takes the selection away again, as the lists do.
class SummaryRow : public platform::ui::TableViewDataSource, public platform::ui::TableViewDelegate {
public:
    SummaryRow() : cell(platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "summary")) {
        summary = F2Label::create({10, 5, 280, 30});
        cell->contentView()->addSubview(summary);
    }
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        // Hands out the same cell for each request, so the test can hold its label and act as if
        // the cell were used again for another story.
        return cell;
    }
    void didSelect(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override {
        ++selections;
        // Taking the selection away inside the callback sends the label into the highlight and out
        // again within one tap. That round trip is where a kept text could return.
        table.deselectRow(ip, false);
    }

    std::shared_ptr<platform::ui::TableViewCell> cell;
    std::shared_ptr<F2Label> summary;
    int selections = 0;
};

}  // namespace

// Text set around the labels' own setters (the inherited plain setter, a caller holding the label
// as a plain one) replaces what they keep: a highlight or a rebuild never brings the old text back.
TEST(LabelsButtonsTest, TextSetAroundTheLabelReplacesTheKeptText) {
    ThemeScope scope(themeOptions(false));
    auto rows = std::make_shared<SummaryRow>();
    auto table = platform::ui::TableView::create({0, 0, 320, 568});
    table->setDataSource(rows);
    table->setDelegate(rows);
    scope.harness().show(table);
    rows->summary->setAttributedText(AttributedString("Old summary of the previous story"));
    rows->summary->setHighlightedAttributedText(AttributedString("Old summary, highlighted"));
    // The cell is used again for a story without a header: its summary is emptied.
    rows->summary->setText("");
    scope.harness().tap(rows->cell);
    EXPECT_EQ(rows->selections, 1);
    EXPECT_FALSE(rows->summary->isHighlighted());
    EXPECT_EQ(rows->summary->text(), "");
    EXPECT_EQ(rows->summary->heightThatFitsWidth(280), 0);
    // Both kept texts must be gone, not just hidden: an empty visible text alone would not show
    // whether a later highlight could restore one.
    EXPECT_FALSE(rows->summary->normalAttributedText());
    EXPECT_FALSE(rows->summary->highlightedAttributedText());
    // Its own setter still works as before.
    rows->summary->setAttributedText(AttributedString("New summary"));
    scope.harness().tap(rows->cell);
    EXPECT_EQ(rows->summary->text(), "New summary");

    auto styled = F2StyledLabel::create({0, 0, 200, 20});
    styled->setText("Old headline");
    // Kerning needs attributed text, so from here the label holds a styled version of "Old
    // headline" that could go stale.
    styled->setTextKerning(1.0);
    // The base reference stands for a caller that knows nothing of the styled class.
    platform::ui::Label& plain = *styled;
    plain.setText("New headline");
    // A font change makes the label build its styled text again; if it still used its own old
    // copy, "Old headline" would reappear. The highlight round trip below tries the second way
    // back.
    styled->setFont(platform::ui::Font::systemFont(15));
    ASSERT_TRUE(styled->attributedText().has_value());
    EXPECT_EQ(styled->attributedText()->text, "New headline");
    styled->setHighlighted(true);
    styled->setHighlighted(false);
    EXPECT_EQ(styled->text(), "New headline");
}

TEST(LabelsButtonsTest, StyledLabelSpacingAndOlderLineLimit) {
    for (const char* version : {"12.0", "6.1"}) {
        SCOPED_TRACE(version);
        ThemeScope scope(themeOptions(false, version));
        bool older = std::string(version) == "6.1";
        auto label = F2StyledLabel::create({0, 0, 120, 20});
        label->setFont(platform::ui::Font::systemFont(14));
        label->setText("one two three four five six seven eight nine ten eleven twelve");
        label->setNumberOfLines(2);
        EXPECT_EQ(label->numberOfLines(), 2);
        // The count is compared with its value just before, because the setup calls may already
        // have caused rebuilds. Setting 4.0 twice must add one: an unchanged value costs nothing.
        int before = label->rebuildCount();
        label->setTextLineSpacing(4.0);
        label->setTextLineSpacing(4.0);
        EXPECT_EQ(label->rebuildCount(), before + 1);
        ASSERT_TRUE(label->attributedText().has_value());
        EXPECT_EQ(label->attributedText()->lineSpacing, 4.0);
        // The height of 1000 leaves ample room, so what holds the result down is the line limit
        // and not the space offered.
        double height = label->sizeThatFits({120, 1000}).height;
        if (older) {
            // Two lines at most, each with its line height plus the 4 points of spacing.
            EXPECT_LE(height, 2 * (label->font().lineHeight() + 4.0));
            EXPECT_EQ(label->lineBreakMode(), platform::ui::LineBreakMode::TruncateTail);  // until asked
            label->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
            // On 6.1 a request for tail truncation is answered with word wrap, so the getter does
            // not return what was just set.
            EXPECT_EQ(label->lineBreakMode(), platform::ui::LineBreakMode::WordWrap);
        } else {
            EXPECT_GT(height, label->font().lineHeight());
        }
    }
}

TEST(LabelsButtonsTest, LabelMeasuringRoundsToDevicePixels) {
    ThemeScope scope(themeOptions(false));
    auto label = platform::ui::Label::create(platform::ui::Rect{10, 10, 100, 5});
    EXPECT_EQ(UILabelF2Utils::heightThatFitsWidth(*label, 100), 0);
    label->setText("Quarterly results beat expectations");
    // Zero means no line limit, so the text can wrap within 100 points and be measured in full.
    label->setNumberOfLines(0);
    double fits = UILabelF2Utils::heightThatFits(*label);
    UILabelF2Utils::heightToFit(*label);
    // Rounds up to the half points of a 2x screen: 33.3 would become 66.6, then 67, then 33.5.
    // Rounding down could cut off the last line.
    EXPECT_EQ(label->frame().height(), std::ceil(fits * 2) / 2);
    UILabelF2Utils::setBaseline(*label, 100);
    // A device pixel is half a point here, so snapping to the nearest one moves the baseline by
    // 0.25 at most.
    EXPECT_NEAR(UILabelF2Utils::baseline(*label), 100, 0.25);
    auto copy = UILabelF2Utils::copy(*label);
    EXPECT_EQ(copy->text(), label->text());
    EXPECT_EQ(copy->frame(), label->frame());
}

TEST(LabelsButtonsTest, BlockButtonRunsItsCallbackPerTap) {
    ThemeScope scope(themeOptions(false));
    auto plain = F2BlockButton::buttonWithType(platform::ui::ButtonType::DetailDisclosure);
    // Read before any frame is set, so 24 by 24 is the size the button type brings with it.
    EXPECT_EQ(plain->frame().size, (platform::ui::Size{24, 24}));
    EXPECT_NE(plain->button()->image(platform::ui::ControlState::Normal), nullptr);
    auto root = platform::ui::View::create({0, 0, 320, 568});
    plain->setFrame({100, 100, 24, 24});
    root->addSubview(plain);
    scope.harness().show(root);
    scope.harness().tap(plain->button());  // no callback: nothing happens
    int taps = 0;
    plain->setTouchUpInside([&] { ++taps; });
    scope.harness().tap(plain->button());
    scope.harness().tap(plain->button());
    // The counter starts after the tap without a callback, so the two later taps give exactly 2.
    EXPECT_EQ(taps, 2);
}

TEST(LabelsButtonsTest, RoundedButtonWithImagePutsTheImageAboveTheTitle) {
    ThemeScope scope(themeOptions(false));
    auto button = F2ButtonAvenirBlackRoundedWithImage::create({0, 0, 80, 60});
    button->setTitle("Chart");
    button->setImage(platform::ui::Image::named("sort_arrow_ascending.png"));
    EXPECT_NE(button->backgroundImage(platform::ui::ControlState::Normal), nullptr);
    EXPECT_EQ(button->titleColor(platform::ui::ControlState::Normal), platform::ui::Color::whiteColor());
    // The insets are read after a layout pass because they depend on the button's final size.
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageEdgeInsets().top, 7);
    // Centres 9 points of width in 80: (80 - 9) / 2 = 35.5 on the left.
    EXPECT_EQ(button->imageEdgeInsets().left, (80 - 9) / 2.0);
    EXPECT_EQ(button->titleEdgeInsets().top, 6 + 3.5);
}
