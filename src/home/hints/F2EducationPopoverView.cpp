/*
 * Draws one hint: a rounded box with text, an arrow for the hotspot and, on request, a line and a
 * button for turning hints off. show measures the text, lays out the box, places the view by the
 * hotspot, picks the arrow image and plays a two-step animation. A repeating timer compares the
 * hotspot's frame with m_lastFrame and calls show again after a move, so the hint follows its
 * target. Positions are in the superview's coordinates, so the view needs a parent before show can
 * place it.
 */
#include "src/home/hints/F2EducationPopoverView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverActionDelegate.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

constexpr std::uint32_t kBoxColour = 0xD8D8D8;
constexpr std::uint32_t kTextColour = 0x1F1F1F;
// What the button adds below the text: gap, dismiss line, gap, button (the bottom margin is
// already counted with the text's).
constexpr double kButtonBlock = 15 + 16 + 15 + 37;

platform::ui::Font hintFont() {
    return UIFontF2Theme::F2avenirHeavy(13).value_or(platform::ui::Font::boldSystemFont(13));
}

// Gives null without a theme bundle; the dismiss button then keeps its clear background.
std::shared_ptr<platform::ui::Image> frameworkImage(const char* name) {
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

}  // namespace

std::shared_ptr<F2EducationPopoverView> F2EducationPopoverView::create(
    const std::shared_ptr<F2EducationPopover>& popover, const std::shared_ptr<platform::ui::View>& hotspot,
    const std::weak_ptr<F2EducationPopoverActionDelegate>& actionDelegate, bool withDismissAllButton) {
    std::shared_ptr<F2EducationPopoverView> view(new F2EducationPopoverView());
    view->m_popover = popover;
    view->m_viewHotspot = hotspot;
    view->m_actionDelegate = actionDelegate;
    view->setAccessibilityIdentifier("F2EducationPopoverView");
    // build uses shared_from_this, which works only once a shared_ptr owns the view, so it cannot
    // run in the constructor.
    view->build(withDismissAllButton);
    return view;
}

F2EducationPopoverView::~F2EducationPopoverView() {
    // The run loop holds the timer too, so letting go of m_timer would not stop it.
    if (m_timer) m_timer->invalidate();
}

void F2EducationPopoverView::build(bool withDismissAllButton) {
    // Added first, so it lies behind the box, where show parks it before it slides out. It stays
    // transparent until updateHotspot has placed it.
    m_viewAnchor = platform::ui::ImageView::create(Rect{0, 0, kArrowSize, kArrowSize});
    m_viewAnchor->setAlpha(0);
    addSubview(m_viewAnchor);

    m_viewBackground = platform::ui::ImageView::create(Rect{});
    m_viewBackground->setBackgroundColor(UIColorF2Theme::colorWithHex(kBoxColour));
    m_viewBackground->layer()->setCornerRadius(8);
    addSubview(m_viewBackground);

    m_viewText = platform::ui::Label::create();
    m_viewText->setText(m_popover ? m_popover->displayText() : std::string());
    m_viewText->setFont(hintFont());
    m_viewText->setTextColor(UIColorF2Theme::colorWithHex(kTextColour));
    m_viewText->setNumberOfLines(0);
    m_viewText->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    m_viewText->setAdjustsFontSizeToFitWidth(false);
    m_viewText->setAdjustsLetterSpacingToFitWidth(false);
    m_viewText->setBackgroundColor(platform::ui::Color::clear());
    addSubview(m_viewText);

    // The line and the button are made together or not at all; calcIdealSize and
    // layoutSubviewsForSize test m_buttonDismiss alone and rely on that.
    if (withDismissAllButton) {
        m_viewDismiss = platform::ui::Label::create();
        m_viewDismiss->setText(kDismissLineText);
        m_viewDismiss->setFont(hintFont());
        m_viewDismiss->setTextColor(UIColorF2Theme::colorWithHex(kTextColour, 0.75));
        m_viewDismiss->setNumberOfLines(1);
        m_viewDismiss->setAdjustsFontSizeToFitWidth(false);
        m_viewDismiss->setAdjustsLetterSpacingToFitWidth(false);
        m_viewDismiss->setBackgroundColor(platform::ui::Color::clear());
        addSubview(m_viewDismiss);

        m_buttonDismiss = platform::ui::Button::create(platform::ui::ButtonType::Custom);
        m_buttonDismiss->setTitle(std::string(kDismissAllTitle));
        m_buttonDismiss->titleLabel()->setFont(hintFont());
        const auto white = UIColorF2Theme::colorWithHex(0xFFFFFF);
        const auto normal = frameworkImage("eduPopoverButtonBkgndNormal");
        const auto selected = frameworkImage("eduPopoverButtonBkgndSelected");
        const platform::ui::EdgeInsets caps{2, 2, 2, 2};
        for (auto state : {platform::ui::ControlState::Normal, platform::ui::ControlState::Highlighted,
                           platform::ui::ControlState::Selected}) {
            m_buttonDismiss->setTitleColor(white, state);
            const auto& image = state == platform::ui::ControlState::Normal ? normal : selected;
            if (image) m_buttonDismiss->setBackgroundImage(image->stretchable(caps), state);
        }
        m_buttonDismiss->setBackgroundColor(platform::ui::Color::clear());
        // The button belongs to this view and stores the action, so a strong pointer would make a
        // cycle that keeps both alive.
        std::weak_ptr<F2EducationPopoverView> weakSelf =
            std::static_pointer_cast<F2EducationPopoverView>(shared_from_this());
        m_buttonDismiss->addAction(platform::ui::ControlEvents::TouchUpInside,
                                   [weakSelf](platform::ui::Control&, const platform::ui::Event*) {
                                       if (auto self = weakSelf.lock()) self->onCloseAll();
                                   });
        addSubview(m_buttonDismiss);
    }

    // An empty frame differs from that of a hotspot with a size, so the first tick after the view
    // gets a superview calls show if nothing else has.
    m_lastFrame = Rect{};
    std::weak_ptr<F2EducationPopoverView> weakSelf = std::static_pointer_cast<F2EducationPopoverView>(shared_from_this());
    m_timer = platform::Timer::create(kMovementInterval, true, [weakSelf](platform::Timer&) {
        if (auto self = weakSelf.lock()) self->checkForMovement();
    });
    platform::RunLoop::main().add(m_timer);
}

