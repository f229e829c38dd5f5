/*
 * Puts the keyboard away by queueing m_hideKeyboard on the main queue instead of calling it inside
 * the press; an unset callback is skipped.
 */
#include "src/terminal/ui/Toolbars/KXALandscapeToolbarViewController.h"

#include "platform/dispatch/Queue.h"

std::shared_ptr<KXALandscapeToolbarViewController> KXALandscapeToolbarViewController::create() {
    return std::make_shared<KXALandscapeToolbarViewController>();
}

void KXALandscapeToolbarViewController::keyboardPress() {
    if (m_hideKeyboard) platform::dispatch::Queue::main()->async(m_hideKeyboard);
}
