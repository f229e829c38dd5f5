/*
 * Shows an event's earnings figures as four pairs of caption and value. initialize() creates the
 * labels once with their fixed texts and colours, setEarningsRelease() fills in the values and
 * asks for a new layout, and layoutSubviews() measures the labels and stacks the pairs. The labels
 * have to exist before figures are set, so initialize() must have run by then.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventFinancialDataCell.h"

#include "platform/app/Device.h"
#include "src/events/Model/F2EVTSEventEarningsRelease.h"
#include "src/events/Utils/F2EVTSFinancialDataFormattingUtils.h"
#include "src/events/ui/ViewControllers/F2EVTSFigureColours.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/F2LabelKXUnicodeI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;
namespace U = F2Utils;

std::shared_ptr<F2EVTSEventFinancialDataCell> F2EVTSEventFinancialDataCell::create(const std::string& reuseIdentifier) {
    return make<F2EVTSEventFinancialDataCell>(TableViewCellStyle::Default, reuseIdentifier);
}

F2EVTSEventFinancialDataCell::~F2EVTSEventFinancialDataCell() = default;

void F2EVTSEventFinancialDataCell::initialize() {
    F2TableViewCell::initialize();
    auto caption = [](const char* text) {
        auto label = F2LabelAvenirBlack::create();
        label->setText(text);
        label->setTextColor(UIColorF2Theme::F2gray2());
        label->setBackgroundColor(Color::clear());
        // The theme may have no such font, in which case the label keeps the one it was created
        // with.
        if (auto font = UIFontF2Theme::F2avenirBlack(14)) label->setFont(*font);
        return label;
    };
    // Values start out white. Estimate and guidance keep that colour, while actual and surprise
    // are recoloured with each set of figures.
    auto value = [] {
        auto label = F2LabelKXUnicodeI::create();
        label->setTextColor(UIColorF2Theme::F2white());
        label->setBackgroundColor(Color::clear());
        if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(14)) label->setFont(*font);
        return label;
    };
    actualLabel_ = caption("Actual");
    actualValueLabel_ = value();
    estimateLabel_ = caption("Estimate");
    estimateValueLabel_ = value();
    surpriseLabel_ = caption("% Surprise");
    surpriseValueLabel_ = value();
    guidanceLabel_ = caption("Guidance");
    guidanceValueLabel_ = value();
    auto content = contentView();
    content->addSubview(actualLabel_);
    content->addSubview(actualValueLabel_);
    content->addSubview(estimateLabel_);
    content->addSubview(estimateValueLabel_);
    content->addSubview(surpriseLabel_);
    content->addSubview(surpriseValueLabel_);
    content->addSubview(guidanceLabel_);
    content->addSubview(guidanceValueLabel_);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    // Only the pad paints its own cell background; on other devices the base class's setting
    // stands.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) setCellBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
}

void F2EVTSEventFinancialDataCell::setEarningsRelease(const F2EVTSEventEarningsRelease& figures) {
    using F = F2EVTSFinancialDataFormattingUtils;
    actualValueLabel_->setText(F::stringForValueWithoutTrimming(figures.actual));
    // Set on every call, so a cell used again for other figures does not keep the colour of the
    // earlier ones. The rule receives all the figures, not just the actual value.
    actualValueLabel_->setTextColor(F2EVTSFigureColours::color(F::actualColor(figures)));
    estimateValueLabel_->setText(F::stringForValueWithoutTrimming(figures.estimate));
    surpriseValueLabel_->setText(F::stringForValueWithoutTrimming(figures.surprise));
    surpriseValueLabel_->setTextColor(F2EVTSFigureColours::color(F::surpriseColor(figures)));
    guidanceValueLabel_->setText(F::stringForValueWithoutTrimming(figures.guidance));
    // New texts have new widths, and the values are right-aligned, so they have to be measured and
    // placed again.
    setNeedsLayout();
}

// Each pair starts 8 points below the bottom of the caption before it: 4 for the drop of the value
// and 4 as a gap. With captions 19 points high the tops are 10, 37, 64 and 91, and the last value
// ends at 91 + 19 + 4 = 114, which is exactly cellHeight(). Taller captions would run past the
// cell unless that height grows too.
void F2EVTSEventFinancialDataCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double width = bounds().width();
    const std::pair<Label*, Label*> rows[] = {{actualLabel_.get(), actualValueLabel_.get()},
                                              {estimateLabel_.get(), estimateValueLabel_.get()},
                                              {surpriseLabel_.get(), surpriseValueLabel_.get()},
                                              {guidanceLabel_.get(), guidanceValueLabel_.get()}};
    double top = 10;
    for (const auto& [captionLabel, valueLabel] : rows) {
        // Both labels take their natural size before they are placed, because the bottom and right
        // edges depend on it.
        captionLabel->sizeToFit();
        valueLabel->sizeToFit();
        U::setTop(captionLabel, top);
        U::setLeft(captionLabel, 10);
        U::setBottom(valueLabel, U::bottom(captionLabel) + 4);
        U::setRight(valueLabel, width - 10);
        top = U::bottom(valueLabel) + 4;
    }
}
