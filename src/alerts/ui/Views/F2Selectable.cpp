/*
 * Passes the selected state through to a weakly held bar item, taking a shared hold for the length
 * of each call.
 */
#include "src/alerts/ui/Views/F2Selectable.h"

#include "src/theme/F2ActionItem/F2ActionItem.h"

F2Selectable::F2Selectable(const std::shared_ptr<F2ActionItem>& item) : item_(item) {}

void F2Selectable::setSelected(bool selected) const {
    if (const auto shown = item_.lock()) shown->setSelected(selected);
}

bool F2Selectable::isSelected() const {
    const auto shown = item_.lock();
    return shown && shown->isSelected();
}
