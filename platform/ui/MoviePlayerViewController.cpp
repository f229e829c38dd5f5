/*
 * Builds the player's view in code: a black root, the stream address as text and a button that
 * dismisses the controller. The address is fixed at construction and read when loadView runs.
 */
#include "platform/ui/MoviePlayerViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform::ui {

std::shared_ptr<MoviePlayerViewController> MoviePlayerViewController::create(Url contentUrl) {
    return std::make_shared<MoviePlayerViewController>(std::move(contentUrl));
}

MoviePlayerViewController::MoviePlayerViewController(Url contentUrl) : contentUrl_(std::move(contentUrl)) {}

void MoviePlayerViewController::loadView() {
    auto root = View::create({0, 0, 320, 480});
    root->setBackgroundColor(Color::black());
    root->setAccessibilityIdentifier("kxat.screen.MoviePlayer");
    auto address = Label::create(Rect{10, 200, 300, 80});
    address->setText(contentUrl_.string());
    address->setTextColor(Color::whiteColor());
    address->setTextAlignment(TextAlignment::Center);
    address->setNumberOfLines(0);
    // The flexible margins share any change of height, so the text stays in the middle: at 480
    // points it has 200 above and 200 below.
    address->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin |
                                 AutoresizingMask::FlexibleBottomMargin);
    root->addSubview(address);
    auto done = Button::create("Done");
    done->setFrame({10, 24, 60, 30});
    // The controller owns the view and so the button; a strong capture in the button's action
    // would keep all three alive.
    std::weak_ptr<Object> weak = weak_from_this();
    done->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = std::static_pointer_cast<ViewController>(weak.lock())) self->dismissViewController(true);
    });
    root->addSubview(done);
    setView(root);
}

}  // namespace platform::ui
