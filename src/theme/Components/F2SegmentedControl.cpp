/*
 * Draws a row of segments from theme images and titles, and tells a callback which segment a touch
 * chose. A style picks a set of six images (left, middle and right, each normal and pressed), and
 * some styles also set the font or title colour. At each pass, draw takes the segment widths,
 * paints a background for each segment by its position and selection, then puts the title or image
 * on top. Items, selection and touch tracking live in the base class, which calls back here at
 * touch-down.
 */
#include "src/theme/Components/F2SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/Components/F2SegmentedControlImage.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Image;

namespace {
std::shared_ptr<Image> segmentImage(const char* name, double leftCap) {
    // A top cap of 0 goes with every image, so only the left cap varies between the sets.
    return UIImageF2Utils::stretchableImage(Image::named(name), leftCap, 0);
}
}  // namespace

std::shared_ptr<F2SegmentedControl> F2SegmentedControl::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2SegmentedControl>(frame);
}

// The gray images are loaded directly, because setStyle(0) would return at once: m_style is
// already 0.
F2SegmentedControl::F2SegmentedControl(const platform::ui::Rect& frame) : KXSegmentedControl(frame) {
    m_font = UIFontF2Theme::F2avenirBlack(11);
    m_style = 0;
    m_defaultTitleColor = UIColorF2Theme::F2gray2();
    applyGrayImages();
}

void F2SegmentedControl::setStyle(std::uint32_t style) {
    // Returning early avoids loading the images again. It also means that an image replaced
    // through a setter stays when the current style is set once more.
    if (style == m_style) return;
    m_style = style;
    switch (style) {
        case 1:
            applyBlueImages();
            break;
        case 2:
            applyHighContrastBlue();
            break;
        case 3:
            // Style 3 changes the font alone, so the images and title colour already in place stay
            // as they are.
            m_font = UIFontF2Theme::F2avenirHeavy(14);
            break;
        case 4:
            applyBlueImages();
            m_font = UIFontF2Theme::F2avenirHeavy(14);
            break;
        default:
            applyGrayImages();
            break;
    }
    // The apply methods only replace images, font and colour; this one call asks for the redraw
    // after whichever case ran.
    setNeedsDisplay();
}

void F2SegmentedControl::applyGrayImages() {
    // Counts whole sets, not single images: one step here stands for six lookups.
    ++m_imageLoads;
    m_normalLeft = segmentImage("seg_left_normal.png", 6);
    m_pressedLeft = segmentImage("seg_left_pressed.png", 6);
    m_normalMid = segmentImage("seg_mid_normal.png", 6);
    m_pressedMid = segmentImage("seg_mid_pressed.png", 6);
    m_normalRight = segmentImage("seg_right_normal.png", 6);
    m_pressedRight = segmentImage("seg_right_pressed.png", 6);
}

void F2SegmentedControl::applyBlueImages() {
    ++m_imageLoads;
    m_normalLeft = segmentImage("global_view_switcher_normal.png", 0);
    m_pressedLeft = segmentImage("global_view_switcher_pressed.png", 0);
    // Middle and right segments share one image, which includes a divider and gets a left cap of
    // 1. The left segment has its own image without one.
    m_normalMid = m_normalRight = segmentImage("global_view_switcher_normal_with_divider.png", 1);
    m_pressedMid = m_pressedRight = segmentImage("global_view_switcher_pressed_with_divider.png", 1);
}

void F2SegmentedControl::applyHighContrastBlue() {
    // The gray set comes first because only the left and right images are replaced below. The
    // middle pair stays gray, and draw takes the height of all segments from the normal middle
    // image. The style therefore counts as one image load.
    applyGrayImages();
    // Cuts a piece out of a larger image and makes it stretchable. The result is null when the cut
    // yields nothing, and draw then leaves out that background.
    auto part = [](const char* name, platform::ui::Rect rect, platform::ui::EdgeInsets insets) -> std::shared_ptr<Image> {
        auto image = UIImageF2Utils::imageFromRect(Image::named(name), rect);
        return image ? image->stretchable(insets) : nullptr;
    };
    // Each button image is cut into two pieces 4 points wide, the left end from x 0 and the right
    // end from x 4. The inset of 3 protects the outer side, which leaves 1 point next to the
    // neighbouring segment to stretch.
    m_normalLeft = part("switcher_btn_normal.png", {0, 0, 4, 32}, {0, 3, 0, 0});
    m_pressedLeft = part("switcher_btn_pressed.png", {0, 0, 4, 32}, {0, 3, 0, 0});
    m_normalRight = part("switcher_btn_normal.png", {4, 0, 4, 32}, {0, 0, 0, 3});
    m_pressedRight = part("switcher_btn_pressed.png", {4, 0, 4, 32}, {0, 0, 0, 3});
    m_font = UIFontF2Theme::F2avenirHeavy(14);
    m_defaultTitleColor = UIColorF2Theme::F2white();
}

