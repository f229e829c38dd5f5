#include "src/company/ui/MGMT/F2MGMTTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Photo square at the left, texts beside it, stacked from the top margin.
void layOutRow(TableViewCell& cell, double photoSide, const std::shared_ptr<Label>& extra) {
    const Rect bounds = cell.contentView()->bounds();
    const double margin = (bounds.height() - photoSide) / 2;
    if (auto image = cell.imageView()) image->setFrame({10, margin, photoSide, photoSide});
    const double left = 10 + photoSide + 10;
    const double width = std::max(0.0, bounds.width() - left - 10);
    double y = margin;
    for (const auto& label : {cell.textLabel(), cell.detailTextLabel(), extra}) {
        if (!label) continue;
        label->sizeToFit();
        const double height = label->frame().height();
        label->setFrame({left, y, width, height});
        y += height + 2;
    }
}

}  // namespace

std::shared_ptr<F2MGMTTableViewCell> F2MGMTTableViewCell::create(const std::string& reuseIdentifier) {
    return make<F2MGMTTableViewCell>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

void F2MGMTTableViewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    layOutRow(*this, 44, nullptr);
}

std::shared_ptr<F2MGMTTableViewCellPad> F2MGMTTableViewCellPad::create(const std::string& reuseIdentifier) {
    return make<F2MGMTTableViewCellPad>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

void F2MGMTTableViewCellPad::initialize() {
    F2TableViewCell::initialize();
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) textLabel()->setFont(*font);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeBBold(11)) detailTextLabel()->setFont(*font);
    dateLabel_ = Label::create();
    dateLabel_->setFont(UIFontF2Theme::F2kestrolanUnicodeBBold(9).value_or(Font::systemFont(9)));
    dateLabel_->setTextColor(F2GlobalUIColor::gray8());
    dateLabel_->setHighlightedTextColor(Color::black());
    dateLabel_->setBackgroundColor(Color::clear());
    dateLabel_->setText("Start Date: ");
    contentView()->addSubview(dateLabel_);
}

void F2MGMTTableViewCellPad::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    layOutRow(*this, 60, dateLabel_);
}

std::shared_ptr<F2MGMTTableViewCellWidget> F2MGMTTableViewCellWidget::create(const std::string& reuseIdentifier) {
    return make<F2MGMTTableViewCellWidget>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

void F2MGMTTableViewCellWidget::initialize() {
    F2MGMTTableViewCellPad::initialize();
    // Names and titles wrap by words rather than end in "…" in the widget's narrow column.
    for (const auto& label : {textLabel(), detailTextLabel()}) {
        label->setNumberOfLines(0);
        label->setLineBreakMode(LineBreakMode::WordWrap);
        label->setFrame({0, 0, kTextWidth, label->frame().height()});
    }
}

// The photo at the top left, the name, title and start date stacked beside it from the top, each
// as tall as its wrapped text: a column 200 points wide when the widget runs as a strip.
void F2MGMTTableViewCellWidget::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    constexpr double kTop = 10, kImageLeft = 15, kImageSide = 51, kGap = 10, kRight = 200;
    if (auto image = imageView()) image->setFrame({kImageLeft, kTop, kImageSide, kImageSide});
    const double left = kImageLeft + kImageSide + kGap;
    const auto fitted = [](Label& label, double width) {
        return std::ceil(label.sizeThatFits({width, 10000}).height);
    };
    const auto text = textLabel();
    const auto detail = detailTextLabel();
    text->setFrame({left, kTop, kTextWidth, fitted(*text, kTextWidth)});
    // A title too long for the column keeps the lines that leave room for the date, the last
    // one ending in "…".
    dateLabel_->sizeToFit();
    const double dateHeight = dateLabel_->frame().height();
    const double lineHeight = std::max(1.0, std::ceil(detail->font().lineHeight()));
    const double room = contentView()->bounds().height() - (text->frame().maxY() + 8) - 6 - dateHeight - kGap / 2;
    const int lines = std::max(1, static_cast<int>(std::floor(room / lineHeight)));
    detail->setNumberOfLines(0);
    detail->setLineBreakMode(LineBreakMode::WordWrap);
    // Measured at the width it is drawn at, so that its text starts right under the name.
    const double detailWidth = kRight - left;
    double detailHeight = fitted(*detail, detailWidth);
    if (detailHeight > lines * lineHeight + 0.5) {
        detail->setNumberOfLines(lines);
        detail->setLineBreakMode(LineBreakMode::TruncateTail);
        detailHeight = fitted(*detail, detailWidth);
    }
    detail->setFrame({left, text->frame().maxY() + 8, detailWidth, detailHeight});
    dateLabel_->setFrame({left, detail->frame().maxY() + 6, dateLabel_->frame().width(), dateHeight});
}
