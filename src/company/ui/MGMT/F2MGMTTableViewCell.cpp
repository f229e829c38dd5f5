#include "src/company/ui/MGMT/F2MGMTTableViewCell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

constexpr double kImageLeft = 15, kGap = 10;

// The labels beside the photo from `top`, each as tall as its text, `gaps[i]` above label i + 1;
// the photo is a square as tall as the texts and their gaps, level with the first.
void layOutTexts(TableViewCell& cell, const std::vector<std::shared_ptr<Label>>& labels, const std::vector<double>& gaps,
                 double top, double side) {
    if (auto image = cell.imageView()) image->setFrame({kImageLeft, top, side, side});
    const double left = kImageLeft + side + kGap;
    const double width = std::max(0.0, cell.contentView()->bounds().width() - left - kGap);
    double y = top;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) y += gaps[i - 1];
        labels[i]->setFrame({left, y, width, labels[i]->frame().height()});
        y += labels[i]->frame().height();
    }
}

// The labels' heights and their sum, each label first sized to its text.
double fittedHeights(const std::vector<std::shared_ptr<Label>>& labels) {
    double sum = 0;
    for (const auto& label : labels) {
        label->sizeToFit();
        sum += label->frame().height();
    }
    return sum;
}

}  // namespace

std::shared_ptr<F2MGMTTableViewCell> F2MGMTTableViewCell::create(const std::string& reuseIdentifier) {
    return make<F2MGMTTableViewCell>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

// Name and title centred as one block in the 60-point row, 8 apart, the photo as tall as the block.
void F2MGMTTableViewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    constexpr double kRowHeight = 60;
    const std::vector<std::shared_ptr<Label>> labels{textLabel(), detailTextLabel()};
    const double block = fittedHeights(labels) + 8;
    layOutTexts(*this, labels, {8}, (kRowHeight - block) / 2, block);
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

// Name, title and start date centred as one block, 8 and 6 apart, the photo as tall as the block.
void F2MGMTTableViewCellPad::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const std::vector<std::shared_ptr<Label>> labels{textLabel(), detailTextLabel(), dateLabel_};
    const double block = fittedHeights(labels) + 8 + 6;
    layOutTexts(*this, labels, {8, 6}, (contentView()->bounds().height() - block) / 2, block);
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
    dateLabel_->sizeToFit();
    const double dateHeight = dateLabel_->frame().height();
    const double lineHeight = std::max(1.0, std::ceil(detail->font().lineHeight()));
    // A name too long for the column keeps the lines that leave room for one line of title and
    // the date, the last one ending in "…".
    const double nameLineHeight = std::max(1.0, std::ceil(text->font().lineHeight()));
    const double nameRoom = contentView()->bounds().height() - kTop - 8 - lineHeight - 6 - dateHeight - kGap / 2;
    const int nameLines = std::max(1, static_cast<int>(std::floor(nameRoom / nameLineHeight)));
    text->setNumberOfLines(0);
    text->setLineBreakMode(LineBreakMode::WordWrap);
    double nameHeight = fitted(*text, kTextWidth);
    if (nameHeight > nameLines * nameLineHeight + 0.5) {
        text->setNumberOfLines(nameLines);
        text->setLineBreakMode(LineBreakMode::TruncateTail);
        nameHeight = fitted(*text, kTextWidth);
    }
    text->setFrame({left, kTop, kTextWidth, nameHeight});
    // A title too long for the column keeps the lines that leave room for the date, the last
    // one ending in "…".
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