void F2SegmentedControl::setDefaultTitleColor(platform::ui::Color color) {
    m_defaultTitleColor = std::move(color);
    setNeedsDisplay();
}

// Whole widths keep the edges between segments on whole points. A width of 320 with 3 items gives
// a base of 106 and a remainder of 2, so 106, 108, 106. A fraction of a point in the bounds is
// dropped, and no items give an empty list.
std::vector<double> F2SegmentedControl::segmentWidths() const {
    std::size_t n = items().size();
    if (n == 0) return {};
    auto whole = static_cast<long>(std::floor(bounds().width()));
    long base = static_cast<long>(std::floor(bounds().width() / static_cast<double>(n)));
    long remainder = whole % static_cast<long>(n);
    std::vector<double> widths(n, static_cast<double>(base));
    if (n % 2 == 1) {
        widths[n / 2] += static_cast<double>(remainder);
    } else {
        std::size_t m = n / 2;
        // With an even count the two middle segments share the remainder, and the left one takes
        // the odd point. A width of 323 with 4 items has base 80 and remainder 3, so 80, 82, 81,
        // 80.
        widths[m - 1] += static_cast<double>(remainder / 2 + remainder % 2);
        widths[m] += static_cast<double>(remainder / 2);
    }
    return widths;
}

F2SegmentedControl::TitleFit F2SegmentedControl::fitTitle(const std::string& title, const platform::ui::Rect& segment) const {
    platform::ui::Font font = m_font.value_or(platform::ui::Font::boldSystemFont(11));
    // The label's own one-line fitting: the whole text scaled down to the width at once, not
    // step by step, and no further than the smallest title size.
    auto fitter = platform::ui::Label::create(platform::ui::Rect{0, 0, std::max(0.0, segment.width() - 2), segment.height()});
    // The label is never shown; it is set up only to be asked for the font size it would use.
    fitter->setFont(font);
    fitter->setText(title);
    fitter->setNumberOfLines(1);
    fitter->setLineBreakMode(platform::ui::LineBreakMode::Clip);
    fitter->setAdjustsFontSizeToFitWidth(true);
    // The scale is relative to the starting font: 14 may shrink to 10/14, about 0.71, and 11 to
    // 10/11, about 0.91. A font already at or below the minimum gets 1.0 and is not shrunk.
    fitter->setMinimumScaleFactor(font.size > kMinimumTitleFontSize ? kMinimumTitleFontSize / font.size : 1.0);
    TitleFit fit;
    fit.fontSize = fitter->actualFontSize();
    // Measured again at the fitted size, since the height of the text follows the font size. The
    // colour has no effect on the measurement.
    platform::ui::TextLayout layout(title, font.withSize(fit.fontSize), platform::ui::Color::black());
    layout.setMaxLines(1);
    double inset = (segment.height() - layout.size().height) / 2;
    // Rounding the top down and the bottom up keeps the clip in draw from cutting the glyphs. In a
    // segment 32 high at y 0, text 17 high has an inset of 7.5, so the top is 7, the bottom 25 and
    // the height 18.
    double top = std::floor(segment.y() + inset);
    double bottom = std::ceil(segment.maxY() - inset);
    fit.textRect = platform::ui::Rect{segment.x(), top, segment.width(), bottom - top};
    return fit;
}

void F2SegmentedControl::didSelectAtTouchDown() {
    // Runs after the base class has stored the new selection, and before any value-changed event.
    // It also runs when the touch hits the segment that was already selected.
    if (m_didSelectSegment) m_didSelectSegment(*this, selectedSegment());
}

