/*
 * Shows a company's name and price figures in one tappable strip. `create` stores the company and
 * lock status before `build`, which makes the labels, fills them through `updateLabelText` and
 * measures them. `layoutSubviews` then chooses between two arrangements by whether the last price
 * label has text: three equal columns, or one wide label at the right. Taps go to a delegate that
 * is held weakly.
 */
#include "src/news/ui/HeadlineList/Views/F2NewsCompanyDataHeader.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/ui/Headers/F2NewsCompanyDataHeaderFormatter.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

std::shared_ptr<Label> companyHeaderValueLabel() {
    // The frame is provisional: `build` fits the width to the text, and `layoutSubviews` sets the
    // final place.
    auto label = Label::create(Rect{100, 0, 100, F2NewsCompanyDataHeader::kHeight});
    if (auto font = UIFontF2Theme::F2avenirHeavy(UIFontF2Theme::F2sizeForPx(11))) label->setFont(*font);
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(TextAlignment::Right);
    return label;
}

// Width `width`, right edge at `right`, the font shrunk to fit, the height its text needs,
// centred vertically in `height`.
void companyHeaderPlace(Label& label, double right, double width, double height) {
    label.setAdjustsFontSizeToFitWidth(true);
    const double scale = Screen::main().scale();
    // At scale 2 a text height of 15.3 becomes ceil(30.6) / 2 = 15.5, and in a 39-point header its
    // top is at round(11.75) = 12.
    const double needed = std::ceil(label.sizeThatFits({width, height}).height * scale) / scale;  // whole device pixels
    label.setFrame({right - width, std::round((height - needed) / 2), width, needed});
}

}  // namespace

// The width of 768 is only a starting value; layout works from the current bounds.
F2NewsCompanyDataHeader::F2NewsCompanyDataHeader() : View(Rect{0, 0, 768, kHeight}) {}

std::shared_ptr<F2NewsCompanyDataHeader> F2NewsCompanyDataHeader::create(std::shared_ptr<F2NewsCompanyData> companyData,
                                                                         int marketDataLockStatus) {
    auto header = std::make_shared<F2NewsCompanyDataHeader>();
    header->m_companyData = std::move(companyData);
    header->m_marketDataLockStatus = marketDataLockStatus;
    // Must come after construction and both assignments: `build` asks for a shared pointer to the
    // header, which a constructor cannot give, and fills the labels from the stored company and
    // status.
    header->build();
    return header;
}

void F2NewsCompanyDataHeader::build() {
    const Rect b = bounds();
    auto image = Image::named("global_section_hdr_btn_normal.png");
    m_background = ImageView::create(image ? image->stretchable({0, 0, 0, 0}) : nullptr);
    m_background->setFrame(b);
    m_background->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    addSubview(m_background);

    m_titleLabel = Label::create(Rect{10, 0, b.size.width - 100, b.size.height});
    if (auto font = UIFontF2Theme::F2avenirBlack(UIFontF2Theme::F2sizeForPx(11))) m_titleLabel->setFont(*font);
    m_titleLabel->setTextColor(UIColorF2Theme::F2amber());
    m_titleLabel->setBackgroundColor(Color::clear());
    m_titleLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_lastPriceLabel = companyHeaderValueLabel();
    m_changeLabel = companyHeaderValueLabel();
    m_percentChangeLabel = companyHeaderValueLabel();
    // The text must be set before the loop below, which measures it.
    updateLabelText();
    for (const auto& label : {m_lastPriceLabel, m_changeLabel, m_percentChangeLabel}) {
        Rect frame = label->frame();
        // A limit of 10000 points lets the label report the full width of its text without being
        // squeezed.
        frame.size.width = label->sizeThatFits({10000, kHeight}).width;
        label->setFrame(frame);
    }
    // Kept apart because layout overwrites the label's frame, while the arrangement without a
    // price still needs the width of the whole text.
    m_percentFittedWidth = m_percentChangeLabel->frame().size.width;
    for (const auto& label : {m_titleLabel, m_lastPriceLabel, m_changeLabel, m_percentChangeLabel}) addSubview(label);
    // The header owns the recogniser and the recogniser its handler, so a strong capture would
    // keep the header alive for good.
    std::weak_ptr<F2NewsCompanyDataHeader> weak = sharedAs<F2NewsCompanyDataHeader>();
    addGestureRecognizer(TapGestureRecognizer::create([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) self->didTap();
    }));
}

void F2NewsCompanyDataHeader::updateLabelText() {
    if (m_companyData) {
        F2NewsCompanyDataHeaderFormatter formatter(m_titleLabel, m_lastPriceLabel, m_changeLabel, m_percentChangeLabel);
        formatter.setShowNAForPercentChangeLabelOnly(true);
        formatter.updateLabelsUsingCompanyData(*m_companyData);
    }
    // Runs after the formatter so that it replaces the figures just written. Emptying the last
    // price is also what makes `layoutSubviews` choose the wide label, so the message is not
    // squeezed into a column.
    if (m_marketDataLockStatus == 1) {
        m_percentChangeLabel->setText("Market Data Locked");
        m_percentChangeLabel->setTextColor(Color::white(0.25, 1));
        m_lastPriceLabel->setText({});
        m_changeLabel->setText({});
    }
}

void F2NewsCompanyDataHeader::layoutSubviews() {
    View::layoutSubviews();
    const double w = bounds().size.width, h = bounds().size.height;
    if (!m_lastPriceLabel->text().empty()) {
        // Columns are at most 80 points wide and shrink on narrow headers. At a width of 768 the
        // result is 80; at 320 it is (160 - 10) / 3 = 50.
        const double c = std::min(80.0, (w * 0.5 - 10) / 3);
        companyHeaderPlace(*m_percentChangeLabel, w - 10, c, h);
        companyHeaderPlace(*m_changeLabel, w - c - 10 - 3, c, h);
        companyHeaderPlace(*m_lastPriceLabel, w - 2 * c - 10 - 6, c, h);
        // The 20 is the two side margins and the 9 three gaps of 3 points. At a width of 320 the
        // title gets 141 and ends at 151, and the price column starts at 154.
        const double titleWidth = w - 3 * c - 20 - 9;
        companyHeaderPlace(*m_titleLabel, 10 + titleWidth, titleWidth, h);
    } else {
        companyHeaderPlace(*m_percentChangeLabel, w - 10, m_percentFittedWidth, h);
        // The title takes all the width that the message leaves. With a message 120 wide in a
        // header of 320, it gets 180 and runs from 10 to 190.
        const double titleWidth = w - 20 - m_percentFittedWidth;
        companyHeaderPlace(*m_titleLabel, 10 + titleWidth, titleWidth, h);
    }
}

void F2NewsCompanyDataHeader::didTap() {
    // A tap is ignored when no delegate is set or it no longer exists.
    if (auto delegate = m_delegate.lock()) delegate->didTapCompanyDataHeader(*this);
}
