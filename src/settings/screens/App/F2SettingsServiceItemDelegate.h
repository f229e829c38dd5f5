#pragma once

class F2SettingsServiceItem;

// Told when an entry of the settings list is enabled or disabled.
class F2SettingsServiceItemDelegate {
public:
    virtual ~F2SettingsServiceItemDelegate() = default;
    virtual void serviceItemDidChangeEnabledState(F2SettingsServiceItem& item, bool enabled) {
        (void)item;
        (void)enabled;
    }
};
