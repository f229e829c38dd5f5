/*
 * Every edit action goes to the base class first, so by the time the delegate hears of a copy the
 * base has already handled it.
 */
#include "src/chat/ui/invites/F2ZQTextField.h"

void F2ZQTextField::performEditAction(platform::ui::EditAction action) {
    F2ThemeTextField::performEditAction(action);
    if (action != platform::ui::EditAction::Copy) return;
    if (const auto d = std::dynamic_pointer_cast<F2ZQTextFieldDelegate>(delegate())) d->textFieldDidCopy(*this);
}
