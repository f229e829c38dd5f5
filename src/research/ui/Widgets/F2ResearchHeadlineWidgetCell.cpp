/*
 * Builds a table row from five labels and places them by hand. initialize creates the labels,
 * showResearchStoryHeader fills them and requests a layout, and layoutSubviews stacks them below
 * the headline. The lower frames are computed from frames set just before, so the order of those
 * assignments matters. A long headline switches on shrinking, which lasts until prepareForReuse.
 */
#include "src/research/ui/Widgets/F2ResearchHeadlineWidgetCell.h"

#include <algorithm>
#include <cmath>

#include "platform/text/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/news/Model/Converters/F2ResearchStoryHeaderProtocol.h"
#include "src/news/ui/Views/F2NewsUI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace {

// Four lines of kLineHeight, 4 * 17 = 68, in step with the headline's limit of four lines; change
// them together.
constexpr double kHeadlineMaxHeight = 68;
constexpr double kLineHeight = 17;

// Shared by every research widget row, made on first use (main thread): the time alone.
const platform::text::DateFormatter& widgetTimeFormatter() {
    // The pointer is allocated once and not deleted, so the formatter stays usable even while
    // other statics are being destroyed at exit.
    static const std::shared_ptr<platform::text::DateFormatter>* const formatter = [] {
        auto made = platform::text::DateFormatter::create();
        made->setDateStyle(platform::text::DateFormatter::Style::None);
        made->setTimeStyle(platform::text::DateFormatter::Style::Short);
        return new std::shared_ptr<platform::text::DateFormatter>(std::move(made));
    }();
    return **formatter;
}

std::shared_ptr<platform::ui::Label> widgetLabel(const Rect& frame, const std::optional<platform::ui::Font>& font, const Color& color) {
    auto label = platform::ui::Label::create(frame);
    // Without a font the label keeps its default one.
    if (font) label->setFont(*font);
    label->setTextColor(color);
    label->setBackgroundColor(Color::clear());
    label->setHighlightedTextColor(Color::black());
    return label;
}

// Sized to its text, its right edge kept at or left of x.
void fitUpTo(platform::ui::Label& label, double right) {
    // The text's natural width must be known before it can be cut. A label at x = 120 whose text
    // needs 90 points ends at 210; with right = 181 its width becomes 61. A label starting beyond
    // right gets width 0 instead of a negative one.
    label.sizeToFit();
    auto frame = label.frame();
    if (frame.maxX() > right) frame.size.width = std::max(0.0, right - frame.x());
    label.setFrame(frame);
}

}  // namespace

std::shared_ptr<F2ResearchHeadlineWidgetCell> F2ResearchHeadlineWidgetCell::initWithReuseIdentifier(const std::string& reuseIdentifier) {
    return make<F2ResearchHeadlineWidgetCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
}

void F2ResearchHeadlineWidgetCell::initialize() {
    F2TableViewCell::initialize();
    const auto amber = UIColorF2Theme::F2amber();
    const auto small = UIFontF2Theme::F2kestrolanUnicodeI(11);
    m_headline = widgetLabel(Rect(10, 10, kTextWidth, kHeadlineMaxHeight), F2NewsUI::bannerHeadlineFont(), UIColorF2Theme::F2gray5());
    m_headline->setNumberOfLines(4);
    m_ratingTitle = widgetLabel(Rect(10, 30, 50, kLineHeight), F2NewsUI::bannerTimestampFont(), UIColorF2Theme::F2gray2());
    m_ratingTitle->setText("Rating: ");
    // Sizing once is enough because this text is constant; layoutSubviews moves the caption but
    // keeps its width and height.
    m_ratingTitle->sizeToFit();
    m_ratingLabel = widgetLabel(Rect(0, 0, 0, kLineHeight), small, amber);
    m_dateLabel = widgetLabel(Rect(10, 0, kTextWidth, kLineHeight), F2NewsUI::bannerTimestampFont(), UIColorF2Theme::F2gray2());
    m_sourceLabel = widgetLabel(Rect(10, 0, 0, kLineHeight), small, amber);
    for (const auto& label : {m_headline, m_ratingTitle, m_ratingLabel, m_dateLabel, m_sourceLabel}) contentView()->addSubview(label);
    contentView()->setBackgroundColor(UIColorF2Theme::F2gray1());
}

F2ResearchHeadlineWidgetCell& F2ResearchHeadlineWidgetCell::showResearchStoryHeader(const F2ResearchStoryHeaderProtocol& header) {
    m_headline->setText(header.headline());
    // Colour and texts are assigned on each call, with a fallback for missing values, so a reused
    // cell shows nothing of its previous report.
    m_headline->setTextColor(header.isRead() ? UIColorF2Theme::F2gray2() : UIColorF2Theme::F2gray5());
    m_ratingLabel->setText(header.rating().empty() ? std::string("--") : header.rating());
    m_dateLabel->setText(header.publicationDate() ? widgetTimeFormatter().string(*header.publicationDate()) : std::string());
    m_sourceLabel->setText(header.broker().empty() ? std::string("--") : header.broker());
    setNeedsLayout();
    return *this;
}

void F2ResearchHeadlineWidgetCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    // The height the whole text needs, whatever the line limit.
    const int lines = m_headline->numberOfLines();
    const std::string& text = m_headline->text();
    // Empty text counts as height 0, which moves the rating caption up to y = 10 + 0 + 2 = 12; a
    // full four-line headline puts it at 10 + 68 + 2 = 80.
    const double needed = text.empty() ? 0 : platform::ui::measureText(text, m_headline->font(), kTextWidth).height;
    m_headline->setFrame(Rect(10, 10, kTextWidth, std::min(needed, kHeadlineMaxHeight)));
    // A headline longer than its four lines shrinks to fit instead of losing its end.
    const double lineHeight = m_headline->font().lineHeight();
    // The uncapped height is compared, since the frame's cap of 68 would hide the overflow. With a
    // line height of 17, a need of 85 rounds to 5 lines and shrinks, while 68 gives 4 and does
    // not. The first test avoids dividing by zero.
    if (lineHeight > 0 && std::lround(needed / lineHeight) > lines) {
        m_headline->setAdjustsFontSizeToFitWidth(true);
        m_headline->setAdjustsLetterSpacingToFitWidth(true);
    }
    auto caption = m_ratingTitle->frame();
    caption.origin = {10, m_headline->frame().maxY() + 2};
    m_ratingTitle->setFrame(caption);
    m_ratingLabel->setFrame(Rect(caption.maxX(), caption.y(), 0, kLineHeight));
    fitUpTo(*m_ratingLabel, kTextWidth);
    m_dateLabel->setFrame(Rect(10, caption.maxY(), kTextWidth, caption.height()));
    fitUpTo(*m_dateLabel, kRightEdge);
    // The broker starts 4 points after the time's final edge, so the time must be fitted first. A
    // time ending at x = 60 puts the broker at 64 and leaves it 181 - 64 = 117 points.
    m_sourceLabel->setFrame(Rect(m_dateLabel->frame().maxX() + 4, m_dateLabel->frame().y(), 0, kLineHeight));
    fitUpTo(*m_sourceLabel, kRightEdge);
}

void F2ResearchHeadlineWidgetCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    // layoutSubviews turns these on but not off; without the reset, a reused cell would keep
    // shrinking enabled for a short headline.
    m_headline->setAdjustsFontSizeToFitWidth(false);
    m_headline->setAdjustsLetterSpacingToFitWidth(false);
}