// Goes from width to height: the width is raised to kMinWidth, the text is measured inside the
// margins, and the box is built around the result. show passes 0 x 0, so there the minimum width
// is the starting point.
Size F2EducationPopoverView::calcIdealSize(Size size) const {
    const double width = std::max(size.width, kMinWidth);
    Size text{0, 0};
    if (m_popover && !m_popover->displayText().empty()) {
        text = m_viewText->sizeThatFits({width - 2 * kMargin, kMaxTextHeight});
    }
    Size ideal{std::max(width, text.width + 2 * kMargin), text.height + 2 * kMargin};
    if (m_buttonDismiss) ideal.height += kButtonBlock;
    return ideal;
}

void F2EducationPopoverView::layoutSubviewsForSize(Size size) {
    const double w = std::ceil(size.width);
    const double h = std::ceil(size.height);
    m_viewBackground->setFrame({0, 0, w, h});
    if (m_buttonDismiss) {
        m_viewText->setFrame({kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin - kButtonBlock});
        // Counted from the bottom with the sizes summed in kButtonBlock, 15 + 16 + 15 + 37 = 83.
        // In a box 200 high the line starts at 117 and the button 16 + 15 lower, at 148; at 37
        // high it ends at 185, leaving 15 below.
        m_viewDismiss->setFrame({kMargin, h - 83, w - 2 * kMargin, kDismissLineHeight});
        m_buttonDismiss->setFrame({kMargin, h - 52, w - 2 * kMargin, kButtonHeight});
    } else {
        m_viewText->setFrame({kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin});
    }
    // The order counts: both steps read the box frame set above, and updateHotspot converts the
    // hotspot's point into the box, which is right only once the view has its final centre.
    updatePosition();
    updateHotspot();
}

Rect F2EducationPopoverView::hotspotFrameInSuperview() const {
    auto hotspot = m_viewHotspot.lock();
    auto parent = superview();
    if (!hotspot || !parent) return {};
    return hotspot->convertRect(hotspot->bounds(), parent.get());
}

// Picks the hotspot edge the hint attaches to, by where the hotspot's top lies in the parent. In a
// parent 800 high, a hotspot at x 20, y 100 sized 60 x 40 gives below and (50, 140); at y 500 it
// gives above and (50, 500).
Point F2EducationPopoverView::hotspotPoint(bool& below) const {
    const Rect frame = hotspotFrameInSuperview();
    auto parent = superview();
    const double half = parent ? parent->bounds().height() / 2 : 0;
    below = frame.y() <= half;
    const double x = frame.x() + frame.width() / 2;
    return below ? Point{x, frame.maxY()} : Point{x, frame.y()};
}

void F2EducationPopoverView::updatePosition() {
    auto parent = superview();
    if (!parent) return;
    bool below = false;
    const Point point = hotspotPoint(below);
    const Size size = m_viewBackground->bounds().size;
    // The least distance of the centre from either side. If it is 110 and the parent 320 wide, x
    // stays within 110 to 210: a hotspot at 300 gets the box at 210, and updateHotspot moves the
    // arrow off centre to make up for it.
    const double a = size.width / 2 + kEdgeGap;
    const double b = size.height / 2 + kHotspotGap;
    const double s = parent->bounds().width();
    const double y = below ? point.y + b : point.y - b;
    double x = point.x;
    if (x < a) {
        x = a;
    } else if (x > s - a) {
        x = s - a;
    }
    setCenter({std::round(x), std::round(y)});
}

