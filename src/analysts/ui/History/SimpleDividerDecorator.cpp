/*
 * Paints its whole area in one gray, so the frame set by the layout alone decides the line's place
 * and thickness.
 */
#include "src/analysts/ui/History/SimpleDividerDecorator.h"

#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<SimpleDividerDecorator> SimpleDividerDecorator::initWithFrame(const platform::ui::Rect& frame) {
    return std::make_shared<SimpleDividerDecorator>(frame);
}

SimpleDividerDecorator::SimpleDividerDecorator(const platform::ui::Rect& frame) : platform::ui::CollectionReusableView(frame) {
    setBackgroundColor(UIColorF2Theme::F2gray6());
}
