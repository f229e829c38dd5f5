/*
 * Passes the keyboard button's press to the delegate as toolbarKeyboardUpPress, with this bar as
 * the argument; without a delegate nothing happens.
 */
#include "src/terminal/ui/Toolbars/KXALandscapeNavbarViewController.h"

#include "src/terminal/ui/Toolbars/KXAToolbarDelegate.h"

std::shared_ptr<KXALandscapeNavbarViewController> KXALandscapeNavbarViewController::create() {
    return std::make_shared<KXALandscapeNavbarViewController>();
}

void KXALandscapeNavbarViewController::keyboardPress() {
    if (auto target = delegate()) target->toolbarKeyboardUpPress(*this);
}
