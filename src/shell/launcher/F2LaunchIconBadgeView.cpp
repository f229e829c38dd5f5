/*
 * Draws a count badge as a text label over a rounded pill. The factory function runs the setup
 * that creates the label, which the other methods use without a null check. Text changes show or
 * hide the badge and ask for layout, layout places the label and asks for a redraw, and drawing
 * picks its colours from the highlighted state.
 */
#include "src/shell/launcher/F2LaunchIconBadgeView.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"
#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;

namespace {

constexpr std::uint32_t kHighlightBlue = 0x0D85FE;
constexpr std::uint32_t kMostShown = 99;
constexpr double kLabelInset = 4;

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

Color generalBackground() {
    auto theme = KXTheme::theme();
    // Black stands in while there is no theme.
    return theme ? theme->generalBackgroundColor() : Color::black();
}

}  // namespace

std::shared_ptr<F2LaunchIconBadgeView> F2LaunchIconBadgeView::badgeView() {
    auto badge = std::make_shared<F2LaunchIconBadgeView>(platform::ui::Rect({0, 0}, minSize()));
    // The constructor only passes the frame on, so this second step must run before any other
    // method touches the label.
    badge->setup();
    return badge;
}

std::optional<std::string> F2LaunchIconBadgeView::textForBadgeNumber(std::uint32_t number) {
    if (number == 0) {
        return std::nullopt;
    }
    // 99 is shown as "99" and 100 as "99+", which bounds the text at three characters.
    return number > kMostShown ? std::string("99+") : std::to_string(number);
}

F2LaunchIconBadgeView::F2LaunchIconBadgeView(const platform::ui::Rect& frame) : View(frame) {}

void F2LaunchIconBadgeView::setup() {
    const int version = F2DeviceSystemMajorVersion();
    textLabel_ = platform::ui::Label::create(bounds());
    textLabel_->setBackgroundColor(Color::clear());
    textLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    // When the theme has no such font, the label keeps the one it was created with.
    if (auto font = version >= 7 ? UIFontF2Theme::F2avenirMedium(10) : UIFontF2Theme::F2helveticaNeueBold(10)) {
        textLabel_->setFont(*font);
    }
    textLabel_->setTextColor(UIColorF2Theme::F2white());
    iconBackgroundColor_ = isPad() ? UIColorF2Theme::F2gray4() : generalBackground();
    // Text and fill are chosen as a pair for the highlighted state: phones from version 7 put
    // background-coloured text on blue, while the rest fill with the general background and take
    // their text colour from the theme.
    if (!isPad() && version >= 7) {
        textLabel_->setHighlightedTextColor(generalBackground());
        highlightedBackgroundColor_ = UIColorF2Theme::colorWithHex(kHighlightBlue);
    } else {
        textLabel_->setHighlightedTextColor(UIColorF2Theme::F2textColorForLaunchViewIconHighlighted());
        highlightedBackgroundColor_ = generalBackground();
    }
    addSubview(textLabel_);
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

std::string F2LaunchIconBadgeView::text() const { return textLabel_->text(); }

void F2LaunchIconBadgeView::setText(const std::optional<std::string>& text) {
    textLabel_->setText(text.value_or(std::string{}));
    // No text and empty text both hide the badge, so the result for a count of zero can be passed
    // in directly.
    setHidden(!text || text->empty());
    setNeedsLayout();
}

void F2LaunchIconBadgeView::sizeToFitText() {
    auto frame = this->frame();
    // The height is always kMinSide and the width never goes below it, so a short text gives a
    // square frame and a longer one widens it.
    frame.size.width = std::max(kMinSide, UILabelF2Utils::widthThatFits(*textLabel_) + kTextPadding);
    frame.size.height = kMinSide;
    setFrame(frame);
}

void F2LaunchIconBadgeView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    // The label switches its own text colour; the pill's colours follow from the stored flag at
    // the next draw.
    textLabel_->setHighlighted(highlighted);
    setNeedsDisplay();
}

void F2LaunchIconBadgeView::setIconBackgroundColor(Color color) {
    iconBackgroundColor_ = color;
    setNeedsDisplay();
}

void F2LaunchIconBadgeView::layoutSubviews() {
    View::layoutSubviews();
    const double scale = platform::ui::Screen::main().scale();
    auto frame = textLabel_->frame();
    frame.size.height = UILabelF2Utils::heightThatFits(*textLabel_);
    // Rounding in device pixels keeps the text on the pixel grid: 5 points of spare height give
    // 2.5, which stays 2.5 at scale 2 but becomes 3 at scale 1.
    frame.origin.y = std::round((bounds().height() - frame.height()) * 0.5 * scale) / scale;
    // The inset is taken from both sides, so a badge 30 points wide leaves the label 22, starting
    // at 4.
    frame.size.width = bounds().width() - 2 * kLabelInset;
    frame.origin.x = kLabelInset;
    textLabel_->setFrame(frame);
    // The pill follows the bounds.
    setNeedsDisplay();
}

void F2LaunchIconBadgeView::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    // A stroke reaches half its width to either side of the path, so the inset keeps the outline
    // inside the rectangle.
    const auto pill = rect.insetBy(kOutlineWidth, kOutlineWidth);
    const auto path = platform::ui::Path::roundedRect(pill, rect.height() * 0.5);
    context.setLineWidth(kOutlineWidth);
    Color fill = UIColorF2Theme::F2red();
    Color stroke = iconBackgroundColor_;
    if (highlighted_) {
        fill = highlightedBackgroundColor_;
        // On phones from version 7 this outline matches the blue fill; on a pad it rings the
        // general background. Phones below 6 keep the icon background as outline.
        if (isPad() || F2DeviceSystemMajorVersion() >= 6) {
            stroke = UIColorF2Theme::colorWithHex(kHighlightBlue);
        }
    }
    context.setFillColor(fill);
    context.beginPath();
    context.addPath(path);
    context.fillPath();
    // The outline comes after the fill so that it covers the fill's edge.
    context.setStrokeColor(stroke);
    context.beginPath();
    context.addPath(path);
    context.strokePath();
}
