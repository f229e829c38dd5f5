/*
 * Wraps a view, or a label made from a string, in a controller whose root view and preferred size
 * fit it with its margins. containerWithString measures the label, then leaves the placing to
 * containerWithView.
 */
#include "src/shell/popover/F2PopoverContainer.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2PopoverContainer> F2PopoverContainer::containerWithView(const std::shared_ptr<platform::ui::View>& view,
                                                                          const platform::ui::EdgeInsets& insets) {
    auto container = std::make_shared<F2PopoverContainer>();
    auto frame = view->frame();
    frame.origin = {insets.left, insets.top};
    view->setFrame(frame);
    // maxX and maxY already contain the left and top margins. A view of 80 by 30 with 10 points
    // left and right gives 100 by 30.
    const platform::ui::Size size{frame.maxX() + insets.right, frame.maxY() + insets.bottom};
    auto root = container->view();
    root->setFrame({root->frame().origin, size});
    root->addSubview(view);
    container->setPreferredContentSize(size);
    return container;
}

std::shared_ptr<F2PopoverContainer> F2PopoverContainer::containerWithString(const std::string& text) {
    auto label = platform::ui::Label::create(platform::ui::Rect(0, 0, 100, 200));
    label->setText(text);
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) {
        label->setFont(*font);
    }
    label->setTextColor(platform::ui::Color::whiteColor());
    // Zero lifts the line limit, so the text can wrap when it is measured below.
    label->setNumberOfLines(0);
    auto frame = label->frame();
    frame.size = label->sizeThatFits({400, 100});
    label->setFrame(frame);
    label->setBackgroundColor(platform::ui::Color::clear());
    return containerWithView(label, {0, 10, 0, 10});
}
