/*
 * Shows one filing as a table cell and lays out its labels by hand. initialize creates the views,
 * the setters fill them and mostly ask for a new layout, and layoutSubviews measures each label
 * before placing it within the content bounds. The text setters skip absent values, so a reused
 * cell depends on prepareForReuse to clear the previous filing's text. The widget cell runs the
 * base layout first and then rearranges the result into one column.
 */
#include "src/company/ui/CF/F2CFDocumentCell.h"

#include <algorithm>
#include <cmath>

#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/company/ui/CF/F2CFUI.h"
#include "src/theme/Categories/UIImageF2Utils.h"

using namespace platform::ui;

namespace {

std::shared_ptr<Label> cfLabel(const Font& font, const Color& color) {
    auto label = Label::create();
    label->setFont(font);
    label->setTextColor(color);
    label->setHighlightedTextColor(F2CFUI::cellHighlightedFontColor());
    label->setBackgroundColor(F2CFUI::cellLabelBackgroundColor());
    return label;
}

void fit(Label& label) { label.sizeToFit(); }

}  // namespace

std::shared_ptr<F2CFDocumentCell> F2CFDocumentCell::create(const std::string& reuseIdentifier) {
    return make<F2CFDocumentCell>(TableViewCellStyle::Default, reuseIdentifier);
}

F2CFDocumentCell::~F2CFDocumentCell() = default;

void F2CFDocumentCell::initialize() {
    F2TableViewCell::initialize();
    formTypeTextLabel_ = cfLabel(F2CFUI::formTypeFont(), F2CFUI::formTypeFontColor());
    sourceTextLabel_ = cfLabel(F2CFUI::sourceFont(), F2CFUI::sourceFontColor());
    uploadedTextLabel_ = cfLabel(F2CFUI::uploadDateFont(), F2CFUI::uploadDateFontColor());
    periodTextLabel_ = cfLabel(F2CFUI::periodDateFont(), F2CFUI::periodDateFontColor());
    fileSizeTextLabel_ = cfLabel(F2CFUI::fileSizeFont(), F2CFUI::fileSizeFontColor());
    fileSizeTextLabel_->setTextAlignment(TextAlignment::Right);
    updatedTextLabel_ = cfLabel(F2CFUI::updatedLabelFont(), F2CFUI::updatedLabelFontColor());
    updatedTextLabel_->setText(kUpdatedText);
    updatedTextLabel_->setHidden(true);
    auto content = contentView();
    for (const auto& label : {formTypeTextLabel_, sourceTextLabel_, uploadedTextLabel_, periodTextLabel_, fileSizeTextLabel_,
                              updatedTextLabel_})
        content->addSubview(label);
    auto image = Image::named(kExtraPdfImage);
    extraPDFImageView_ = ImageView::create(image);
    // The highlighted variant is tinted from the loaded image, so it is made only when there is
    // one. The view itself exists either way, because layout and setHasExtraPDF use it without a
    // check.
    if (image) extraPDFImageView_->setHighlightedImage(UIImageF2Utils::imageWithOverlayColor(image, Color::black()));
    extraPDFImageView_->setHidden(true);
    content->addSubview(extraPDFImageView_);
    dateFormatter_ = platform::text::DateFormatter::create();
    dateFormatter_->setTimeZone(platform::text::TimeZone::local());
    dateFormatter_->setDateFormat("MM/dd/yy");
}

std::string F2CFDocumentCell::fileSizeStringFromSizeInBytes(std::uint64_t bytes) {
    const float n = static_cast<float>(bytes);
    const char* unit = "B";
    float value = n;
    // The unit follows from the exact byte count, before rounding: 1025 bytes read "2KB", and
    // 1048575, just short of the next unit, reads "1024KB".
    if (bytes >= 1048576) {
        unit = "MB";
        value = n / 1048576.0f;
    } else if (bytes >= 1024) {
        unit = "KB";
        value = n / 1024.0f;
    }
    return std::to_string(static_cast<std::uint64_t>(std::ceil(value))) + unit;
}

