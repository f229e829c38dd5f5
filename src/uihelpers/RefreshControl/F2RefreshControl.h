#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/Control.h"

namespace platform::ui {
class Label;
class ScrollView;
}  // namespace platform::ui
class F2ActivityIndicatorView;

// Pull-to-refresh for a scroll view (usually a table) it is added to as a subview at the top. It
// follows the scroll view's "contentOffset" and "contentInset"; a pull to 80 points or more above
// rest starts a refresh and sends the value-changed event once; the screen fetches and calls
// endRefreshing. While refreshing, the scroll view's top inset holds the message in view; after a
// refresh the control re-arms once the content is back at rest. Main thread only.
class F2RefreshControl : public platform::ui::Control {
public:
    // The pull that completes a refresh, where the spinner starts filling, and the inset kept
    // while refreshing.
    static constexpr double kRefreshPull = 80;
    static constexpr double kPreSpinStart = 40;
    static constexpr double kRefreshingInset = 75;

    static std::shared_ptr<F2RefreshControl> create(const platform::ui::Rect& frame);
    explicit F2RefreshControl(const platform::ui::Rect& frame);
    ~F2RefreshControl() override;

    bool isRefreshing() const { return m_refreshing; }
    const std::optional<std::string>& displayMessage() const { return m_displayMessage; }
    void setDisplayMessage(std::string message);
    const std::optional<std::string>& refreshMessage() const { return m_refreshMessage; }
    void setRefreshMessage(std::string message);
    const std::shared_ptr<F2ActivityIndicatorView>& activity() const { return m_activity; }
    const std::shared_ptr<platform::ui::Label>& displayMessageLabel() const { return m_displayMessageLabel; }

    // The superview when it is a scroll view.
    std::shared_ptr<platform::ui::ScrollView> scrollView() const;

    void beginRefreshing();
    void endRefreshing();

    void willMoveToSuperview(platform::ui::View* newSuperview) override;
    void observeValueForKeyPath(const std::string& keyPath, const platform::KeyValueChange& change);
    void handleRefreshingStateWithOffset(double pull);

private:
    void setUp();
    void showMessage(const std::optional<std::string>& message);
    void setScrollViewInset(const platform::ui::EdgeInsets& inset);

    bool m_refreshing = false;
    std::optional<std::string> m_displayMessage;
    std::optional<std::string> m_refreshMessage;
    std::shared_ptr<F2ActivityIndicatorView> m_activity;
    std::shared_ptr<platform::ui::Label> m_displayMessageLabel;
    bool m_canRefresh = true;
    bool m_ignoreInset = false;
    bool m_ignoreOffset = false;
    bool m_didSetInset = false;
    bool m_hasSectionHeaders = false;
    platform::ui::EdgeInsets m_originalContentInset;
    platform::KeyValueObservation m_offsetObservation;
    platform::KeyValueObservation m_insetObservation;
};
