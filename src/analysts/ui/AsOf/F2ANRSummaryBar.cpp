/*
 * Builds and lays out a bar with a ticker at its left and a date block at its right. The text and
 * font size setters change a label and ask for layout; layoutSubviews then measures the labels and
 * places them, so the label frames given in build are provisional. The labels exist only after
 * build has run, so a bar has to come from initWithFrame before those setters are called.
 */
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"

#include "platform/text/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBarDelegate.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;
using ui::AutoresizingMask;
using ui::Rect;

namespace {

// Falls back to the system's bold font of the same size when the theme font can't be had.
ui::Font blackFont(double size) { return UIFontF2Theme::F2avenirBlack(size).value_or(ui::Font::boldSystemFont(size)); }

}  // namespace

std::shared_ptr<F2ANRSummaryBar> F2ANRSummaryBar::initWithFrame(const Rect& frame, bool showsCalendarButton) {
    auto bar = std::make_shared<F2ANRSummaryBar>(frame);
    // build can't run inside the constructor: it calls shared_from_this, which throws until a
    // shared pointer owns the bar.
    bar->build(showsCalendarButton);
    return bar;
}

F2ANRSummaryBar::F2ANRSummaryBar(const Rect& frame) : ui::View(frame) {}

std::string F2ANRSummaryBar::mediumDateString(platform::Date date) {
    auto formatter = platform::text::DateFormatter::create();
    formatter->setDateStyle(platform::text::DateFormatter::Style::Medium);
    formatter->setTimeStyle(platform::text::DateFormatter::Style::None);
    return formatter->string(date);
}

void F2ANRSummaryBar::build(bool showsCalendarButton) {
    setBackgroundColor(UIColorF2Theme::F2gray7());
    const double W = bounds().width(), H = bounds().height();

    m_tickerLabel = ui::Label::create(Rect{5, (H - m_tickerStringFontSize) / 2, 100, m_tickerStringFontSize});
    m_tickerLabel->setFont(blackFont(m_tickerStringFontSize));
    m_tickerLabel->setTextColor(UIColorF2Theme::F2amber());
    m_tickerLabel->setBackgroundColor(ui::Color::clear());
    m_tickerLabel->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleTopMargin);
    addSubview(m_tickerLabel);

    if (showsCalendarButton) {
        // The button is as wide as the bar is high and ends at the right edge. In a bar of 320 by
        // 30 it starts at x = 290.
        m_calendarButton = ui::Button::create(ui::ButtonType::Custom, Rect{W - H, 0, H, H});
        m_calendarButton->setImage(ui::Image::named("ic_calendar_wht"));
        m_calendarButton->setContentMode(ui::ContentMode::Center);
        m_calendarButton->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
        m_calendarButton->setAccessibilityIdentifier("ANRCalendarButton");
        // The bar owns the button and the button owns this action, so a strong capture would keep
        // both alive for good.
        std::weak_ptr<F2ANRSummaryBar> weak = std::static_pointer_cast<F2ANRSummaryBar>(shared_from_this());
        m_calendarButton->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control& control, const ui::Event*) {
            if (auto self = weak.lock()) self->onDateButtonSelected(control.shared_from_this());
        });
        addSubview(m_calendarButton);
    }

    // Makes the two right-hand labels with no width; layoutSubviews gives them their real width
    // and x once they have text.
    auto dateLike = [&](ui::Color colour) {
        auto label = ui::Label::create(Rect{0, (H - m_asOfDataFontSize) / 2, 0, m_asOfDataFontSize});
        label->setFont(blackFont(m_asOfDataFontSize));
        label->setTextColor(colour);
        label->setBackgroundColor(ui::Color::clear());
        label->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin);
        addSubview(label);
        return label;
    };
    m_dateLabel = dateLike(UIColorF2Theme::F2blue4());
    m_asOfLabel = dateLike(UIColorF2Theme::F2gray2());
    m_asOfLabel->setText(kAsOfText);
    setNeedsLayout();
}

// Gives an empty string while build has not run yet; the setters have no such check.
std::string F2ANRSummaryBar::tickerString() const { return m_tickerLabel ? m_tickerLabel->text() : std::string(); }

void F2ANRSummaryBar::setTickerString(const std::string& ticker) {
    m_tickerLabel->setText(ticker);
    setNeedsLayout();
}

void F2ANRSummaryBar::setAsOfDate(platform::Date date) {
    // The date is kept beside its text so that asOfDate can return the value itself. It stays
    // empty until the first call here.
    m_date = date;
    m_dateLabel->setText(mediumDateString(date));
    setNeedsLayout();
}

void F2ANRSummaryBar::setTickerStringFontSize(double size) {
    m_tickerStringFontSize = size;
    // Only the size of the current font changes, so the typeface survives. The stored size matters
    // too, as layoutSubviews centres the label by it.
    auto font = m_tickerLabel->font();
    font.size = size;
    m_tickerLabel->setFont(font);
    setNeedsLayout();
}

void F2ANRSummaryBar::setAsOfDataFontSize(double size) {
    m_asOfDataFontSize = size;
    for (const auto& label : {m_asOfLabel, m_dateLabel}) {
        auto font = label->font();
        font.size = size;
        label->setFont(font);
    }
    setNeedsLayout();
}

void F2ANRSummaryBar::onDateButtonSelected(const std::shared_ptr<platform::Object>& sender) {
    if (auto delegate = m_delegate.lock()) delegate->onDateButtonSelected(sender);
}

// Places the right-hand side from right to left, date first, because "As of" hangs on the date's
// left edge. Running it again gives the same result, since each position comes from the bounds and
// the measured texts.
void F2ANRSummaryBar::layoutSubviews() {
    ui::View::layoutSubviews();
    const double W = bounds().width(), H = bounds().height();
    m_tickerLabel->sizeToFit();
    Rect ticker = m_tickerLabel->frame();
    ticker.origin.y = (H - m_tickerStringFontSize) / 2;
    // The gap at the left equals the gap above: with a bar 30 high and a font size of 11, both are
    // 9.5.
    ticker.origin.x = ticker.origin.y;
    m_tickerLabel->setFrame(ticker);

    // Without a calendar button the date moves right into its place.
    const double buttonWidth = m_calendarButton ? m_calendarButton->frame().width() : 0;
    m_dateLabel->sizeToFit();
    Rect date = m_dateLabel->frame();
    date.origin.y = (H - m_asOfDataFontSize) / 2;
    // With a bar 320 wide, a button of 30 and a date 60 wide, the date starts at 320 - 30 - 5 - 60
    // = 225. An "As of" 30 wide then starts at 225 - 5 - 30 = 190.
    date.origin.x = W - buttonWidth - kMargin - date.width();
    m_dateLabel->setFrame(date);

    m_asOfLabel->sizeToFit();
    Rect asOf = m_asOfLabel->frame();
    asOf.origin.y = date.origin.y;
    asOf.origin.x = date.minX() - kMargin - asOf.width();
    m_asOfLabel->setFrame(asOf);
}
