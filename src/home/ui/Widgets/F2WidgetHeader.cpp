/*
 * Builds the header's subviews once, then positions them from measured text widths on every layout
 * pass. The setup functions give rough starting frames, and layoutSubviews replaces most of the
 * horizontal positions. A change to the title, subtitle or info text reaches layout through
 * key-value observation, while showProgressIndicator requests layout itself. The spinner's hidden
 * flag is the shared state: showProgressIndicator sets it, and layout reads it to reserve room and
 * to decide whether the activity label may show.
 */
#include "src/home/ui/Widgets/F2WidgetHeader.h"

#include <cmath>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Label;
using platform::ui::Rect;

namespace {

Color grey(int value) { return UIColorF2Theme::colorWithWhiteByte(value, 255); }

// An empty optional leaves the label with the font it already has.
void setFont(Label& label, std::optional<platform::ui::Font> font) {
    if (font) label.setFont(*font);
}

// A label's frame moved so that its bottom lies at `bottom`.
void setBottom(platform::ui::View& view, double bottom) {
    // Only the origin moves, so the label must already have its final height: with bottom 24, a 16
    // point high label gets y = 8.
    auto frame = view.frame();
    frame.origin.y = bottom - frame.height();
    view.setFrame(frame);
}

}  // namespace

// Building is a separate step because observeText and showProgressIndicator need a shared pointer
// to the header, which does not exist while the constructor runs. A header constructed directly
// has no subviews, and layoutSubviews dereferences them.
std::shared_ptr<F2WidgetHeader> F2WidgetHeader::create(const Rect& frame) {
    auto header = std::make_shared<F2WidgetHeader>(frame);
    header->build();
    return header;
}

F2WidgetHeader::F2WidgetHeader(const Rect& frame) : platform::ui::View(frame) {}

F2WidgetHeader::~F2WidgetHeader() = default;

// The button is added first so that the labels and the spinner lie over it. The last call starts
// the header with the indicator hidden and needs both activity views to exist by then.
void F2WidgetHeader::build() {
    const auto frame = this->frame();
    seeMoreButton_ = setupSeeMoreButton(frame);
    addSubview(seeMoreButton_);
    setTitle(setupTitleLabel(frame));
    addSubview(title_);
    setSubtitle(setupSubtitleLabel(frame));
    addSubview(subtitle_);
    setInfo(setupInfoLabel(frame));
    addSubview(info_);
    activityIndicator_ = setupActivityIndicator(frame);
    addSubview(activityIndicator_);
    activityLabel_ = setupActivityLabel(frame);
    addSubview(activityLabel_);
    setBackgroundColor(Color::clear());
    showProgressIndicator(false, false);
}

std::shared_ptr<platform::ui::Button> F2WidgetHeader::setupSeeMoreButton(const Rect& frame) {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom, Rect(0, 0, frame.width(), frame.height()));
    button->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    button->setTitle("GO");
    if (auto font = UIFontF2Theme::F2avenirBlack(12)) button->titleLabel()->setFont(*font);
    button->titleLabel()->setTextAlignment(platform::ui::TextAlignment::Right);
    button->setContentHorizontalAlignment(platform::ui::ControlContentHorizontalAlignment::Right);
    // The right inset of 20 keeps the "GO" text clear of the arrow, whose right edge lies 7 points
    // from the bar's end.
    button->setContentEdgeInsets({3, 0, 0, 20});
    button->setTitleColor(grey(94));
    button->setTitleColor(UIColorF2Theme::F2blue4(), platform::ui::ControlState::Highlighted);
    auto arrow = platform::ui::ImageView::create(platform::ui::Image::named("global_ic_widget_go_arrow.png"));
    auto arrowFrame = arrow->frame();
    arrowFrame.origin.x = frame.width() - 7 - arrowFrame.width();
    // Rounding down keeps y whole; in a 30 point bar an 11 point high arrow gets floor(9.5) + 2 =
    // 11.
    arrowFrame.origin.y = std::floor((frame.height() - arrowFrame.height()) / 2) + 2;
    arrow->setFrame(arrowFrame);
    // The flexible left margin keeps the 7 point gap on the right when the bar's width changes.
    arrow->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin |
                               AutoresizingMask::FlexibleBottomMargin);
    button->addSubview(arrow);
    return button;
}

