#include "src/uihelpers/kxuilib/KXSectionHeading.h"

#include <cmath>
#include <numbers>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/uihelpers/kxuilib/KXSectionHeadingDelegate.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

using namespace platform::ui;

std::shared_ptr<KXSectionHeading> KXSectionHeading::create(const Rect& frame) {
    auto heading = std::make_shared<KXSectionHeading>(frame);
    heading->setUp();
    return heading;
}

KXSectionHeading::KXSectionHeading(const Rect& frame) : Control(frame) {
    m_textLabel = Label::create();
    m_textLabel->setTextColor(UIColorKestrolan::kxAmberColor());
    m_textLabel->setFont(Font::boldSystemFont(16));
    m_textLabel->setShadowColor(Color::black());
    m_textLabel->setShadowOffset(Size{1, 1});
    m_textLabel->setBackgroundColor(Color::clear());
    m_rightLabel = Label::create();
    m_rightLabel->setTextColor(Color::whiteColor());
    m_rightLabel->setFont(Font::systemFont(13));
    m_rightLabel->setTextAlignment(TextAlignment::Right);
    m_rightLabel->setShadowColor(Color::black());
    m_rightLabel->setShadowOffset(Size{1, 1});
    m_rightLabel->setBackgroundColor(Color::clear());
    setBackgroundColor(Color::patternWithImage(Image::named("section-background.png")));
    setAlpha(0.9);
}

void KXSectionHeading::setUp() {
    addSubview(m_textLabel);
    addSubview(m_rightLabel);
    std::weak_ptr<KXSectionHeading> weakSelf = sharedAs<KXSectionHeading>();
    addAction(ControlEvents::TouchUpInside, [weakSelf](Control&, const Event*) {
        if (auto self = weakSelf.lock()) self->tapped();
    });
    setFrame(frame());
}

void KXSectionHeading::setText(std::optional<std::string> text) {
    m_text = std::move(text);
    m_textLabel->setText(std::string(static_cast<std::size_t>(std::max(m_leftGap, 0)), ' ') + m_text.value_or(""));
}

void KXSectionHeading::setRightText(std::optional<std::string> text) {
    m_rightText = std::move(text);
    m_rightLabel->setText(m_rightText.value_or("") + std::string(static_cast<std::size_t>(std::max(m_rightGap, 0)), ' '));
    // The labels' widths depend on the right text; a text given after the frame would otherwise
    // keep a right label of no width.
    setFrame(frame());
}

void KXSectionHeading::setLeftGap(int gap) {
    m_leftGap = gap;
    if (m_text) setText(m_text);
}

void KXSectionHeading::setRightGap(int gap) {
    m_rightGap = gap;
    if (m_rightText) setRightText(m_rightText);
}

void KXSectionHeading::setShowCollapseArrow(bool show) {
    m_showCollapseArrow = show;
    if (show && !m_arrowImage) {
        m_arrowImage = ImageView::create(Image::named("section-arrow.png"));
        m_arrowImageShadow = ImageView::create(Image::named("section-arrow-black.png"));
        const auto expanded = AffineTransform::rotation(std::numbers::pi / 2);
        m_arrowImage->setTransform(expanded);
        m_arrowImageShadow->setTransform(expanded);
        addSubview(m_arrowImageShadow);
        addSubview(m_arrowImage);
    }
    // Laid out at once, so that an arrow turned off is hidden now rather than at some later frame.
    setFrame(frame());
}

void KXSectionHeading::setFrame(const Rect& rect) {
    Control::setFrame(rect);
    if (!m_textLabel) return;
    const double W = rect.size.width, H = rect.size.height;
    double x = 0, width = W;
    if (m_showCollapseArrow && m_arrowImage) {
        m_arrowImage->setHidden(false);
        m_arrowImageShadow->setHidden(false);
        const Size arrow = m_arrowImage->image() ? m_arrowImage->image()->size() : Size{};
        const Rect arrowFrame(6, std::round((H - arrow.height) / 2) + 1, arrow.width, arrow.height);
        m_arrowImage->setBounds(Rect(0, 0, arrow.width, arrow.height));
        m_arrowImage->setCenter(Point{arrowFrame.origin.x + arrow.width / 2, arrowFrame.origin.y + arrow.height / 2});
        const Size offset = m_textLabel->shadowOffset();
        m_arrowImageShadow->setBounds(Rect(0, 0, arrow.width, arrow.height));
        m_arrowImageShadow->setCenter(
            Point{arrowFrame.origin.x + offset.width + arrow.width / 2, arrowFrame.origin.y + offset.height + arrow.height / 2});
        x = arrow.width + 12;
        width = W - x;
    } else if (m_arrowImage) {
        m_arrowImage->setHidden(true);
        m_arrowImageShadow->setHidden(true);
    }
    double right = 0;
    if (m_rightText && !m_rightText->empty()) right = std::min(measureText(m_rightLabel->text(), m_rightLabel->font()).width, width);
    m_textLabel->setFrame(Rect(x, 0, width - right, H));
    m_rightLabel->setFrame(Rect(width + x - right, 0, right, H));
}

void KXSectionHeading::turnArrow() {
    if (!m_arrowImage) return;
    const auto transform = m_collapsed ? AffineTransform::identity() : AffineTransform::rotation(std::numbers::pi / 2);
    auto apply = [arrow = m_arrowImage, shadow = m_arrowImageShadow, transform] {
        arrow->setTransform(transform);
        shadow->setTransform(transform);
    };
    if (m_showCollapseArrow && m_animate) {
        View::animate(0.2, apply);
    } else {
        apply();
    }
}

void KXSectionHeading::setCollapsed(bool collapsed) {
    if (collapsed == m_collapsed) return;
    m_collapsed = collapsed;
    turnArrow();
}

void KXSectionHeading::tapped() {
    m_animate = true;
    setCollapsed(!m_collapsed);
    if (auto delegate = m_delegate.lock()) delegate->sectionTapped(*this);
}

void KXSectionHeading::setTextAlignment(platform::ui::TextAlignment alignment) { m_textLabel->setTextAlignment(alignment); }
void KXSectionHeading::setAutoWidth(bool autoWidth) { m_textLabel->setAdjustsFontSizeToFitWidth(autoWidth); }
void KXSectionHeading::setTextColor(platform::ui::Color color) { m_textLabel->setTextColor(color); }
void KXSectionHeading::setFont(platform::ui::Font font) { m_textLabel->setFont(std::move(font)); }
void KXSectionHeading::setRightAutoWidth(bool autoWidth) { m_rightLabel->setAdjustsFontSizeToFitWidth(autoWidth); }
void KXSectionHeading::setRightColor(platform::ui::Color color) { m_rightLabel->setTextColor(color); }
void KXSectionHeading::setRightFont(platform::ui::Font font) { m_rightLabel->setFont(std::move(font)); }

void KXSectionHeading::setShadowColor(std::optional<platform::ui::Color> color) {
    m_textLabel->setShadowColor(color);
    m_rightLabel->setShadowColor(color);
}

void KXSectionHeading::setShadowOffset(platform::ui::Size offset) {
    m_textLabel->setShadowOffset(offset);
    m_rightLabel->setShadowOffset(offset);
}
