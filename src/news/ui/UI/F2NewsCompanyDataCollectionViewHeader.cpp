/*
 * Shows a company's name above a row of three captioned values, or a notice in place of that row.
 * `build` creates the labels and gives four of them to a formatter, which fills them on each
 * update with company data. Updates blank the old texts first, and layout then measures the new
 * ones. The labels must have been built before an update, a reset or a layout pass.
 */
#include "src/news/ui/UI/F2NewsCompanyDataCollectionViewHeader.h"

#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/ui/Headers/F2NewsCompanyDataHeaderFormatter.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Label;
using platform::ui::Rect;

F2NewsCompanyDataCollectionViewHeader::F2NewsCompanyDataCollectionViewHeader(const Rect& frame) : F2CollectionViewSectionHeader(frame) {}
// Defined here, where the formatter's type is complete, because the `unique_ptr` member must be
// able to delete it.
F2NewsCompanyDataCollectionViewHeader::~F2NewsCompanyDataCollectionViewHeader() = default;

namespace {
// Common look of the header's labels: a clear background and a tail cut off when the text is too
// long. Without a font the label keeps its default one.
std::shared_ptr<Label> makeLabel(std::optional<platform::ui::Font> font, platform::ui::Color color) {
    auto label = Label::create(Rect());
    if (font) label->setFont(*font);
    label->setTextColor(color);
    label->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    label->setBackgroundColor(platform::ui::Color::clear());
    return label;
}
}  // namespace

std::shared_ptr<Label> F2NewsCompanyDataCollectionViewHeader::createCompanyLabel() {
    return makeLabel(UIFontF2Theme::F2avenirBlack(12), UIColorF2Theme::F2amber());
}
std::shared_ptr<Label> F2NewsCompanyDataCollectionViewHeader::createKeyLabel(const std::string& text) {
    auto label = makeLabel(UIFontF2Theme::F2avenirHeavy(11), UIColorF2Theme::F2gray2());
    label->setText(text);
    return label;
}
std::shared_ptr<Label> F2NewsCompanyDataCollectionViewHeader::createValueLabel() {
    return makeLabel(UIFontF2Theme::F2avenirHeavy(11), UIColorF2Theme::F2white());
}

void F2NewsCompanyDataCollectionViewHeader::build() {
    // The base class lays out and clears its own title label, so that label must exist even though
    // this header shows the name in another one.
    F2CollectionViewSectionHeader::build();
    companyName_ = createCompanyLabel();
    lastLabel_ = createKeyLabel("Last");
    changeLabel_ = createKeyLabel("Chg");
    percentChangeLabel_ = createKeyLabel("% Chg");
    marketDataLockedLabel_ = createKeyLabel("Market Data Locked");
    marketDataLockedLabel_->setHidden(true);
    lastValue_ = createValueLabel();
    changeValue_ = createValueLabel();
    percentChangeValue_ = createValueLabel();
    marketDataView_ = platform::ui::View::create(Rect());
    marketDataView_->setBackgroundColor(platform::ui::Color::clear());
    for (const auto& label : {lastLabel_, lastValue_, changeLabel_, changeValue_, percentChangeLabel_, percentChangeValue_})
        marketDataView_->addSubview(label);
    addSubview(companyName_);
    addSubview(marketDataView_);
    // The notice is a sibling of the market data view, not a child, so hiding that view leaves the
    // notice visible.
    addSubview(marketDataLockedLabel_);
    // The formatter is given the very labels shown above, so it can only be made once they exist.
    labelFormatter_ = std::make_unique<F2NewsCompanyDataHeaderFormatter>(companyName_, lastValue_, changeValue_, percentChangeValue_);
    // The header owns the recognizer, so its action holds the header weakly to avoid a cycle of
    // owners.
    std::weak_ptr<F2NewsCompanyDataCollectionViewHeader> weak =
        std::static_pointer_cast<F2NewsCompanyDataCollectionViewHeader>(shared_from_this());
    addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->didTapSectionHeader();
    }));
}

// Blanks only the texts that depend on the company; the captions stay. The stored company data and
// the visibility of the market data view are left alone.
void F2NewsCompanyDataCollectionViewHeader::reset() {
    marketDataLockedLabel_->setHidden(true);
    for (const auto& label : {companyName_, lastValue_, changeValue_, percentChangeValue_}) label->setText("");
}

void F2NewsCompanyDataCollectionViewHeader::updateWithCompanyData(std::shared_ptr<F2NewsCompanyData> companyData,
                                                                  std::int32_t marketDataLockStatus) {
    companyData_ = std::move(companyData);
    marketDataLockStatus_ = marketDataLockStatus;
    reset();
    // With null data the texts stay blank and the notice stays hidden.
    if (companyData_) {
        const bool locked = marketDataLockStatus_ == kLockStatusLocked;
        marketDataLockedLabel_->setHidden(!locked);
        // Exactly one of the notice and the values is visible. The formatter still fills the value
        // labels while they are hidden.
        marketDataView_->setHidden(locked);
        labelFormatter_->updateLabelsUsingCompanyData(*companyData_);
    }
    setNeedsLayout();
}

void F2NewsCompanyDataCollectionViewHeader::prepareForReuse() {
    F2CollectionViewSectionHeader::prepareForReuse();
    // Drops this header's share of the company data, so a header waiting for reuse doesn't keep it
    // alive.
    companyData_.reset();
    reset();
}

void F2NewsCompanyDataCollectionViewHeader::layoutSubviews() {
    F2CollectionViewSectionHeader::layoutSubviews();
    const double width = bounds().width();
    const double m = width - 20;
    // The name is measured at the width it will get, and everything below hangs from its bottom
    // edge: a name 16 high ends at 20, so the values start at 24.
    const double nameHeight = companyName_->sizeThatFits({m, 1e9}).height;
    companyName_->setFrame(Rect(10, 4, m, nameHeight));
    const double top = companyName_->frame().maxY() + 4;
    marketDataView_->setFrame(Rect(10, top, m, bounds().height() - top));
    const auto lockSize = marketDataLockedLabel_->sizeThatFits({1e9, 1e9});
    marketDataLockedLabel_->setFrame(Rect(width / 2 - lockSize.width / 2, top, lockSize.width, lockSize.height).integral());
    const double column = m / 3;
    const std::pair<std::shared_ptr<Label>, std::shared_ptr<Label>> pairs[] = {
        {lastLabel_, lastValue_}, {changeLabel_, changeValue_}, {percentChangeLabel_, percentChangeValue_}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [caption, value] = pairs[i];
        const auto captionSize = caption->sizeThatFits({1e9, 1e9});
        // Positions are relative to the market data view, which is already inset by 10, so the
        // first column starts at 0.
        caption->setFrame(Rect(column * static_cast<double>(i), 0, captionSize.width, captionSize.height));
        // The 8 is a gap of 4 on each side of the value. In a header 320 wide a column is 100; a
        // caption 24 wide leaves 68 for the value, from 28 to 96.
        const double valueWidth = column - captionSize.width - 8;
        // Lets a long number shrink to its column rather than lose its tail.
        value->setAdjustsFontSizeToFitWidth(true);
        const double valueHeight = value->sizeThatFits({valueWidth, 1e9}).height;
        value->setFrame(Rect(caption->frame().maxX() + 4, 0, valueWidth, valueHeight));
    }
}

void F2NewsCompanyDataCollectionViewHeader::didTapSectionHeader() {
    if (auto target = delegate()) target->newsCompanyDataCollectionViewHeaderDidTapHeader(*this);
}
