#pragma once

#include <memory>

#include "platform/ui/NavigationBar.h"

// A navigation bar that drags the panel it belongs to (its superview): the panel follows the
// finger and keeps the point where it was grabbed under it. Main thread.
class KXANavigationBar : public platform::ui::NavigationBar {
public:
    static std::shared_ptr<KXANavigationBar> create(const platform::ui::Rect& frame);
    explicit KXANavigationBar(const platform::ui::Rect& frame) : NavigationBar(frame) {}

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

private:
    platform::ui::Point m_locationBase;
    platform::ui::Point m_touchBase;
};
