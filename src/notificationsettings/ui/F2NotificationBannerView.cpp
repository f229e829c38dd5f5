/*
 * Draws a sample push banner and turns it into pictures. Building creates the icon and two labels,
 * layout places them from the outer edges inwards, and the snapshot methods switch the highlight,
 * draw and switch it back. The highlight flag is the shared state: colours change only through
 * setHighlighted(), so the flag and what is drawn stay in step. Text changes only mark the layout
 * as stale, and the next snapshot brings it up to date.
 */
#include "src/notificationsettings/ui/F2NotificationBannerView.h"

#include <algorithm>

#include "platform/foundation/Date.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewRenderer.h"
#include "src/notificationsettings/ui/F2NotificationTableSupport.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using platform::ui::Color;

Color bannerGrey() { return Color::hex(0xEEEEEE); }

}  // namespace

std::shared_ptr<F2NotificationBannerView> F2NotificationBannerView::initWithFrame(const platform::ui::Rect& frame, const std::string& bannerText) {
    auto view = std::make_shared<F2NotificationBannerView>(frame);
    view->build(bannerText);
    return view;
}

F2NotificationBannerView::F2NotificationBannerView(const platform::ui::Rect& frame) : View(frame) {}

void F2NotificationBannerView::build(const std::string& text) {
    setBackgroundColor(bannerGrey());
    // Subviews have to be clipped as well, or their square corners could show outside the rounded
    // ones.
    setClipsToBounds(true);
    layer()->setCornerRadius(5);
    const auto formatter = platform::text::DateFormatter::create();
    formatter->setDateStyle(platform::text::DateFormatter::Style::None);
    formatter->setTimeStyle(platform::text::DateFormatter::Style::Short);
    // The time is taken once, when the view is built; later snapshots and text changes keep
    // showing it.
    dateString_ = formatter->string(platform::Date::now());
    bannerLeftIcon_ = platform::ui::ImageView::create(F2NotificationTableSupport::bundleImage("iphone_ic_notification_kxa_normal"));
    bannerLeftIcon_->setHighlightedImage(F2NotificationTableSupport::bundleImage("iphone_ic_notification_kxa_tapped"));
    bannerLeftIcon_->sizeToFit();
    auto makeLabel = [](double size, int lines) {
        auto label = platform::ui::Label::create();
        label->setBackgroundColor(bannerGrey());
        label->setTextColor(Color::black());
        // Highlighted text takes the grey of the normal background, because highlightView() paints
        // the background black and black text would vanish on it.
        label->setHighlightedTextColor(bannerGrey());
        // The font may be unavailable; the label then keeps its default one, and the sizes
        // measured below follow from that.
        if (auto font = UIFontF2Theme::F2avenirHeavy(size)) label->setFont(*font);
        label->setNumberOfLines(lines);
        return label;
    };
    mainTextLabel_ = makeLabel(10, 2);
    mainTextLabel_->setText(text);
    mainTextLabel_->sizeToFit();
    timestampLabel_ = makeLabel(9, 1);
    timestampLabel_->setText(dateString_);
    // Layout takes the time's width from this measurement, so the text and font must be set before
    // it.
    timestampLabel_->sizeToFit();
    addSubview(bannerLeftIcon_);
    addSubview(mainTextLabel_);
    addSubview(timestampLabel_);
}

void F2NotificationBannerView::setHighlighted(bool highlighted) {
    // Besides saving work, this keeps the redraw count to real changes: on a normal view
    // imageOfBanner() adds nothing, while imageOfHighlightedBanner() adds two, one for switching
    // on and one for switching back.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    highlighted ? highlightView() : unhighlightView();
    ++redrawRequests_;
    setNeedsDisplay();
}

void F2NotificationBannerView::highlightView() {
    bannerLeftIcon_->setHighlighted(true);
    for (const auto& label : {mainTextLabel_, timestampLabel_}) {
        label->setHighlighted(true);
        // The labels have opaque backgrounds of their own, so they need the new colour too, or
        // they would stand out as grey boxes on the black banner.
        label->setBackgroundColor(Color::black());
    }
    setBackgroundColor(Color::black());
}

void F2NotificationBannerView::unhighlightView() {
    bannerLeftIcon_->setHighlighted(false);
    for (const auto& label : {mainTextLabel_, timestampLabel_}) {
        label->setHighlighted(false);
        label->setBackgroundColor(bannerGrey());
    }
    setBackgroundColor(bannerGrey());
}

std::string F2NotificationBannerView::bannerText() const { return mainTextLabel_->text(); }

void F2NotificationBannerView::setBannerText(const std::string& text) {
    mainTextLabel_->setText(text);
    mainTextLabel_->sizeToFit();
    setNeedsLayout();
}

// Works from both edges towards the middle: the icon and the time are placed first, and the text
// gets what remains. In a banner 235 wide with an icon 20 wide and a time 30 wide, the time starts
// at 225 - 30 = 195, the text at 10 + 20 + 10 = 40, and the text is 195 - 4 - 40 = 151 wide.
void F2NotificationBannerView::layoutSubviews() {
    View::layoutSubviews();
    using F2NotificationTableSupport::pixelRound;
    const double h = bounds().size.height;
    const double w = bounds().size.width;
    auto icon = bannerLeftIcon_->frame();
    icon.origin.x = 10;
    icon.origin.y = pixelRound((h - icon.size.height) / 2);
    bannerLeftIcon_->setFrame(icon);
    auto main = mainTextLabel_->frame();
    main.origin.x = pixelRound(icon.origin.x + icon.size.width + 10);
    auto time = timestampLabel_->frame();
    const double right = pixelRound(w - 10);
    time.origin.x = right - time.size.width;
    time.size.width = std::min(time.size.width, 50.0);
    // The text stops short of the time: in this face the sender's name reaches the time, and a
    // text drawn under it loses its last letters there. It wraps to its second line or ends
    // with "…" instead, and the two stay centred on the banner.
    main.size.width = std::max(0.0, pixelRound(time.origin.x - kTextToTimeGap - main.origin.x));
    // The height depends on the width just set, since a narrower text may wrap. It is capped at
    // the banner's height, so the centred origin below cannot become negative.
    main.size.height = std::min(mainTextLabel_->sizeThatFits({main.size.width, h}).height, h);
    main.origin.y = pixelRound((h - main.size.height) / 2);
    // The time shares the top edge of the text, so it lines up with the first line when the text
    // has two.
    time.origin.y = main.origin.y;
    timestampLabel_->setFrame(time);
    mainTextLabel_->setFrame(main);
}

std::shared_ptr<platform::ui::Image> F2NotificationBannerView::imageOfCurrentView() {
    // Applies a pending layout first; a snapshot taken right after setBannerText() would otherwise
    // show the new text in its old place.
    layoutIfNeeded();
    return platform::ui::ViewRenderer::snapshot(*this);
}

// Works from either state: a highlighted view is switched to normal for the drawing and then back,
// so the caller sees no lasting change.
std::shared_ptr<platform::ui::Image> F2NotificationBannerView::imageOfBanner() {
    const bool was = highlighted_;
    setHighlighted(false);
    auto image = imageOfCurrentView();
    setHighlighted(was);
    return image;
}

std::shared_ptr<platform::ui::Image> F2NotificationBannerView::imageOfHighlightedBanner() {
    const bool was = highlighted_;
    setHighlighted(true);
    auto image = imageOfCurrentView();
    setHighlighted(was);
    return image;
}
