#pragma once

#include "src/shell/userviews/statusbar/F2StatusBar.h"

// The phone's status strip: 20 points across the full width above the toolbar, the logo when no
// message shows, two pulsing icons for the connection and the last-update time of the screen.
class F2StatusBarPhone : public F2StatusBar {
public:
    static std::shared_ptr<F2StatusBarPhone> statusBarWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                      const std::shared_ptr<F2AppStackController>& appStack);
    using F2StatusBar::F2StatusBar;

    void setLastUpdateTime(std::optional<platform::Date> time) override;
    void showLastUpdateTime(bool show, bool animated) override;
    void updateDisplayAnimated(bool animated) override;
    using F2StatusBar::setConnectionIcon;
    void setConnectionIcon(int state, bool animated) override;

    const std::shared_ptr<platform::ui::ImageView>& logoView() const { return m_logoView; }
    const std::shared_ptr<platform::ui::ImageView>& iconConnected() const { return m_iconConnected; }
    const std::shared_ptr<platform::ui::ImageView>& iconConnecting() const { return m_iconConnecting; }
    const std::shared_ptr<platform::ui::Label>& updatedLabel() const { return m_updatedLabel; }

    // Builds the parts (called once, by the maker).
    void setup() override;

private:
    std::shared_ptr<platform::ui::ImageView> m_logoView;
    std::shared_ptr<platform::ui::ImageView> m_iconConnected;
    std::shared_ptr<platform::ui::ImageView> m_iconConnecting;
};
