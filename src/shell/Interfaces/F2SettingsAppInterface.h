#pragma once

#include <memory>

#include "src/shell/Interfaces/F2Interface.h"

class F2Segue;
class F2SettingsServiceItem;

// Offered by the settings app from its creation.
class F2SettingsAppInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2SettingsAppInterface";
    // Files an app's or service's entry under its name.
    virtual void registerSettingsItem(const std::shared_ptr<F2SettingsServiceItem>& item) = 0;
    // The segue that shows the entry when one of its name is registered; else nothing.
    virtual std::shared_ptr<F2Segue> segueWithSettingsItem(const std::shared_ptr<F2SettingsServiceItem>& item) = 0;
};
