#pragma once

#include <optional>

#include "platform/ui/BarTypes.h"
#include "platform/ui/View.h"

namespace platform::ui {

// The look the bars (navigation bar, toolbar) share: bar style, translucency and bar tint, each as
// set on the bar, else as the appearance registry gave it when the bar last moved into a window,
// else the default; and a tint that follows the registry unless the bar was given one by hand.
// Main thread only.
class BarView : public View {
public:
    // As set on this bar (nullopt: not set).
    std::optional<BarStyle> barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);
    std::optional<bool> isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    std::optional<Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);

    // In effect: this bar's, else the registry's, else the default (Default style, translucent,
    // no bar tint).
    BarStyle effectiveBarStyle() const;
    bool effectiveTranslucent() const;
    std::optional<Color> effectiveBarTintColor() const;

protected:
    explicit BarView(const Rect& frame);
    // Reads the shared look from the registry for this bar inside `container`, and follows the
    // registry's tint (a tint given by hand stays).
    void applyBarAppearance(const View* container);
    // The fill of a bar without a background image: the bar tint, else by style.
    Color plainFillColor() const;
    // After a change of the bar style (the bar is redrawn first).
    virtual void barStyleChanged() {}

private:
    std::optional<BarStyle> barStyle_;
    std::optional<bool> translucent_;
    std::optional<Color> barTintColor_;
    std::optional<BarStyle> appearanceBarStyle_;
    std::optional<bool> appearanceTranslucent_;
    std::optional<Color> appearanceBarTintColor_;
    bool tintFromAppearance_ = false;
};

}  // namespace platform::ui
