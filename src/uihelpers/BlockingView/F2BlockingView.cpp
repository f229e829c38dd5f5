/*
 * Loads the overlay from its layout, wires the touch area to the dismiss block and switches
 * between loading and showing a message. The spinner itself holds the state: setLoading starts or
 * stops it, and touched asks whether it is turning before running the block.
 */
#include "src/uihelpers/BlockingView/F2BlockingView.h"

#include <stdexcept>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"

std::shared_ptr<F2BlockingView> F2BlockingView::blockingViewWithDismissBlock(DismissBlock block) {
    // A function-local static runs its initialiser once, so the class is registered a single time,
    // and before the first load that needs it by name.
    static const bool registered = [] {
        platform::ui::LayoutFile::registerViewClass("F2BlockingView", [](const platform::ui::Rect& frame) {
            return std::make_shared<F2BlockingView>(frame);
        });
        return true;
    }();
    (void)registered;
    auto layout = platform::ui::LayoutFile::load("F2BlockingView");
    auto view = std::dynamic_pointer_cast<F2BlockingView>(layout.rootView());
    auto spinner = std::dynamic_pointer_cast<platform::ui::ActivityIndicatorView>(layout.outlet("spinner"));
    auto label = std::dynamic_pointer_cast<platform::ui::Label>(layout.outlet("label"));
    auto touch = std::dynamic_pointer_cast<platform::ui::Button>(layout.outlet("touchArea"));
    // A layout missing one of these views, or holding one of another type, fails here rather than
    // at a later touch.
    if (!view || !spinner || !label || !touch) throw std::logic_error("F2BlockingView: the layout lacks its views");
    view->spinner_ = spinner;
    view->label_ = label;
    view->dismissBlock_ = std::move(block);
    // The message's look is fixed: the alert screens' message font and colour.
    label->setFont(F2GlobalUIFont::ah12().value_or(platform::ui::Font::systemFont(12)));
    label->setTextColor(F2GlobalUIColor::white());
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->setNumberOfLines(0);
    // The button's action holds the view weakly; a strong capture would let the button keep its
    // own overlay alive.
    std::weak_ptr<F2BlockingView> weak = view;
    touch->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->touched();
    });
    return view;
}

void F2BlockingView::setLoading(bool loading, const std::string& text) {
    const auto spin = spinner();
    // The outlets are weak references, so a view built without the factory has neither label nor
    // spinner, and both are checked.
    if (const auto message = label()) {
        message->setText(text);
        message->setHidden(text.empty());
    }
    if (loading) {
        setAlpha(1.0);
        if (spin) spin->startAnimating();
    } else if (spin) {
        spin->stopAnimating();
    }
}

void F2BlockingView::touched() {
    const auto spin = spinner();
    // Touches during loading are swallowed, so the overlay cannot be dismissed early.
    if (spin && spin->isAnimating()) return;
    if (dismissBlock_) dismissBlock_();
}
