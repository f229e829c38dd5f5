/*
 * Keeps an entry's state and tells its delegate when the enabled flag really flips.
 */
#include "src/settings/screens/App/F2SettingsServiceItem.h"

#include "platform/ui/ViewController.h"
#include "src/settings/screens/App/F2SettingsServiceItemDelegate.h"

std::shared_ptr<F2SettingsServiceItem> F2SettingsServiceItem::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2SettingsServiceItem>(userContext);
}

F2SettingsServiceItem::F2SettingsServiceItem(const std::shared_ptr<F2UserContext>& userContext) : userContext_(userContext) {}

F2SettingsServiceItem::~F2SettingsServiceItem() = default;

void F2SettingsServiceItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is stored before the call, so a delegate that reads enabled() from the item sees
    // the new value.
    if (auto d = delegate()) d->serviceItemDidChangeEnabledState(*this, enabled);
}
