/*
 * Passes a backspace to the dummy delegate, if alive, and deletes nothing.
 */
#include "src/chat/ui/invites/F2DummyTextView.h"

bool F2DummyTextView::deleteBackward() {
    if (const auto d = dummyDelegate_.lock()) d->didPressBackspace();
    return false;
}
