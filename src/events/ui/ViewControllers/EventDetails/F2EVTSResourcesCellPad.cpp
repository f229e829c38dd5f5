/*
 * Collects buttons and sets them out from left to right in the order they were added. addButton
 * only stores the button and asks for layout; its frame is set in layoutSubviews.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourcesCellPad.h"

#include "platform/ui/Button.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2EVTSResourcesCellPad> F2EVTSResourcesCellPad::create(const std::string& reuseIdentifier) {
    return make<F2EVTSResourcesCellPad>(TableViewCellStyle::Default, reuseIdentifier);
}

void F2EVTSResourcesCellPad::initialize() {
    F2TableViewCell::initialize();
    setCellBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

void F2EVTSResourcesCellPad::addButton(const std::shared_ptr<Button>& button) {
    buttonArray_.push_back(button);
    addSubview(button);
    setNeedsLayout();
}

void F2EVTSResourcesCellPad::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    // The left edges run 10, 135, 260 and so on. The row neither wraps nor shrinks, so three
    // buttons reach to 375 whatever the cell's width.
    double x = 10;
    for (const auto& button : buttonArray_) {
        button->setFrame(Rect{x, 15, 115, 100});
        button->setNeedsLayout();
        x += 115 + 10;
    }
}