std::string F2CFDocumentCell::dateText(platform::Date date) const {
    // The device's zone may have changed since the cell was made.
    dateFormatter_->setTimeZone(platform::text::TimeZone::local());
    return dateFormatter_->string(date);
}

void F2CFDocumentCell::setFormTypeText(const std::optional<std::string>& text) {
    if (!text) return;
    formTypeTextLabel_->setText(*text);
    setNeedsLayout();
}

void F2CFDocumentCell::setSourceText(const std::optional<std::string>& text) {
    if (!text) return;
    sourceTextLabel_->setText(*text);
    setNeedsLayout();
}

void F2CFDocumentCell::setUploadDate(const std::optional<platform::Date>& date) {
    if (!date) return;
    uploadedTextLabel_->setText("Uploaded " + dateText(*date));
    setNeedsLayout();
}

void F2CFDocumentCell::setPeriodDate(const std::optional<platform::Date>& date) {
    if (!date) return;
    periodTextLabel_->setText("Period " + dateText(*date));
    setNeedsLayout();
}

void F2CFDocumentCell::setFileSizeInBytes(const std::optional<double>& bytes) {
    if (!bytes) return;
    // Negative sizes are raised to 0 first, since converting a negative double to an unsigned
    // integer is undefined; -1 reads "0B".
    fileSizeTextLabel_->setText(fileSizeStringFromSizeInBytes(static_cast<std::uint64_t>(std::max(0.0, *bytes))));
    setNeedsLayout();
}

void F2CFDocumentCell::setHasUpdates(bool hasUpdates) {
    // A visible label takes width from the title row, hence the new layout pass.
    updatedTextLabel_->setHidden(!hasUpdates);
    setNeedsLayout();
}

// The marker's place does not depend on whether it is shown, so no layout is requested.
void F2CFDocumentCell::setHasExtraPDF(bool hasExtraPdf) { extraPDFImageView_->setHidden(!hasExtraPdf); }

void F2CFDocumentCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    for (const auto& label : {formTypeTextLabel_, sourceTextLabel_, uploadedTextLabel_, periodTextLabel_, fileSizeTextLabel_})
        label->setText("");
    // Hidden rather than blanked, because initialize sets its text and no setter would restore it.
    updatedTextLabel_->setHidden(true);
}

void F2CFDocumentCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double H = F2CFUI::cellHorizontalMargin, V = F2CFUI::cellVerticalMargin;
    const Rect bounds = contentView()->bounds();
    // A is the width left between the side margins.
    const double W = bounds.width(), Ht = bounds.height(), A = W - 2 * H;
    double u = 0;
    fit(*updatedTextLabel_);
    // u is the width the title row gives up to the updated label, 0 while that label is hidden.
    if (!updatedTextLabel_->isHidden()) u = updatedTextLabel_->frame().width();
    updatedTextLabel_->setFrame({W - H - updatedTextLabel_->frame().width(), V, updatedTextLabel_->frame().width(),
                                 updatedTextLabel_->frame().height()});

    fit(*formTypeTextLabel_);
    const bool hasSource = !sourceTextLabel_->text().empty();
    // A source beside the title caps the title at half the row. With A = 300 and u = 60, a title
    // 200 wide is cut to 150; without a source the limit is 240 and it keeps its 200.
    const double limit = hasSource ? A / 2 : A - u;
    Rect form = formTypeTextLabel_->frame();
    form = {H, V, std::min(form.width(), limit), form.height()};
    formTypeTextLabel_->setFrame(form);

    fit(*sourceTextLabel_);
    Rect source = sourceTextLabel_->frame();
    // The source takes what the title leaves: with A = 300, a title of 150 and u = 60 it gets 85.
    // The floor of 0 prevents a negative width when nothing is left.
    sourceTextLabel_->setFrame({form.x() + form.width() + 5, form.y() + form.height() - 1 - source.height(),
                                std::max(0.0, A - form.width() - u - 5), source.height()});

    fit(*uploadedTextLabel_);
    Rect upload = uploadedTextLabel_->frame();
    // The fixed width, used instead of the measured one, starts the period label at the same x in
    // every row.
    upload = {H, Ht - V - upload.height(), F2CFUI::cellUploadedLabelWidth, upload.height()};
    uploadedTextLabel_->setFrame(upload);

    fit(*periodTextLabel_);
    Rect period = periodTextLabel_->frame();
    periodTextLabel_->setFrame({upload.x() + upload.width() + H, Ht - V - period.height(), period.width(), period.height()});

    fit(*fileSizeTextLabel_);
    Rect size = fileSizeTextLabel_->frame();
    // Also a fixed width, set against the right margin, so the marker placed from this frame does
    // not shift with the length of the size text.
    size = {W - H - F2CFUI::cellFileSizeLabelWidth, Ht - V - size.height(), F2CFUI::cellFileSizeLabelWidth, size.height()};
    fileSizeTextLabel_->setFrame(size);

    extraPDFImageView_->setFrame({size.x() - 5 - 16, size.y() + size.height() - 16, 16, 16});
}

