/*
 * Builds a table row of two labels and a badge, and keeps colours and positions in step with the
 * row's state. `initialize` creates the views, which the setters use without a check, so it must
 * run before any of them. The text and badge setters ask for a new layout, and `layoutSubviews`
 * then indents the second line according to whether the badge is hidden. The read and best setters
 * change only colours.
 */
#include "src/news/ui/HeadlineList/Views/F2News2HeadlineCellView.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlineBadge.h"
#include "src/news/ui/Views/F2NewsUI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

namespace {

// Rounds the origin and the size separately to whole points, so that text does not start or end on
// a fraction: a width of 300.5 becomes 301.
Rect news2HeadlineRounded(const Rect& r) {
    return {std::round(r.origin.x), std::round(r.origin.y), std::round(r.size.width), std::round(r.size.height)};
}

}  // namespace

std::shared_ptr<F2News2HeadlineCellView> F2News2HeadlineCellView::create(const std::string& reuseIdentifier) {
    return make<F2News2HeadlineCellView>(TableViewCellStyle::Default, reuseIdentifier);
}

void F2News2HeadlineCellView::setup() {
    F2TableViewCell::setup();
    setBackgroundColor(UIColorF2Theme::F2gray1());
}

void F2News2HeadlineCellView::initialize() {
    F2TableViewCell::initialize();
    setBackgroundColor(UIColorF2Theme::F2gray1());
    contentView()->setBackgroundColor(UIColorF2Theme::F2gray1());
    const double width = contentView()->bounds().size.width;

    m_titleLabel = Label::create(news2HeadlineRounded({10, 10, width - 20, 20}));
    if (auto font = F2NewsUI::headlineFont()) m_titleLabel->setFont(*font);
    m_titleLabel->setNumberOfLines(1);
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);
    // A long headline shrinks to 91 percent of its font size at the least, and is cut off beyond
    // that. A 20-point font would go down to 18.2.
    m_titleLabel->setMinimumScaleFactor(0.91);
    m_titleLabel->setTextColor(UIColorF2Theme::F2gray5());
    m_titleLabel->setHighlightedTextColor(Color::black());
    m_titleLabel->setBackgroundColor(Color::clear());
    m_titleLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    contentView()->addSubview(m_titleLabel);

    // The second line starts where the title ends, at 10 + 20 = 30, which puts the badge at 36.
    const double titleBottom = m_titleLabel->frame().origin.y + m_titleLabel->frame().size.height;
    m_subtitleLabel = Label::create(news2HeadlineRounded({10, titleBottom, width - 20, 20}));
    if (auto font = F2NewsUI::timestampFont()) m_subtitleLabel->setFont(*font);
    m_subtitleLabel->setTextColor(UIColorF2Theme::F2gray3());
    m_subtitleLabel->setHighlightedTextColor(Color::black());
    m_subtitleLabel->setBackgroundColor(Color::clear());
    m_subtitleLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    contentView()->addSubview(m_subtitleLabel);

    // The badge starts with an image so that its frame has a size; only the origin is changed
    // below. It stays hidden until `updateExclusiveImage` finds an image for the row's flags.
    m_badge = ImageView::create(F2NewsHeadlineBadgeImage(true, false), F2NewsHeadlineBadgeHighlightedImage());
    Rect badgeFrame = m_badge->frame();
    badgeFrame.origin = {10, m_subtitleLabel->frame().origin.y + 6};
    m_badge->setFrame(badgeFrame);
    m_badge->setHidden(true);
    contentView()->addSubview(m_badge);
}

std::string F2News2HeadlineCellView::title() const { return m_titleLabel->text(); }
void F2News2HeadlineCellView::setTitle(const std::string& title) {
    m_titleLabel->setText(title);
    setNeedsLayout();
}

std::string F2News2HeadlineCellView::subtitle() const { return m_subtitleLabel->text(); }
void F2News2HeadlineCellView::setSubtitle(const std::string& subtitle) {
    m_subtitleLabel->setText(subtitle);
    setNeedsLayout();
}

void F2News2HeadlineCellView::setRead(bool read) {
    m_read = read;
    // Chooses between the two colours of an ordinary row without looking at `m_best`.
    m_titleLabel->setTextColor(read ? UIColorF2Theme::F2gray3() : UIColorF2Theme::F2gray5());
}

void F2News2HeadlineCellView::setBest(bool best) {
    m_best = best;
    // The colour depends on both flags, so `m_read` must be current by now. A best row is white
    // when unread and gray2 when read; turning best off restores the ordinary colours and
    // background.
    if (best)
        m_titleLabel->setTextColor(m_read ? UIColorF2Theme::F2gray2() : Color::whiteColor());
    else
        m_titleLabel->setTextColor(m_read ? UIColorF2Theme::F2gray3() : UIColorF2Theme::F2gray5());
    contentView()->setBackgroundColor(best ? UIColorF2Theme::F2gray10() : UIColorF2Theme::F2gray1());
}

void F2News2HeadlineCellView::setIsKestrolanExclusive(bool exclusive) {
    m_isKestrolanExclusive = exclusive;
    updateExclusiveImage();
}

void F2News2HeadlineCellView::setIsMarketMover(bool marketMover) {
    m_isMarketMover = marketMover;
    updateExclusiveImage();
}

void F2News2HeadlineCellView::updateExclusiveImage() {
    auto image = F2NewsHeadlineBadgeImage(m_isKestrolanExclusive, m_isMarketMover);
    // With neither image to show, the old one stays in the view but is hidden, and the layout
    // asked for below moves the second line back.
    if (image) m_badge->setImage(image);
    m_badge->setHidden(!image);
    setNeedsLayout();
}

void F2News2HeadlineCellView::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    Rect subtitle = m_subtitleLabel->frame();
    // The right edge is kept and only the left one moves, so repeated layouts do not drift. A line
    // from 10 to 310 becomes 30 to 310, 280 wide, with the badge, and returns to 300 wide without
    // it.
    const double right = subtitle.origin.x + subtitle.size.width;
    subtitle.origin.x = m_badge->isHidden() ? 10 : 30;
    subtitle.size.width = right - subtitle.origin.x;
    m_subtitleLabel->setFrame(news2HeadlineRounded(subtitle));
    // Resizing with the content view can leave fractions in the frame, so the title is rounded
    // again at each layout.
    m_titleLabel->setFrame(news2HeadlineRounded(m_titleLabel->frame()));
}
