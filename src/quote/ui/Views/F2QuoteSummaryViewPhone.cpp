/*
 * Extends the summary block with day statistics, a session line and an out-of-session quote.
 * update and layoutSubviews run the base version first and then add to it or replace its results.
 * The layout is a chain in which later steps read frames set by earlier ones: the statistics are
 * placed from the right edge, the price gets the width left over, the changes hang below the price
 * and the session line below them. Moving a step ahead of one it reads from would make it use
 * stale frames. sizeThatFits also relies on the frames as they stand.
 */
#include "src/quote/ui/Views/F2QuoteSummaryViewPhone.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Label;
using platform::ui::Rect;

namespace {

platform::ui::Font phoneSummaryUnicodeI(double size) {
    return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(platform::ui::Font::named("KestrolanPropUnicodeI", size));
}

platform::ui::Font phoneSummaryAvenirHeavy(double size) {
    return UIFontF2Theme::F2avenirHeavy(size).value_or(platform::ui::Font::named("AvenirLT-Heavy", size));
}

void setLeft(Label& label, double left) {
    Rect frame = label.frame();
    frame.origin.x = left;
    label.setFrame(frame);
}
// Moves the label and keeps its width, so the width must be final before the call: a label 40 wide
// with its right edge at 310 starts at 270.
void setRight(Label& label, double right) { setLeft(label, right - label.frame().size.width); }
void setTop(Label& label, double top) {
    Rect frame = label.frame();
    frame.origin.y = top;
    label.setFrame(frame);
}
void setWidth(Label& label, double width) {
    Rect frame = label.frame();
    frame.size.width = width;
    label.setFrame(frame);
}
void setHeight(Label& label, double height) {
    Rect frame = label.frame();
    frame.size.height = height;
    label.setFrame(frame);
}
// Moves only the first label; the other must already have its font and its place.
void onBaselineOf(Label& label, const Label& other) { UILabelF2Utils::setBaseline(label, UILabelF2Utils::baseline(other)); }

}  // namespace

// Hides the base class's create, which would make a plain F2QuoteSummaryView without the labels
// added here.
std::shared_ptr<F2QuoteSummaryViewPhone> F2QuoteSummaryViewPhone::create(const Rect& frame) {
    auto view = std::make_shared<F2QuoteSummaryViewPhone>(frame);
    view->buildViews();
    return view;
}

F2QuoteSummaryViewPhone::F2QuoteSummaryViewPhone(const Rect& frame) : F2QuoteSummaryView(frame) {}

void F2QuoteSummaryViewPhone::buildViews() {
    F2QuoteSummaryView::buildViews();
    m_ticker->removeFromSuperview();
    // The pointer is cleared as well as the view removed, because the base class's update and
    // layout take a null ticker as the sign to skip it.
    m_ticker.reset();

    m_sessionName = Label::create();
    m_sessionName->setFont(phoneSummaryAvenirHeavy(12));
    m_sessionName->setTextColor(Color::white(0.35));
    m_outOfSessionTime = Label::create();
    m_outOfSessionTime->setFont(phoneSummaryUnicodeI(11));
    m_outOfSessionTime->setTextColor(Color::white(0.56));
    m_delayed = Label::create();
    m_delayed->setFont(m_outOfSessionTime->font());
    m_delayed->setTextColor(m_sessionName->textColor());
    m_outOfSessionPriceValue = Label::create();
    m_outOfSessionPriceValue->setFont(phoneSummaryUnicodeI(11));
    m_outOfSessionPriceValue->setTextColor(Color::white(0.9));
    m_outOfSessionChangeNet = UILabelF2Utils::copy(*m_outOfSessionPriceValue);
    m_outOfSessionChangePc = UILabelF2Utils::copy(*m_outOfSessionPriceValue);

    m_time = Label::create(Rect{0, 0, 70, 18});
    m_time->setText("Time");
    m_time->setTextColor(m_outOfSessionTime->textColor());
    m_time->setFont(phoneSummaryAvenirHeavy(11));
    setHeight(*m_time, m_time->font().lineHeight());
    m_time->sizeToFit();
    m_timeValue = Label::create(Rect{0, 0, 70, 18});
    m_timeValue->setFont(phoneSummaryUnicodeI(11));
    // The height comes from the font and not from a text, since there is none yet. layoutSubviews
    // later replaces the width but keeps the height, so an empty value still takes up its row.
    setHeight(*m_timeValue, m_timeValue->font().lineHeight());
    m_timeValue->setTextColor(m_outOfSessionPriceValue->textColor());
    m_timeValue->setTextAlignment(platform::ui::TextAlignment::Right);
    // Captions are copied from m_time, so this must come after its font and colour are set; each
    // copy then gets its own text and is measured again.
    const auto caption = [this](const char* text) {
        auto label = UILabelF2Utils::copy(*m_time);
        label->setText(text);
        label->sizeToFit();
        return label;
    };
    m_high = caption("High");
    m_low = caption("Low");
    m_volume = caption("Vol");
    m_pe = caption("P/E");
    m_cap = caption("Mkt Cap");
    m_highValue = UILabelF2Utils::copy(*m_timeValue);
    m_lowValue = UILabelF2Utils::copy(*m_timeValue);
    m_volumeValue = UILabelF2Utils::copy(*m_timeValue);
    m_peValue = UILabelF2Utils::copy(*m_timeValue);
    m_capValue = UILabelF2Utils::copy(*m_timeValue);

    m_lastUpdated->removeFromSuperview();
    // Cleared for the same reason as the ticker: the base class skips a null label.
    m_lastUpdated.reset();

    for (const auto& label : {m_priceValue, m_changeNet, m_changePc, m_sessionName, m_outOfSessionTime, m_delayed,
                              m_outOfSessionPriceValue, m_outOfSessionChangeNet, m_outOfSessionChangePc, m_time,
                              m_timeValue, m_high, m_highValue, m_low, m_lowValue, m_volume, m_volumeValue, m_pe,
                              m_peValue, m_cap, m_capValue})
        addSubview(label);  // the first three again: to the front, in this order
}