void F2EducationPopoverView::updateHotspot() {
    auto parent = superview();
    if (!parent) return;
    bool below = false;
    const Point inParent = hotspotPoint(below);
    const Point point = m_viewBackground->convertPointFrom(inParent, parent.get());
    const Size box = m_viewBackground->bounds().size;
    const double y0 = below ? kHotspotGap : box.height - kHotspotGap;
    // A half turn from an earlier pass may still be set, and a frame is only meaningful under the
    // identity transform.
    m_viewAnchor->setTransform(platform::ui::AffineTransform::identity());
    const auto turned = platform::ui::AffineTransform::rotation(std::numbers::pi);
    const double edge = 2 * kArrowSize;
    // Near a side a half arrow is used and held inside the box. For an arrow size of 20 and a box
    // 200 wide, points beyond 160 come here: 170 puts the arrow's left edge at 150, and 210 is
    // held at 180.
    if (point.x > box.width - edge) {
        // The half turn applied at the end swaps left and right, so a box below its hotspot takes
        // the opposite image.
        arrowImageName_ = below ? "eduPopoverArrowLeftHalf" : "eduPopoverArrowRightHalf";
        m_viewAnchor->setFrame({std::min(point.x - kArrowSize, box.width - kArrowSize), y0 - kArrowSize / 2, kArrowSize,
                                kArrowSize});
    } else if (point.x >= edge) {
        arrowImageName_ = "eduPopoverArrow";
        m_viewAnchor->setFrame({point.x - kArrowSize / 2, y0 - kArrowSize / 2, kArrowSize, kArrowSize});
    } else {
        arrowImageName_ = below ? "eduPopoverArrowRightHalf" : "eduPopoverArrowLeftHalf";
        m_viewAnchor->setFrame({std::max(point.x, 0.0), y0 - kArrowSize / 2, kArrowSize, kArrowSize});
    }
    m_viewAnchor->setImage(frameworkImage(arrowImageName_.c_str()));
    if (below) m_viewAnchor->setTransform(turned);
    m_viewAnchor->setAlpha(1);
}

void F2EducationPopoverView::show() {
    const Size size = calcIdealSize({0, 0});
    const Rect frame = this->frame();
    setFrame({frame.x(), frame.y(), size.width, size.height});
    layoutSubviewsForSize(size);
    // Recorded so that the next timer tick sees no change and does not restart the animation.
    m_lastFrame = hotspotFrameInSuperview();

    // The layout has just put the arrow in its final place; that is saved, and the arrow waits at
    // half the box's height until the second step.
    const Point arrowCentre = m_viewAnchor->center();
    m_viewAnchor->setCenter({arrowCentre.x, m_viewBackground->frame().y() + m_viewBackground->frame().height() / 2});
    m_viewBackground->layer()->setAffineTransform(platform::ui::AffineTransform::scale(0, 0));
    auto fading = std::vector<std::shared_ptr<platform::ui::View>>{m_viewAnchor, m_viewText};
    if (m_viewDismiss) fading.push_back(m_viewDismiss);
    if (m_buttonDismiss) fading.push_back(m_buttonDismiss);
    setAlpha(0);
    // Has to follow the layout, because updateHotspot sets the arrow's alpha to 1.
    for (const auto& view : fading) view->setAlpha(0);

    std::weak_ptr<F2EducationPopoverView> weakSelf = std::static_pointer_cast<F2EducationPopoverView>(shared_from_this());
    // First step: the box grows from nothing while the view as a whole fades in, with arrow and
    // text still transparent.
    platform::ui::View::animate(
        kAnimationStep,
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->m_viewBackground->layer()->setAffineTransform(platform::ui::AffineTransform::identity());
                self->setAlpha(1);
            }
        },
        [weakSelf, arrowCentre, fading](bool) {
            // Second step, started whether or not the first ran to its end: the arrow slides to
            // its saved place and the contents fade in.
            platform::ui::View::animate(kAnimationStep, [weakSelf, arrowCentre, fading] {
                auto self = weakSelf.lock();
                if (!self) return;
                self->m_viewAnchor->setCenter(arrowCentre);
                for (const auto& view : fading) view->setAlpha(1);
            });
        });
}

void F2EducationPopoverView::checkForMovement() {
    if (!superview()) return;
    // Measured in the parent's coordinates, so a scrolled hotspot is noticed, while hotspot and
    // parent moving together is not.
    const Rect frame = hotspotFrameInSuperview();
    if (frame == m_lastFrame) return;
    m_lastFrame = frame;
    show();
}

void F2EducationPopoverView::willMoveToSuperview(platform::ui::View* newSuperview) {
    platform::ui::View::willMoveToSuperview(newSuperview);
    // A null parent means removal. Only build makes a timer, so a view added again would no longer
    // follow its hotspot.
    if (!newSuperview && m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
}

void F2EducationPopoverView::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event*) {
    // Not handed on to the overlay behind: one tap closes one hint.
    if (auto delegate = m_actionDelegate.lock()) delegate->popoverActionClose(m_popover);
}

void F2EducationPopoverView::onCloseAll() {
    // No hint is passed on: the queue's version turns hints off and empties itself without
    // counting this one.
    if (auto delegate = m_actionDelegate.lock()) delegate->popoverActionCloseForEver();
}
