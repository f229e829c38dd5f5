#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace platform::ui {
class Image;
class ViewController;
}  // namespace platform::ui
class F2SettingsServiceItemDelegate;
class F2UserContext;

// One entry of the settings app's list: a title (also its key in the app's registry), the icons of
// its row, whether it is listed, and the settings screen it opens (subclasses make it; the base
// gives none). Main thread only.
class F2SettingsServiceItem : public platform::Object {
public:
    static std::shared_ptr<F2SettingsServiceItem> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2SettingsServiceItem(const std::shared_ptr<F2UserContext>& userContext);
    ~F2SettingsServiceItem() override;

    virtual std::shared_ptr<platform::ui::ViewController> createSettingsViewController() { return nullptr; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<platform::ui::Image>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<platform::ui::Image> icon) { icon_ = std::move(icon); }
    const std::shared_ptr<platform::ui::Image>& selectedIcon() const { return selectedIcon_; }
    void setSelectedIcon(std::shared_ptr<platform::ui::Image> icon) { selectedIcon_ = std::move(icon); }
    bool enabled() const { return enabled_; }
    // A change is kept and told to the delegate; the same value again does nothing.
    void setEnabled(bool enabled);
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    std::shared_ptr<F2SettingsServiceItemDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2SettingsServiceItemDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::string name_;
    std::shared_ptr<platform::ui::Image> icon_;
    std::shared_ptr<platform::ui::Image> selectedIcon_;
    bool enabled_ = true;
    std::weak_ptr<F2UserContext> userContext_;
    std::weak_ptr<F2SettingsServiceItemDelegate> delegate_;
};
