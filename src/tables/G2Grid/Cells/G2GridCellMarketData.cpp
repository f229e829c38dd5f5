/*
 * Lays out a text with an optional image and an overflow button, and flashes the cell's colours
 * when shown data changes. Setup only stores the model; the showData and showText calls fill the
 * label, compare with the previous content and start a flash if asked to animate. A flash saves
 * the original colours, applies its own and schedules fadeBack on the main queue to restore them.
 * The saved colours double as the sign that a flash is pending, so clearing them on reuse turns an
 * outstanding timer into a no-op.
 */
#include "src/tables/G2Grid/Cells/G2GridCellMarketData.h"

#include <random>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Transition.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridTunables.h"
#include "src/theme/Categories/NSStringF2Sizing.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

constexpr double kFlashFadeIn = 0.33333;
constexpr double kFlashFadeOut = 0.66666;
constexpr double kFlashRandomWait = 0.3;

double flashRandomWait() {
    // One generator per thread, seeded on that thread's first call, so calls need no lock and do
    // not pay for seeding again.
    static thread_local std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, kFlashRandomWait)(engine);
}

void addFade(platform::ui::Layer& layer, double duration, platform::ui::TimingFunction timing) {
    auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
    fade->setDuration(duration);
    fade->setTimingFunction(timing);
    layer.addAnimation(fade, "fade");
}

}  // namespace

G2GridCellMarketData::G2GridCellMarketData(const Rect& frame) : G2GridCell(frame) {
    contentView()->setClipsToBounds(false);
    imageView_ = platform::ui::ImageView::create(Rect{});
    imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    contentView()->addSubview(imageView_);
    label_ = platform::ui::Label::create(contentView()->bounds());
    label_->setBackgroundColor(platform::ui::Color::clear());
    label_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    contentView()->addSubview(label_);
    ellipsisButton_ = platform::ui::Button::create(platform::ui::ButtonType::Custom, Rect{});
    ellipsisButton_->setHidden(true);
    ellipsisButton_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    setAccessoryView(ellipsisButton_);
    contentView()->addSubview(ellipsisButton_);
    // The reset goes through setters that use the label, the image view and the button, so all
    // three must exist by now.
    reinitializeCell();
}

G2GridCellMarketData::~G2GridCellMarketData() = default;

void G2GridCellMarketData::setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                                              const platform::ui::IndexPath& row) {
    (void)column;
    (void)row;
    setDataModel(data);
}

void G2GridCellMarketData::reinitializeCell() {
    // With both saved colours empty, a fadeBack still waiting from the cell's earlier use returns
    // at once and does not paint old colours over new content.
    originalBackgroundColor_.reset();
    originalTextColor_.reset();
    setPaddingVertical(0);
    setPaddingHorizontalLeft(0);
    setPaddingHorizontalRight(0);
    setIsMultiline(false);
    // The next animated value is compared with this 0, so a recycled cell does not measure a rise
    // or fall against its former row.
    numericValue_ = 0;
    imageView_->setImage(nullptr);
    paddingImageRight_ = 5.0;
    ellipsisButton_->setHidden(true);
}

void G2GridCellMarketData::prepareForReuse() {
    G2GridCell::prepareForReuse();
    reinitializeCell();
}

void G2GridCellMarketData::setEllipsisImage(std::shared_ptr<platform::ui::Image> image) {
    // The size is read first because the pointer may be empty once it has been moved into the
    // button.
    Size size = image ? image->size() : Size{0, 0};
    ellipsisButton_->setImage(std::move(image));
    Rect frame = ellipsisButton_->frame();
    ellipsisButton_->setFrame({frame.x(), frame.y(), size.width, size.height});
    setNeedsLayout();
}

void G2GridCellMarketData::setPaddingVertical(double padding) {
    paddingVertical_ = padding;
    setNeedsLayout();
}

void G2GridCellMarketData::setPaddingHorizontalLeft(double padding) {
    paddingLeft_ = padding;
    setNeedsLayout();
}

void G2GridCellMarketData::setPaddingHorizontalRight(double padding) {
    paddingRight_ = padding;
    setNeedsLayout();
}

void G2GridCellMarketData::setIsMultiline(bool multiline) {
    isMultiline_ = multiline;
    label_->setLineBreakMode(multiline ? platform::ui::LineBreakMode::WordWrap : platform::ui::LineBreakMode::Clip);
    // A line count of 0 means no limit, which lets wrapped text use as many lines as fit.
    label_->setNumberOfLines(multiline ? 0 : 1);
    setNeedsLayout();
}