std::shared_ptr<F2CFDocumentWidgetCell> F2CFDocumentWidgetCell::create(const std::string& reuseIdentifier) {
    return make<F2CFDocumentWidgetCell>(TableViewCellStyle::Default, reuseIdentifier);
}

void F2CFDocumentWidgetCell::initialize() {
    F2CFDocumentCell::initialize();
    // Must follow the base call, which creates the label and aligns it right.
    fileSizeTextLabel_->setTextAlignment(TextAlignment::Left);
}

void F2CFDocumentWidgetCell::layoutSubviews() {
    // The base pass must come first: the updated label's frame and the marker's size and y are
    // taken over from it, while the other labels are placed again below.
    F2CFDocumentCell::layoutSubviews();
    const double H = F2CFUI::cellHorizontalMargin, V = F2CFUI::cellVerticalMargin;
    const Rect bounds = contentView()->bounds();
    const double W = bounds.width(), Ht = bounds.height(), A = W - 2 * H;
    const double u = updatedTextLabel_->isHidden() ? 0 : updatedTextLabel_->frame().width();
    if (const auto& etched = etchedView()) etched->setFrame({W - 2, 0, 2, Ht});

    fit(*formTypeTextLabel_);
    // The source has its own row here, so the title gives up only u and is not capped at half the
    // width.
    Rect form = {H, V, A - u, formTypeTextLabel_->frame().height()};
    formTypeTextLabel_->setFrame(form);
    fit(*sourceTextLabel_);
    Rect source = {H, form.y() + form.height() + 2, A, sourceTextLabel_->frame().height()};
    sourceTextLabel_->setFrame(source);
    fit(*uploadedTextLabel_);
    // Without a source the upload line hangs from the title, leaving no gap where the source would
    // stand.
    const Rect& above = sourceTextLabel_->text().empty() ? form : source;
    uploadedTextLabel_->setFrame({H, above.y() + above.height() + 5, A, uploadedTextLabel_->frame().height()});
    fit(*fileSizeTextLabel_);
    // The last two labels are stacked upward from the bottom edge, so the size frame has to be
    // known before the period is set 4 points above it.
    Rect size = {H, Ht - V - fileSizeTextLabel_->frame().height(), A / 2, fileSizeTextLabel_->frame().height()};
    fileSizeTextLabel_->setFrame(size);
    fit(*periodTextLabel_);
    periodTextLabel_->setFrame({H, size.y() - 4 - periodTextLabel_->frame().height(), A, periodTextLabel_->frame().height()});
    Rect marker = extraPDFImageView_->frame();
    const Rect updated = updatedTextLabel_->frame();
    // Only x changes. The updated label's right edge is at W - H even while it is hidden, because
    // the base pass fits and places it regardless, so the marker ends at the right margin.
    extraPDFImageView_->setFrame({updated.x() + updated.width() - marker.width(), marker.y(), marker.width(), marker.height()});
}
