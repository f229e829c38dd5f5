/*
 * Shows one review in a table cell and computes the height such a cell needs before it exists.
 * setDataModel fills the labels and asks for a layout, and layoutSubviews then stacks them from
 * the top. cellHeightForTableView repeats the same stacking with text measurements alone, so
 * fonts, margins and the rule for reviews with a story have to stay the same in both. Such a
 * review shows no vote and can be selected.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuReviewTableViewCell.h"

#include <algorithm>

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Label.h"
#include "src/restaurants/Model/F2ZivuGoFactor.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/restaurants/ui/F2ZivuUI.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// These three fonts serve both the labels and the height calculation; changing one only at a label
// would make the row height wrong. Each falls back to a system font of the same size.
Font reviewerFont() { return UIFontF2Theme::F2avenirBlack(14).value_or(Font::boldSystemFont(14)); }
Font ratingFont() { return UIFontF2Theme::F2kestrolanUnicodeI(13).value_or(Font::systemFont(13)); }
Font reviewFont() { return UIFontF2Theme::F2kestrolanUnicodeI(12).value_or(Font::systemFont(12)); }

// An empty story ID counts as none. This one test decides the accessory, the vote line and the row
// height.
bool hasStory(const F2ZivuReview& review) { return review.storyID && !review.storyID->empty(); }

std::shared_ptr<Label> reviewLabel(const Font& font, const Color& color) {
    auto label = Label::create();
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Color::clear());
    return label;
}

// Moves a view without resizing it, so sizeToFit has to come first.
void placeReviewPart(View& view, double x, double y) {
    auto frame = view.frame();
    frame.origin = {x, y};
    view.setFrame(frame);
}

}  // namespace

std::shared_ptr<F2ZivuReviewTableViewCell> F2ZivuReviewTableViewCell::cell(const std::string& reuseIdentifier) {
    return make<F2ZivuReviewTableViewCell>(TableViewCellStyle::Default, reuseIdentifier);
}

F2ZivuReviewTableViewCell::~F2ZivuReviewTableViewCell() = default;

// The labels are created once and refilled by setDataModel when the cell is reused.
void F2ZivuReviewTableViewCell::initialize() {
    F2TableViewCell::initialize();
    setSelectionStyle(TableViewCellSelectionStyle::None);
    m_reviewerLabel = reviewLabel(reviewerFont(), UIColorF2Theme::F2white());
    m_reviewerLabel->setLineBreakMode(LineBreakMode::TruncateTail);
    m_dateLabel = reviewLabel(UIFontF2Theme::F2kestrolanUnicodeI(11).value_or(Font::systemFont(11)), UIColorF2Theme::F2amber());
    m_dateLabel->setTextAlignment(TextAlignment::Right);
    m_ratingLabel = reviewLabel(ratingFont(), UIColorF2Theme::F2gray2());
    m_ratingValueLabel = reviewLabel(UIFontF2Theme::F2avenirHeavy(13).value_or(Font::boldSystemFont(13)), UIColorF2Theme::F2amber());
    m_reviewLabel = reviewLabel(reviewFont(), UIColorF2Theme::F2gray5());
    m_reviewLabel->setLineBreakMode(LineBreakMode::TruncateTail);
    // 0 means no limit on lines until setNumberOfReviewTextLines gives one.
    m_reviewLabel->setNumberOfLines(0);
    for (const auto& label : {m_reviewerLabel, m_dateLabel, m_ratingLabel, m_ratingValueLabel, m_reviewLabel}) contentView()->addSubview(label);
}

// Adds the heights of name, text and vote line to margins of 10 above and below, with 40 as the
// least result.
double F2ZivuReviewTableViewCell::cellHeightForTableView(double tableWidth, std::uint32_t lines, const F2ZivuReview* review) {
    const auto height = [](const std::string& text, const Font& font, double width, LineBreakMode mode, int n) {
        // Empty text takes no height at all, so a missing name or text leaves no gap.
        return text.empty() ? 0.0 : NSStringF2Sizing::sizeWithFont(text, font, {width, 4000}, mode, n).height;
    };
    // Without a review the cell still shows the vote label, so only that line is measured.
    if (!review) return std::max(40.0, height(kRatingLabelText, ratingFont(), tableWidth - 20, LineBreakMode::WordWrap, 0) + 20);
    // The 33 points are set aside for the disclosure indicator. In a table 320 wide, a review with
    // a story is measured at 320 - 33 - 20 = 267 and one without at 300.
    double w = tableWidth - (hasStory(*review) ? 33 : 0) - 20;
    const double a = height(review->reviewer.value_or(""), reviewerFont(), w, LineBreakMode::WordWrap, 0);
    const double b = height(review->reviewText.value_or(""), reviewFont(), w, LineBreakMode::TruncateTail, static_cast<int>(lines));
    // layoutSubviews leaves out the vote line for a review with a story, so it adds nothing here.
    const double c = hasStory(*review) ? 0 : height(kRatingLabelText, ratingFont(), w, LineBreakMode::WordWrap, 0);
    return std::max(40.0, a + b + c + 20);
}

// The same number should be given to cellHeightForTableView, or the row will not fit the text.
void F2ZivuReviewTableViewCell::setNumberOfReviewTextLines(std::uint32_t lines) {
    m_numberOfReviewTextLines = lines;
    m_reviewLabel->setNumberOfLines(static_cast<int>(lines));
    setNeedsLayout();
}

// Accepts null, which empties the name, date and text and shows a go factor of 0. Both branches
// below set the accessory, selection style and vote texts, so a reused cell keeps none of them
// from its previous review.
void F2ZivuReviewTableViewCell::setDataModel(std::shared_ptr<F2ZivuReview> review) {
    m_dataModel = std::move(review);
    const auto* r = m_dataModel.get();
    m_reviewerLabel->setText(r ? r->reviewer.value_or("") : std::string());
    // Stays empty for a review without a date, which clears the label.
    std::string date;
    if (r && r->reviewDate) {
        auto formatter = platform::text::DateFormatter::create();
        formatter->setLocale(platform::text::Locale::current());
        formatter->setTimeZone(platform::text::TimeZone::local());
        formatter->setDateStyle(platform::text::DateFormatter::Style::Long);
        formatter->setTimeStyle(platform::text::DateFormatter::Style::None);
        date = formatter->string(*r->reviewDate);
    }
    m_dateLabel->setText(date);
    m_reviewLabel->setText(r ? r->reviewText.value_or("") : std::string());
    if (r && hasStory(*r)) {
        setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        setSelectionStyle(TableViewCellSelectionStyle::Blue);
        m_ratingLabel->setText("");
        m_ratingValueLabel->setText("");
    } else {
        setAccessoryType(TableViewCellAccessoryType::None);
        setSelectionStyle(TableViewCellSelectionStyle::None);
        const int factor = r ? r->overallGoFactor() : 0;
        m_ratingLabel->setText(kRatingLabelText);
        m_ratingValueLabel->setText(F2ZivuReviewGoFactorString(factor));
        m_ratingValueLabel->setTextColor(F2ZivuUI::goFactorColor(factor));
    }
    setNeedsLayout();
}

void F2ZivuReviewTableViewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double content = contentView()->bounds().width();
    const double a = content - 20;
    // The date is measured first, because the reviewer's name gets only the width it leaves.
    m_dateLabel->sizeToFit();
    m_reviewerLabel->sizeToFit();
    auto reviewer = m_reviewerLabel->frame();
    reviewer.origin = {10, 10};
    // With a content width of 320 and a date 80 wide, the name gets 300 - 80 - 5 = 215 and ends at
    // 225, and the date starts at 230. The lower bound of 0 keeps a very long date from giving a
    // negative width.
    reviewer.size.width = std::max(0.0, a - m_dateLabel->frame().width() - 5);
    m_reviewerLabel->setFrame(reviewer);
    // Right-aligned to the margin, with its bottom edge one point above that of the name.
    placeReviewPart(*m_dateLabel, content - 10 - m_dateLabel->frame().width(), reviewer.maxY() - 1 - m_dateLabel->frame().height());
    m_ratingLabel->sizeToFit();
    m_ratingValueLabel->sizeToFit();
    double top = reviewer.maxY();
    // With a story the text moves up directly below the name; otherwise it starts below the vote
    // line.
    if (!(m_dataModel && hasStory(*m_dataModel))) {
        placeReviewPart(*m_ratingLabel, 10, top);
        placeReviewPart(*m_ratingValueLabel, m_ratingLabel->frame().maxX() + 5, top);
        top = m_ratingValueLabel->frame().maxY();
    }
    // The width must be in place before the height is fitted, as it determines where the text
    // wraps.
    m_reviewLabel->setFrame({10, top, a, 0});
    UILabelF2Utils::heightToFit(*m_reviewLabel);
}