void F2QuoteSummaryViewPhone::setBackgroundColor(std::optional<Color> color) {
    // The base call colours the price and change labels; the loop covers the ones added by this
    // class.
    F2QuoteSummaryView::setBackgroundColor(color);
    for (const auto& label : {m_sessionName, m_outOfSessionTime, m_delayed, m_outOfSessionPriceValue,
                              m_outOfSessionChangeNet, m_outOfSessionChangePc, m_time, m_timeValue, m_high, m_highValue,
                              m_low, m_lowValue, m_volume, m_volumeValue, m_pe, m_peValue, m_cap, m_capValue})
        if (label) label->setBackgroundColor(color);
}

void F2QuoteSummaryViewPhone::update() {
    F2QuoteSummaryView::update();
    // Ends after the base part as long as this class's labels have not been made.
    if (!m_timeValue) return;
    // Turns a figure the model does not have into an empty text, so the label is cleared and does
    // not keep an older figure.
    const auto text = [this](const std::optional<std::string>& value) { return model_ ? value.value_or("") : ""; };
    if (model_) {
        m_timeValue->setText(text(model_->lastUpdate()));
        m_highValue->setText(text(model_->todaysHigh()));
        m_lowValue->setText(text(model_->todaysLow()));
        m_volumeValue->setText(text(model_->todaysVolumeString()));
        m_peValue->setText(text(model_->price2Earnings()));
        m_capValue->setText(text(model_->marketCap()));
        m_sessionName->setText(model_->tradingPeriodNameString());
        m_outOfSessionTime->setText(text(model_->tradingTimeString()));
        const std::uint32_t period = model_->tradingPeriod();
        // Period 0 takes the pre-session figures and period 1 the post-session ones. Other periods
        // empty the three quote labels, and 4 also empties the time, which is why this stands
        // after the time has been written.
        if (period == 0 || period == 1) {
            const bool pre = period == 0;
            m_outOfSessionPriceValue->setText(text(pre ? model_->lastPricePreSession() : model_->lastPricePostSession()));
            m_outOfSessionChangeNet->setText(text(pre ? model_->netChangePreSession() : model_->netChangePostSession()));
            const auto& percent = pre ? model_->percentChangePreSession() : model_->percentChangePostSession();
            if (percent) m_outOfSessionChangePc->setText(*percent + "%");
        } else {
            m_outOfSessionPriceValue->setText("");
            m_outOfSessionChangeNet->setText("");
            m_outOfSessionChangePc->setText("");
            if (period == 4) m_outOfSessionTime->setText("");
        }
    }
    // The colours follow the texts now in the labels, so these lines must come after the texts are
    // set. "+0.8%" is green by its first character.
    m_outOfSessionChangeNet->setTextColor(colorForValue(m_outOfSessionChangeNet->text()));
    m_outOfSessionChangePc->setTextColor(colorForValue(m_outOfSessionChangePc->text()));
    setNeedsLayout();
}