void F2SegmentedControl::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect&) {
    std::size_t n = items().size();
    if (n == 0) return;
    std::vector<double> widths = segmentWidths();
    // One height serves all segments. Without a normal middle image it is 0, even if the other
    // images are set.
    double height = m_normalMid ? m_normalMid->size().height : 0;
    double scale = platform::ui::Screen::main().scale();
    double x = 0;
    for (std::size_t j = 0; j < n; ++j) {
        platform::ui::Rect segment{x, 0, widths[j], height};
        x += widths[j];
        bool selected = j == selectedSegment();
        std::shared_ptr<Image> background;
        // The first segment is tested before the last, so a single segment uses the left images.
        // With two segments the middle images are not drawn.
        if (j == 0) {
            background = selected ? m_pressedLeft : m_normalLeft;
        } else if (j == n - 1) {
            background = selected ? m_pressedRight : m_normalRight;
        } else {
            background = selected ? m_pressedMid : m_normalMid;
        }
        if (background) context.drawImage(*background, segment);
        const auto& item = items()[j];
        if (const auto* title = std::get_if<std::string>(&item)) {
            platform::ui::Font font = m_font.value_or(platform::ui::Font::boldSystemFont(11));
            platform::ui::Color colour = selected ? platform::ui::Color::black() : m_defaultTitleColor;
            TitleFit fit = fitTitle(*title, segment);
            platform::ui::TextLayout layout(*title, font.withSize(fit.fontSize), colour);
            layout.setAlignment(platform::ui::TextAlignment::Center);
            layout.setLineBreakMode(platform::ui::LineBreakMode::Clip);
            layout.setMaxLines(1);
            layout.setMaxWidth(fit.textRect.width());
            // Save and restore confine the clip to this title; otherwise it would also cut the
            // segments drawn after it.
            context.save();
            context.clipToRect(fit.textRect);
            layout.draw(context, fit.textRect.origin);
            context.restore();
            continue;
        }
        std::shared_ptr<Image> image;
        if (const auto* plain = std::get_if<std::shared_ptr<Image>>(&item)) image = *plain;
        if (const auto* pair = std::get_if<std::shared_ptr<F2SegmentedControlImage>>(&item); pair && *pair) {
            // A selected segment without a highlighted image falls back to its normal one.
            image = selected && (*pair)->highlightedImage() ? (*pair)->highlightedImage() : (*pair)->image();
        }
        // An item holding a null image shows its background alone.
        if (!image) continue;
        platform::ui::Size size = image->size();
        platform::ui::Point origin{segment.x() + segment.width() / 2 - size.width / 2, segment.y() + segment.height() / 2 - size.height / 2};
        // Snaps the centred image to whole device pixels so that it is not blurred. At scale 2, an
        // x of 10.3 becomes 20.6, rounds to 21 and gives 10.5.
        origin = {std::round(origin.x * scale) / scale, std::round(origin.y * scale) / scale};
        context.drawImage(*image, platform::ui::Rect{origin, size});
    }
}

// A null image removes that background from the drawing. A replacement lasts until a style that
// loads images is applied.
void F2SegmentedControl::setNormalLeft(std::shared_ptr<platform::ui::Image> image) { m_normalLeft = std::move(image); setNeedsDisplay(); }
void F2SegmentedControl::setPressedLeft(std::shared_ptr<platform::ui::Image> image) { m_pressedLeft = std::move(image); setNeedsDisplay(); }
void F2SegmentedControl::setNormalMid(std::shared_ptr<platform::ui::Image> image) { m_normalMid = std::move(image); setNeedsDisplay(); }
void F2SegmentedControl::setPressedMid(std::shared_ptr<platform::ui::Image> image) { m_pressedMid = std::move(image); setNeedsDisplay(); }
void F2SegmentedControl::setNormalRight(std::shared_ptr<platform::ui::Image> image) { m_normalRight = std::move(image); setNeedsDisplay(); }
void F2SegmentedControl::setPressedRight(std::shared_ptr<platform::ui::Image> image) { m_pressedRight = std::move(image); setNeedsDisplay(); }
