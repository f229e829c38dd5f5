/*
 * Resolves the look shared by bars from two sets of optionals, one written by the setters and one
 * by applyBarAppearance(). The effective getters read the first, then the second, then a default,
 * so a later registry pass can't override a value set on the bar.
 */
#include "platform/ui/BarView.h"

#include "platform/ui/Appearance.h"

namespace platform::ui {

BarView::BarView(const Rect& frame) : View(frame) { setOpaque(false); }

void BarView::setBarStyle(BarStyle style) {
    barStyle_ = style;
    setNeedsDisplay();
    barStyleChanged();
}

void BarView::setTranslucent(bool translucent) {
    translucent_ = translucent;
    setNeedsDisplay();
}

void BarView::setBarTintColor(std::optional<Color> color) {
    barTintColor_ = color;
    setNeedsDisplay();
}

BarStyle BarView::effectiveBarStyle() const {
    if (barStyle_) return *barStyle_;
    return appearanceBarStyle_.value_or(BarStyle::Default);
}

bool BarView::effectiveTranslucent() const {
    // Tests whether a value is present, not what it is: an explicit false wins over a registry
    // true.
    if (translucent_) return *translucent_;
    return appearanceTranslucent_.value_or(true);
}

std::optional<Color> BarView::effectiveBarTintColor() const {
    if (barTintColor_) return barTintColor_;
    return appearanceBarTintColor_;
}

void BarView::applyBarAppearance(const View* container) {
    // Cleared first because the assignment below runs only when the registry answers; an old style
    // would otherwise linger.
    appearanceBarStyle_.reset();
    if (auto style = Appearance::resolveInteger(*this, container, Appearance::kBarStyle)) {
        appearanceBarStyle_ = static_cast<BarStyle>(*style);
    }
    appearanceTranslucent_ = Appearance::resolveBool(*this, container, Appearance::kTranslucent);
    appearanceBarTintColor_ = Appearance::resolveColor(*this, container, Appearance::kBarTintColor);
    // A tint the bar was given by hand stays; one the registry gave it follows the registry.
    if (!hasOwnTintColor() || tintFromAppearance_) {
        auto tint = Appearance::resolveColor(*this, container, Appearance::kTintColor);
        // When the registry has no tint, this passes nullopt and the flag below becomes false.
        setTintColor(tint);
        tintFromAppearance_ = tint.has_value();
    }
}

Color BarView::plainFillColor() const {
    // A bar tint beats the style, even on a Black bar.
    return effectiveBarTintColor().value_or(effectiveBarStyle() == BarStyle::Black ? Color::white(0.1)
                                                                                  : Color::white(0.97));
}

}  // namespace platform::ui
