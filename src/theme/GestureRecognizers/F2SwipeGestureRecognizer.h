#pragma once

#include <memory>
#include <optional>

#include "platform/ui/SwipeGestureRecognizer.h"

class F2SwipeGestureRecognizerHost;

namespace platform::ui {
class ScrollView;
}

// The split view's swipe: while the master is shown it steps aside (fails at once) when the touch
// lies on a scroll view that can still scroll in the swipe's direction, and makes that scroll
// view's pan wait for it; otherwise it swipes as usual. Inside a home widget of layout 1 a
// rightward swipe also steps aside while the list there is scrolled down.
class F2SwipeGestureRecognizer : public platform::ui::SwipeGestureRecognizer {
public:
    static std::shared_ptr<F2SwipeGestureRecognizer> create(Action action = {});

    void setHost(std::weak_ptr<F2SwipeGestureRecognizerHost> host) { m_host = std::move(host); }
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

    // The scroll view under a touch: the hit view, or its nearest scroll-view superview.
    std::shared_ptr<platform::ui::ScrollView> firstScrollViewInView(platform::ui::View& view, const platform::ui::TouchSet& touches) const;
    // The layout of the home widget whose content view holds `view` (or is it); nothing outside one.
    static std::optional<int> parentWidgetLayout(const platform::ui::View& view);

private:
    std::weak_ptr<F2SwipeGestureRecognizerHost> m_host;
};
