#pragma once

#include <memory>

namespace platform::ui {
class Button;
class Image;
class View;
}  // namespace platform::ui

// Draws the large buttons of the add-widget popover: a text (with a check mark once done) above
// pictures of the result in portrait and landscape. Kinds: 0 the banner button, 1 the widgets
// button; any other kind has no text and no pictures.
class F2WidgetAddViewMaker {
public:
    static constexpr unsigned kBannerButton = 0;
    static constexpr unsigned kWidgetsButton = 1;
    static constexpr double kButtonWidth = 350;

    F2WidgetAddViewMaker() = delete;

    // A button of the enabled picture's size, the enabled picture as its normal background and the
    // done picture as its disabled background.
    static std::shared_ptr<platform::ui::Button> makeButton(unsigned kind);
    static std::shared_ptr<platform::ui::View> makeViewForButton(unsigned kind, bool enabled);
    static std::shared_ptr<platform::ui::View> labelViewForButton(unsigned kind, bool enabled);
    static std::shared_ptr<platform::ui::View> imagesContainerForButton(unsigned kind, bool enabled);
    static std::shared_ptr<platform::ui::Image> portraitImageForButton(unsigned kind, bool enabled);
    static std::shared_ptr<platform::ui::Image> landscapeImageForButton(unsigned kind, bool enabled);
    // The button's text ("" for an unknown kind).
    static const char* textForButton(unsigned kind, bool enabled);
};