void F2QuoteSummaryViewPhone::layoutSubviews() {
    // The base pass sets smaller fonts and puts price and changes in one row. It has to come
    // first, because the steps below replace those fonts and frames.
    F2QuoteSummaryView::layoutSubviews();
    const bool portrait = isPortrait();
    // Only a real landscape turn starts the volume at the top of its column and moves the
    // out-of-session quote; an orientation not set yet still lays the block out as landscape,
    // like the fonts, so the two never disagree.
    const bool landscapeTurn = orientation_ == 3 || orientation_ == 4;
    const double width = bounds().size.width;

    // Fonts.
    m_priceValue->setFont(phoneSummaryUnicodeI(portrait ? 45 : 35));
    // The price may shrink from 45 to 35 points in portrait, and from 35 to 25 otherwise.
    m_priceValue->setMinimumScaleFactor(portrait ? 35.0 / 45.0 : 25.0 / 35.0);
    m_changeNet->setFont(phoneSummaryUnicodeI(portrait ? 20 : 15));
    m_changePc->setFont(m_changeNet->font());

    // Statistics, right side.
    const std::shared_ptr<Label> values[] = {m_timeValue, m_highValue, m_lowValue, m_volumeValue, m_peValue, m_capValue};
    const std::shared_ptr<Label> captions[] = {m_time, m_high, m_low, m_volume, m_pe, m_cap};
    // Widths are measured anew on each pass while the heights stay; the origins are set just
    // below.
    for (const auto& value : values) value->setFrame({0, 0, UILabelF2Utils::widthThatFits(*value), value->frame().size.height});
    // Each row starts 2 points below the one before: with rows 14 high the tops are 8, 24 and 40.
    // The volume goes on at 56, or back at 8 in a landscape turn.
    setTop(*m_timeValue, 8);
    setTop(*m_highValue, m_timeValue->frame().maxY() + 2);
    setTop(*m_lowValue, m_highValue->frame().maxY() + 2);
    setTop(*m_volumeValue, landscapeTurn ? 8 : m_lowValue->frame().maxY() + 2);
    setTop(*m_peValue, m_volumeValue->frame().maxY() + 2);
    setTop(*m_capValue, m_peValue->frame().maxY() + 2);
    if (portrait) {
        // One column, right-aligned 10 points from the edge. In a width of 320 with a widest value
        // of 60, the values end at 310 and the widest starts at 250. The m_cap caption then ends
        // at 240, and the other captions take its left edge.
        for (const auto& value : values) setRight(*value, width - 10);
        double leftmost = width;
        for (const auto& value : values) leftmost = std::min(leftmost, value->frame().origin.x);
        setRight(*m_cap, leftmost - 10);
        for (const auto& caption : captions) setLeft(*caption, m_cap->frame().origin.x);
    } else {
        // Two columns, built from right to left, because the second hangs on the first. In a width
        // of 480 with a widest value of 50, the m_cap caption ends at 400; if it is 45 wide, it
        // and its column's captions start at 355 and the time column's values end at 325.
        for (const auto& value : {m_volumeValue, m_peValue, m_capValue}) setRight(*value, width - 10);
        const double r = std::min({m_volumeValue->frame().origin.x, m_peValue->frame().origin.x, m_capValue->frame().origin.x});
        setRight(*m_cap, r - 20);
        setLeft(*m_volume, m_cap->frame().origin.x);
        setLeft(*m_pe, m_cap->frame().origin.x);
        for (const auto& value : {m_timeValue, m_highValue, m_lowValue}) setRight(*value, m_volume->frame().origin.x - 30);
        const double q = std::min({m_timeValue->frame().origin.x, m_highValue->frame().origin.x, m_lowValue->frame().origin.x});
        setRight(*m_time, q - 20);
        setLeft(*m_high, m_time->frame().origin.x);
        setLeft(*m_low, m_time->frame().origin.x);
    }
    // Caption and value are paired by index, so both arrays must keep the same order. The values
    // need their final tops by now.
    for (std::size_t i = 0; i < 6; ++i) onBaselineOf(*captions[i], *values[i]);

    // Price: never into the captions.
    m_priceValue->sizeToFit();
    setTop(*m_priceValue, 5);
    setLeft(*m_priceValue, 10);
    // With the m_high caption at 195 and the price at 10, the price may be 160 wide. The caption
    // columns and the price's left edge must be set before this. In a very narrow view the limit
    // can be negative, and the width is then held at zero.
    const double limit = m_high->frame().origin.x - 25 - m_priceValue->frame().origin.x;
    if (m_priceValue->frame().size.width > limit) setWidth(*m_priceValue, std::max(0.0, limit));
    const double scale = platform::ui::Screen::main().scale();
    // The height is cut to the ascender, rounded to whole pixels: 33.4 at scale 2 is 66.8, rounded
    // to 67, giving 33.5. The changes hang on this bottom edge and so come closer to the digits
    // than a full line height would allow.
    setHeight(*m_priceValue, std::round(m_priceValue->font().ascender() * scale) / scale);

    // Changes.
    m_changeNet->sizeToFit();
    m_changePc->sizeToFit();
    setLeft(*m_changeNet, m_priceValue->frame().origin.x);
    setTop(*m_changeNet, m_priceValue->frame().maxY());
    setTop(*m_changePc, m_changeNet->frame().origin.y);
    setRight(*m_changePc, m_priceValue->frame().maxX());
    // The percentage normally ends under the price's right edge. With the price from 10 to 110, a
    // net change ending at 70 and a percentage 50 wide, it would start at 60, so it moves to 75
    // and ends at 125, past the price.
    if (m_changePc->frame().origin.x < m_changeNet->frame().maxX() + 5) setLeft(*m_changePc, m_changeNet->frame().maxX() + 5);

    // Session line.
    m_sessionName->sizeToFit();
    setLeft(*m_sessionName, m_priceValue->frame().origin.x);
    setTop(*m_sessionName, m_changePc->frame().maxY() - 1);
    m_delayed->sizeToFit();
    setRight(*m_delayed, m_changePc->frame().maxX());
    onBaselineOf(*m_delayed, *m_sessionName);
    m_outOfSessionTime->sizeToFit();
    setRight(*m_outOfSessionTime, m_delayed->frame().origin.x - 2);
    onBaselineOf(*m_outOfSessionTime, *m_sessionName);
    setTop(*m_outOfSessionTime, std::max(m_changePc->frame().maxY(), m_sessionName->frame().origin.y));
    // The time and m_delayed are placed from the right first. If the time comes closer than 10
    // points to the session name, both shift right; m_delayed goes second because it reads the
    // time's new right edge.
    if (m_outOfSessionTime->frame().origin.x < m_sessionName->frame().maxX() + 10) {
        setLeft(*m_outOfSessionTime, m_sessionName->frame().maxX() + 10);
        setLeft(*m_delayed, m_outOfSessionTime->frame().maxX() + 2);
    }

    // Out-of-session quote.
    m_outOfSessionPriceValue->sizeToFit();
    // Below the session name, with the price at the left and the two changes packed leftwards from
    // the percentage change's right edge above.
    setLeft(*m_outOfSessionPriceValue, m_sessionName->frame().origin.x);
    setTop(*m_outOfSessionPriceValue, m_sessionName->frame().maxY() + 1);
    m_outOfSessionChangePc->sizeToFit();
    setRight(*m_outOfSessionChangePc, m_changePc->frame().maxX());
    setTop(*m_outOfSessionChangePc, m_outOfSessionPriceValue->frame().origin.y);
    m_outOfSessionChangeNet->sizeToFit();
    setRight(*m_outOfSessionChangeNet, m_outOfSessionChangePc->frame().origin.x - 10);
    setTop(*m_outOfSessionChangeNet, m_outOfSessionPriceValue->frame().origin.y);
    if (landscapeTurn) {
        // In a landscape turn the quote moves up beside the session line. The chain now runs from
        // left to right, so the price must be placed first, then the net change, then the
        // percentage; the widths measured above still hold.
        setLeft(*m_outOfSessionPriceValue, m_delayed->frame().maxX() + 20);
        setLeft(*m_outOfSessionChangeNet, m_outOfSessionPriceValue->frame().maxX() + 10);
        setLeft(*m_outOfSessionChangePc, m_outOfSessionChangeNet->frame().maxX() + 10);
        for (const auto& label : {m_outOfSessionPriceValue, m_outOfSessionChangeNet, m_outOfSessionChangePc})
            onBaselineOf(*label, *m_delayed);
    }
}

// A dimension that is not zero is returned as given, and a zero one is replaced by the farthest
// subview edge: asking for 320 by 0 gives 320 by the lowest bottom edge, with no margin added.
platform::ui::Size F2QuoteSummaryViewPhone::sizeThatFits(platform::ui::Size size) const {
    double right = 0;
    double bottom = 0;
    for (const auto& subview : subviews()) {
        right = std::max(right, subview->frame().maxX());
        bottom = std::max(bottom, subview->frame().maxY());
    }
    return {size.width != 0 ? size.width : right, size.height != 0 ? size.height : bottom};
}
