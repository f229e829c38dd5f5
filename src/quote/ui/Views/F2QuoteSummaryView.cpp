/*
 * Draws the main figures of a security and keeps them in step with the model it observes. setModel
 * swaps the observed model, a change notice from the held model leads to update, and update
 * rewrites texts and sign colours and then asks for a layout. layoutSubviews measures the labels
 * and chains them from left to right. buildViews has to run before setModel or setOrientation, as
 * update uses the price and change labels unchecked. The ticker and the update time may be absent,
 * because a subclass can drop them, so both are tested before use.
 */
#include "src/quote/ui/Views/F2QuoteSummaryView.h"

#include "platform/ui/Label.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Label;

namespace {

platform::ui::Font summaryUnicodeI(double size) {
    return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(platform::ui::Font::named("KestrolanPropUnicodeI", size));
}

platform::ui::Font summaryAvenirHeavy(double size) {
    return UIFontF2Theme::F2avenirHeavy(size).value_or(platform::ui::Font::named("AvenirLT-Heavy", size));
}

// Changes ASCII letters only, whatever the locale: "abc us" becomes "ABC US", while the bytes of
// multi-byte characters pass through untouched.
std::string summaryUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

// buildViews is virtual and is called here because a call from the constructor would not reach a
// subclass's override.
std::shared_ptr<F2QuoteSummaryView> F2QuoteSummaryView::create(const platform::ui::Rect& frame) {
    auto view = std::make_shared<F2QuoteSummaryView>(frame);
    view->buildViews();
    return view;
}

F2QuoteSummaryView::F2QuoteSummaryView(const platform::ui::Rect& frame) : View(frame) {}

F2QuoteSummaryView::~F2QuoteSummaryView() {
    // The plain address identifies the observer here, since no shared_ptr to the view can be had
    // once its destruction has begun.
    if (model_) model_->removeObserver(static_cast<const platform::Object*>(this));
}

void F2QuoteSummaryView::fitting(Label& label) {
    label.setAdjustsFontSizeToFitWidth(true);
    label.setAdjustsLetterSpacingToFitWidth(true);
    label.setMinimumScaleFactor(0.8);
}

void F2QuoteSummaryView::buildViews() {
    m_ticker = Label::create();
    fitting(*m_ticker);
    m_priceValue = Label::create();
    fitting(*m_priceValue);
    m_priceValue->setFont(summaryUnicodeI(45));
    m_changeNet = Label::create();
    m_changeNet->setFont(summaryUnicodeI(20));
    m_changePc = UILabelF2Utils::copy(*m_changeNet);
    m_lastUpdated = Label::create();
    fitting(*m_lastUpdated);
    m_lastUpdated->setFont(summaryUnicodeI(10));
    m_lastUpdated->setTextColor(Color::white(0.7));
    m_lastUpdated->setBackgroundColor(Color::clear());
    for (const auto& label : {m_ticker, m_priceValue, m_changeNet, m_changePc, m_lastUpdated}) addSubview(label);
}

void F2QuoteSummaryView::setModel(const std::shared_ptr<QuoteSecurityModel>& model) {
    if (model == model_) return;
    // The old model is left before model_ is replaced, as its pointer is lost afterwards.
    // Registering uses shared_from_this, so the view must already be owned by a shared_ptr. A null
    // model is allowed: nothing is observed and update empties the figures.
    if (model_) model_->removeObserver(static_cast<const platform::Object*>(this));
    model_ = model;
    if (model_) model_->addObserver(shared_from_this());
    update();
}

void F2QuoteSummaryView::setOrientation(int orientation) {
    orientation_ = orientation;
    update();
}

platform::ui::Color F2QuoteSummaryView::colorForValue(const std::optional<std::string>& text) {
    if (text && !text->empty() && text->front() == '+') return UIColorF2Theme::F2green();
    if (text && !text->empty() && text->front() == '-') return UIColorF2Theme::F2red();
    return UIColorF2Theme::F2white();
}

void F2QuoteSummaryView::observedObjectDidChange(QuoteSecurityModel& model) {
    // A notice from a model other than the held one is ignored.
    if (&model == model_.get()) update();
}

void F2QuoteSummaryView::modelDataLoadCompleted(bool complete, double timestamp) {
    // A load that did not complete leaves the time of the last completed one in place. The label
    // text is written by update.
    if (complete) timestamp_ = platform::Date{timestamp};
}

void F2QuoteSummaryView::setBackgroundColor(std::optional<Color> color) {
    View::setBackgroundColor(color);
    // The update time is left out and keeps the clear background given in buildViews. The null
    // test lets this run before the labels exist.
    for (const auto& label : {m_ticker, m_priceValue, m_changeNet, m_changePc})
        if (label) label->setBackgroundColor(color);
}

void F2QuoteSummaryView::update() {
    if (m_ticker) {
        m_ticker->setText(model_ ? summaryUpper(model_->securityTickerString()) : std::string());
        m_ticker->setTextColor(UIColorF2Theme::F2white());
    }
    m_priceValue->setText(model_ ? model_->lastPrice().value_or("") : std::string());
    m_priceValue->setTextColor(UIColorF2Theme::F2white());
    const auto percentage = model_ ? model_->percentageChange() : std::nullopt;
    const auto net = model_ ? model_->absoluteChange() : std::nullopt;
    m_changePc->setText(percentage.value_or(""));
    m_changeNet->setText(net.value_or(""));
    m_changePc->setTextColor(colorForValue(percentage));
    m_changeNet->setTextColor(colorForValue(net));
    if (m_lastUpdated)
        m_lastUpdated->setText(timestamp_ ? NSDateKXAdditions::lastUpdatedStringWithDayPrefix(*timestamp_, std::string())
                                          : std::string());
    setNeedsLayout();
}

void F2QuoteSummaryView::layoutSubviews() {
    const bool portrait = isPortrait();
    if (m_ticker) {
        m_ticker->setFont(summaryAvenirHeavy(14));
        // The ticker may shrink from 14 points to 13, less than the four fifths that fitting
        // allows.
        m_ticker->setMinimumScaleFactor(13.0 / 14.0);
    }
    m_priceValue->setFont(summaryUnicodeI(portrait ? 14 : 13));
    m_changeNet->setFont(summaryUnicodeI(portrait ? 14 : 13));
    m_changePc->setFont(m_changeNet->font());
    for (const auto& label : {m_ticker, m_priceValue, m_changeNet, m_changePc, m_lastUpdated})
        if (label) label->sizeToFit();
    if (m_ticker) {
        platform::ui::Rect frame = m_ticker->frame();
        frame.origin = {12, portrait ? 2.0 : 9.0};
        m_ticker->setFrame(frame);
        platform::ui::Rect price = m_priceValue->frame();
        // In portrait the price stands below the ticker at the same left edge; otherwise it
        // follows 15 points to the right, on the ticker's baseline.
        if (portrait) {
            price.origin = {frame.origin.x, frame.maxY()};
            m_priceValue->setFrame(price);
        } else {
            price.origin.x = frame.maxX() + 15;
            m_priceValue->setFrame(price);
            UILabelF2Utils::setBaseline(*m_priceValue, UILabelF2Utils::baseline(*m_ticker));
        }
    }
    // Read only after the price has its final place, because the labels that follow share this
    // baseline. Without a ticker the price keeps its origin and the chain starts there.
    const double baseline = UILabelF2Utils::baseline(*m_priceValue);
    double right = m_priceValue->frame().maxX();
    for (const auto& label : {m_changeNet, m_changePc, m_lastUpdated}) {
        if (!label) continue;
        platform::ui::Rect frame = label->frame();
        // With the price ending at 100 and a net change 40 wide, the net change runs from 115 to
        // 155 and the percentage starts at 170. An absent label is skipped and leaves no gap.
        frame.origin.x = right + 15;
        label->setFrame(frame);
        UILabelF2Utils::setBaseline(*label, baseline);
        right = label->frame().maxX();
    }
}