platform::ui::Font G2GridCellMarketData::font() const { return label_->font(); }
void G2GridCellMarketData::setFont(std::optional<platform::ui::Font> font) {
    // An empty font keeps the current one.
    if (font) label_->setFont(*font);
}
platform::ui::Color G2GridCellMarketData::cellTextColor() const { return label_->textColor(); }
void G2GridCellMarketData::setCellTextColor(Color color) { label_->setTextColor(color); }
std::optional<platform::ui::Color> G2GridCellMarketData::cellHighlightedTextColor() const { return label_->highlightedTextColor(); }
void G2GridCellMarketData::setCellHighlightedTextColor(std::optional<Color> color) { label_->setHighlightedTextColor(color); }
platform::ui::TextAlignment G2GridCellMarketData::contentAlignment() const { return label_->textAlignment(); }
void G2GridCellMarketData::setContentAlignment(platform::ui::TextAlignment alignment) { label_->setTextAlignment(alignment); }

// Leaves numericValue_ untouched and never flashes, so the next animated call still compares with
// the last number shown.
void G2GridCellMarketData::showText(const std::string& text) { label_->setText(text); }

void G2GridCellMarketData::showData(const std::shared_ptr<G2GridCellDataModel>& data) { showData(data, false); }

void G2GridCellMarketData::showData(const std::shared_ptr<G2GridCellDataModel>& data, bool animated) {
    if (!data) return;
    // A copy taken before the label changes, since the test for a flash compares the old and new
    // texts.
    const std::string old = label_->text();
    label_->setText(data->stringValue);
    if (animated && data->stringValue != old) {
        if (dataCellShouldFlashWithColour(*data)) {
            // Going from 10.5 to 10.2 counts as a fall; a higher or equal number with a changed
            // text takes the positive colours. A missing number is read as 0.
            const bool fell = numericValue_ > data->numberValue.value_or(0.0);
            if (fell) {
                flashBackgroundColor(negativeFlashBackgroundColor, negativeFlashTextColor, 0);
            } else {
                flashBackgroundColor(positiveFlashBackgroundColor, positiveFlashTextColor, 0);
            }
        } else {
            // Passing the current background leaves it as it is, so only the text changes colour.
            flashBackgroundColor(backgroundColor(), neutralFlashTextColor, 0);
        }
    }
    // Updated last, because the direction test above needs the previous number, and updated even
    // when nothing flashes.
    numericValue_ = data->numberValue.value_or(0.0);
}

void G2GridCellMarketData::showText(const std::string& text, Color color, std::optional<double> numberValue, bool animated) {
    // value_or yields a plain double, which selects the overload below and not this one again.
    showText(text, color, numberValue.value_or(0.0), animated);
}

void G2GridCellMarketData::showText(const std::string& text, Color color, double numericValue, bool animated) {
    const double old = numericValue_;
    numericValue_ = numericValue;
    label_->setText(text);
    // Set before any flash, so that a flash starting with none pending saves this colour as the
    // one to return to.
    label_->setTextColor(color);
    // Unlike showData, this compares numbers and not texts: a new text with the same number does
    // not flash.
    if (!animated || numericValue == old) return;
    if (numericValue > old) {
        flashBackgroundColor(positiveFlashBackgroundColor, positiveFlashTextColor, 0);
    } else {
        flashBackgroundColor(negativeFlashBackgroundColor, negativeFlashTextColor, 0);
    }
}

bool G2GridCellMarketData::dataCellShouldFlashWithColour(const G2GridCellDataModel& data) {
    return (data.type == 6 || data.type == 7) && data.numberValue.value_or(0.0) != 0.0;
}

void G2GridCellMarketData::flashBackgroundColor(std::optional<Color> background, std::optional<Color> text, double fadeDelay) {
    (void)fadeDelay;
    // Saved only if not already held. A second flash during the first would otherwise store the
    // flash colour as the original and the cell would stay tinted.
    if (!originalBackgroundColor_) originalBackgroundColor_ = backgroundColor();
    if (!originalTextColor_) originalTextColor_ = label_->textColor();
    if (background) setBackgroundColor(background);
    if (text) label_->setTextColor(*text);
    addFade(*layer(), kFlashFadeIn, platform::ui::TimingFunction::easeOut());
    // The timer holds only a weak reference, so a pending flash does not keep a discarded cell
    // alive.
    std::weak_ptr<G2GridCellMarketData> weak = sharedAs<G2GridCellMarketData>();
    // The wait is between about 0.33 and 0.63 seconds, so cells that flash together fade back at
    // different moments.
    platform::dispatch::Queue::main()->after(kFlashFadeIn + flashRandomWait(), [weak] {
        if (auto cell = weak.lock()) cell->fadeBack();
    });
}

