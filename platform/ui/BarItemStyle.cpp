/*
 * Settles how a bar button item's button looks and where its view sits on a bar. For each part of
 * the look, apply() asks the item first and the appearance registry second, then fits the button
 * and applies a width. place() works on the frame a view already has, so a button has to be sized
 * before it is placed.
 */
#include "platform/ui/BarItemStyle.h"

#include <algorithm>
#include <optional>

#include "platform/ui/ActionButtonView.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {

void BarItemStyle::apply(ActionButtonView& button, const BarButtonItem& item, const View& bar, BarItemState state,
                         BarMetrics metrics, bool backButton, double width) {
    const int stateKey = static_cast<int>(state);
    std::optional<TextAttributes> attributes = item.titleTextAttributes(state);
    // Attributes found on the item replace the registry's as a whole: if they hold only a font, no
    // colour is looked up.
    if (!attributes) {
        attributes = Appearance::resolveTextAttributes(item, &bar,
                                                       Appearance::key(Appearance::kTitleTextAttributes, {stateKey}));
    }
    if (attributes && attributes->font) button.setFont(*attributes->font);
    const std::optional<Color> color = attributes ? attributes->color : std::nullopt;
    // A missing colour is passed on as nullopt, while a missing font leaves the button's font
    // alone.
    if (state == BarItemState::Disabled) {
        button.setDisabledTitleColor(color);
    } else {
        button.setTitleColor(color);
    }
    std::optional<Color> tint = item.tintColor();
    if (!tint) tint = Appearance::resolveColor(item, &bar, Appearance::kTintColor);
    button.setTintColor(tint);
    std::shared_ptr<Image> background =
        backButton ? item.backButtonBackgroundImage(state, metrics) : item.backgroundImage(state, metrics);
    if (!background) {
        auto key = Appearance::key(backButton ? Appearance::kBackButtonBackgroundImage : Appearance::kBackgroundImage,
                                   {stateKey, static_cast<int>(metrics)});
        if (auto image = Appearance::resolveImage(item, &bar, key)) background = *image;
    }
    button.setBackgroundImage(background);
    button.sizeToFit();
    // A fixed width sizes an item; a title wider than it still shows whole, as the bar has room
    // for it (the navigation bar shortens only a back title, and only when it must).
    if (width > 0) {
        Rect frame = button.frame();
        // With width 80, a titled button fitted at 100 stays 100 and one fitted at 60 becomes 80;
        // without a title it is exactly 80.
        frame.size.width = button.title().empty() ? width : std::max(width, frame.size.width);
        button.setFrame(frame);
    }
}

void BarItemStyle::place(View& view, double x, double top, double height) {
    const Rect frame = view.frame();
    // In a band of 44 from top 20, a height of 30 lands at y 27, and a height of 60 is cut to 44.
    const double own = std::min(frame.height() > 0 ? frame.height() : height, height);
    view.setFrame(Rect(x, top + (height - own) / 2, frame.width(), own));
}

}  // namespace platform::ui
