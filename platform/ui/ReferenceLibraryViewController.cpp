/*
 * Shows one term twice: the constructor makes it the title, and viewDidLoad() puts it in a bold
 * label once the view exists.
 */
#include "platform/ui/ReferenceLibraryViewController.h"

#include "platform/ui/Label.h"

namespace platform::ui {

std::shared_ptr<ReferenceLibraryViewController> ReferenceLibraryViewController::create(std::string term) {
    return std::make_shared<ReferenceLibraryViewController>(std::move(term));
}

// The title is read from term_, as the parameter has been moved from by then.
ReferenceLibraryViewController::ReferenceLibraryViewController(std::string term) : term_(std::move(term)) { setTitle(term_); }

void ReferenceLibraryViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Leaves 20 points on each side: a view 320 wide gets a label 280 wide.
    auto label = Label::create(Rect(20, 20, view()->bounds().width() - 40, 40));
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    label->setFont(Font::boldSystemFont(24));
    label->setText(term_);
    view()->addSubview(label);
}

}  // namespace platform::ui