void G2GridCellMarketData::fadeBack() {
    // When flashes overlap, the first timer restores the colours and empties both fields; a later
    // one then finds nothing to do.
    if (!originalBackgroundColor_ && !originalTextColor_) return;
    setBackgroundColor(originalBackgroundColor_);
    if (originalTextColor_) label_->setTextColor(*originalTextColor_);
    originalBackgroundColor_.reset();
    originalTextColor_.reset();
    addFade(*layer(), kFlashFadeOut, platform::ui::TimingFunction::easeInEaseOut());
}

void G2GridCellMarketData::setSelected(bool selected) {
    G2GridCell::setSelected(selected);
    // Selection borrows the highlighted look of the label and image; the two-argument form does
    // not touch the base class's highlighted state.
    setHighlighted(selected, false);
}

void G2GridCellMarketData::setHighlighted(bool highlighted) {
    G2GridCell::setHighlighted(highlighted);
    setHighlighted(highlighted, false);
}

void G2GridCellMarketData::setHighlighted(bool highlighted, bool animated) {
    auto apply = [this, highlighted] {
        label_->setHighlighted(highlighted);
        imageView_->setHighlighted(highlighted);
    };
    if (animated) {
        platform::ui::View::animate(0.3, apply);
    } else {
        platform::ui::Transaction::begin();
        // Turns off implicit layer animations for this change, so the new look appears at once.
        // The setting lasts only until the matching commit.
        platform::ui::Transaction::setDisableActions(true);
        apply();
        platform::ui::Transaction::commit();
    }
}

Size G2GridCellMarketData::labelRealSize() const {
    const std::string& text = label_->text();
    if (text.empty()) return {0, 0};
    if (!isMultiline_) {
        // The huge box leaves the text unconstrained, so the result is its natural one-line width,
        // which layoutSubviews compares with the room available.
        return NSStringF2Sizing::sizeWithFont(text, label_->font(), Size{1e9, 1e9}, platform::ui::LineBreakMode::Clip, 1);
    }
    return NSStringF2Sizing::sizeWithFont(text, label_->font(), Size{bounds().width(), kG2GridTunableDataRowHeight},
                                          platform::ui::LineBreakMode::WordWrap, 0);
}

std::string G2GridCellMarketData::accessibilityLabel() const { return label_->text(); }

void G2GridCellMarketData::layoutSubviews() {
    G2GridCell::layoutSubviews();
    const Rect b = contentView()->bounds();
    auto image = imageView_->image();
    imageView_->setHidden(!image);
    if (image) {
        const double width = std::min(paddingLeft_, image->size().width);
        // The image ends paddingImageRight_ before the text: with a left padding of 30, an image
        // 20 wide and a gap of 5, right is 25 and the image spans 5 to 25. The width never exceeds
        // the left padding.
        const double right = paddingLeft_ - paddingImageRight_;
        imageView_->setFrame({right - width, 0, width, bounds().height()});
    }
    Rect labelFrame{b.x() + paddingLeft_, b.y() + paddingVertical_, b.width() - paddingLeft_ - paddingRight_,
                    b.height() - 2 * paddingVertical_};
    if (!isMultiline_ && labelRealSize().width > labelFrame.width()) {
        ellipsisButton_->setHidden(false);
        ellipsisButton_->setFrame({b.width() - b.height(), 0, b.height(), b.height()});
        const double buttonWidth = ellipsisButton_->frame().width();
        // Lays the button out first so that the width read from its image view belongs to the new
        // frame.
        ellipsisButton_->layoutIfNeeded();
        const double imageWidth = ellipsisButton_->imageView() ? ellipsisButton_->imageView()->frame().width() : 0;
        ellipsisButton_->setImageEdgeInsets({0, buttonWidth - imageWidth - paddingRight_, 0, paddingRight_});
        // Example: a 100 by 34 cell with paddings 30 and 5 and a 12-wide button image. The button
        // starts at 66 and its left inset is 34 - 12 - 5 = 17, so the image spans 83 to 95. The
        // label gets 100 - (30 + 12 + 10) = 48 and ends at 78, one right padding before the image.
        labelFrame.size.width = b.width() - (paddingLeft_ + imageWidth + 2 * paddingRight_);
    } else {
        ellipsisButton_->setHidden(true);
    }
    label_->setFrame(labelFrame);
}
