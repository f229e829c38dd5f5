/*
 * Puts the Done and Cancel buttons into the screen's navigation item once the view loads and
 * routes their taps to the two methods below.
 */
#include "src/settings/screens/Entry/F2SettingsModalEntryViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "src/shell/bars/F2BarButtonItem.h"

using namespace platform::ui;

F2SettingsModalEntryViewController::F2SettingsModalEntryViewController() = default;

void F2SettingsModalEntryViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The screen reaches these buttons through its navigation item, so a strong capture in their
    // actions could keep the screen alive through itself.
    std::weak_ptr<F2SettingsModalEntryViewController> weak =
        std::static_pointer_cast<F2SettingsModalEntryViewController>(shared_from_this());
    navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->doneButtonPressed();
    }));
    navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->cancelButtonPressed();
    }));
}

void F2SettingsModalEntryViewController::doneButtonPressed() {
    // Holds the screen until the method returns, since the block or the dismissal may drop the
    // last other reference.
    auto keep = shared_from_this();
    if (doneBlock_) {
        // Runs a copy, because the block may call setDoneBlock and so destroy the function stored
        // in the member while it is running. The flag is read only afterwards, which lets the
        // block turn it off.
        auto block = doneBlock_;
        block(*this);
    }
    if (dismissOnDone_) dismissViewController(true);
}

void F2SettingsModalEntryViewController::cancelButtonPressed() {
    auto keep = shared_from_this();
    dismissViewController(true);
}