std::shared_ptr<Label> F2WidgetHeader::setupTitleLabel(const Rect& frame) {
    // The x of 15 is final, since layout never moves the title sideways; the width of 200 lasts
    // only until the first sizeToFit.
    auto label = Label::create(Rect(15, 0, 200, frame.height()));
    setFont(*label, UIFontF2Theme::F2avenirBlack(12));
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<Label> F2WidgetHeader::setupSubtitleLabel(const Rect& frame) {
    auto label = Label::create(Rect(200, 0, 200, frame.height()));
    setFont(*label, UIFontF2Theme::F2avenirHeavy(12));
    label->setTextColor(grey(216));
    label->setBackgroundColor(Color::clear());
    label->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    return label;
}

std::shared_ptr<Label> F2WidgetHeader::setupInfoLabel(const Rect& frame) {
    auto label = Label::create(Rect(440, 0, frame.width() - 500, frame.height()));
    setFont(*label, UIFontF2Theme::F2kestrolanUnicodeI(12));
    label->setTextAlignment(platform::ui::TextAlignment::Right);
    label->setTextColor(grey(0x90));
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<platform::ui::ActivityIndicatorView> F2WidgetHeader::setupActivityIndicator(const Rect& frame) {
    auto indicator = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    indicator->setTransform(platform::ui::AffineTransform::scale(0.75, 0.75));
    // The spinner runs from creation and is not stopped here, so its visibility rests on the
    // hidden flag and alpha that showProgressIndicator sets.
    indicator->setHidesWhenStopped(false);
    auto box = indicator->frame();
    box.origin.x = 400;
    box.origin.y = std::floor((frame.height() - box.height()) / 2) + 1;
    indicator->setFrame(box);
    indicator->startAnimating();
    return indicator;
}

std::shared_ptr<Label> F2WidgetHeader::setupActivityLabel(const Rect& frame) {
    auto label = Label::create(Rect(450, 0, 200, frame.height()));
    setFont(*label, UIFontF2Theme::F2avenirHeavy(10));
    label->setTextColor(grey(94));
    label->setBackgroundColor(Color::clear());
    label->setText(KXCustomLocalizedStringWithTable("Updating..."));
    return label;
}

// The callback holds the header weakly because the header owns both the label and the observation;
// a strong pointer would form a cycle and keep the header alive. A null label gives an empty
// observation.
platform::KeyValueObservation F2WidgetHeader::observeText(const std::shared_ptr<Label>& label) {
    if (!label) return {};
    std::weak_ptr<platform::ui::View> weak = sharedAs<platform::ui::View>();
    return label->keyValueObservable().observe("text", [weak](const platform::KeyValueChange&) {
        if (auto header = weak.lock()) header->setNeedsLayout();
    });
}

// Swaps the label and moves the observation to it, but does not touch the view hierarchy: the
// caller adds the new label as a subview, as build does. The same holds for the subtitle and info
// setters.
void F2WidgetHeader::setTitle(std::shared_ptr<Label> label) {
    title_ = std::move(label);
    titleObservation_ = observeText(title_);
}

void F2WidgetHeader::setSubtitle(std::shared_ptr<Label> label) {
    subtitle_ = std::move(label);
    subtitleObservation_ = observeText(subtitle_);
}

void F2WidgetHeader::setInfo(std::shared_ptr<Label> label) {
    info_ = std::move(label);
    infoObservation_ = observeText(info_);
}

// Showing unhides both views before raising their alpha, as a hidden view would not be seen fading
// in. Hiding works the other way round: alpha falls first and the hidden flag is set last.
void F2WidgetHeader::showProgressIndicator(bool show, bool animated) {
    const double duration = animated ? kFadeDuration : 0;
    std::weak_ptr<F2WidgetHeader> weak = std::static_pointer_cast<F2WidgetHeader>(sharedAs<platform::ui::View>());
    if (show) {
        activityIndicator_->setHidden(false);
        activityLabel_->setHidden(false);
        const auto fadeIn = [this] {
            activityIndicator_->setAlpha(1);
            activityLabel_->setAlpha(1);
        };
        if (animated) {
            platform::ui::View::animate(duration, fadeIn);
        } else {
            fadeIn();
        }
    } else {
        const auto fadeOut = [this] {
            activityIndicator_->setAlpha(0);
            activityLabel_->setAlpha(0);
        };
        if (animated) {
            // The completion runs after this call has returned, so it must cope with a header that
            // is gone. An unfinished fade leaves the views unhidden. Until the flag is set, layout
            // still reserves the spinner's room, hence the second layout request here.
            platform::ui::View::animate(duration, fadeOut, [weak](bool finished) {
                auto header = weak.lock();
                if (!header || !finished) return;
                header->activityIndicator_->setHidden(true);
                header->activityLabel_->setHidden(true);
                header->setNeedsLayout();
            });
        } else {
            fadeOut();
            activityIndicator_->setHidden(true);
            activityLabel_->setHidden(true);
        }
    }
    setNeedsLayout();
}

// The order matters: texts are measured first, then info is placed from the right edge, the
// subtitle fills what is left after the title, and the spinner and its label follow the subtitle's
// final end.
void F2WidgetHeader::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    title_->sizeToFit();
    subtitle_->sizeToFit();
    activityLabel_->sizeToFit();
    info_->sizeToFit();

    auto infoFrame = info_->frame();
    infoFrame.origin.x = bounds().width() - kInfoRightMargin - infoFrame.width();
    info_->setFrame(infoFrame);

    // The extra 20 covers the 10 point gap before the spinner and 10 more before the info text.
    // The activity label gets no reserved room.
    const double spinnerSpace =
        activityIndicator_->isHidden() ? 0 : std::trunc(activityIndicator_->frame().width() + 20);
    auto subtitleFrame = subtitle_->frame();
    subtitleFrame.origin.x = title_->frame().maxX() + 10;
    // With info at x 460, a 15 point wide spinner and the title ending at 105, the subtitle starts
    // at 115 and may take 460 - 35 - 115 = 310 points.
    const double room = std::trunc(infoFrame.x() - spinnerSpace - subtitleFrame.x());
    if (subtitleFrame.width() > room) subtitleFrame.size.width = room;
    subtitle_->setFrame(subtitleFrame);

    auto indicatorFrame = activityIndicator_->frame();
    indicatorFrame.origin.x = subtitleFrame.maxX() + 10;
    activityIndicator_->setFrame(indicatorFrame);
    auto labelFrame = activityLabel_->frame();
    labelFrame.origin.x = indicatorFrame.maxX() + 5;
    activityLabel_->setFrame(labelFrame);
    // Layout has the last word on this label: it shows only with the spinner and only if it fits
    // before the info text. In the example above a cut subtitle ends at 425, the spinner spans 435
    // to 450 and the label would start at 455, leaving 5 points, so it is hidden.
    activityLabel_->setHidden(labelFrame.width() > infoFrame.x() - labelFrame.x() ? true : activityIndicator_->isHidden());

    // Aligning bottoms rather than tops keeps texts of different fonts on a common lower edge;
    // this comes last because it needs the fitted heights.
    setBottom(*title_, kTextBottom);
    setBottom(*subtitle_, kTextBottom);
    setBottom(*info_, kTextBottom);
    setBottom(*activityLabel_, kActivityLabelBottom);
}
