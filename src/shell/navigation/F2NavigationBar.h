#pragma once

#include <memory>
#include <vector>

#include "platform/ui/NavigationBarDelegate.h"
#include "platform/ui/View.h"

namespace platform::ui {
class NavigationBar;
class NavigationItem;
}  // namespace platform::ui

class F2NavigationBarDelegate;

// The navigation controller's bar: a platform bar placed `barOffset` below the top of this view
// (room for the status bar), whose back button becomes a request to the delegate, queued on the
// main queue, instead of a pop. Changing the items here never reaches the delegate. Main thread
// only.
class F2NavigationBar : public platform::ui::View, public platform::ui::NavigationBarDelegate {
public:
    using Items = std::vector<std::shared_ptr<platform::ui::NavigationItem>>;

    static std::shared_ptr<F2NavigationBar> create(const platform::ui::Rect& frame = {});
    // Use create: the inner bar is attached once this bar is shared.
    explicit F2NavigationBar(const platform::ui::Rect& frame);
    ~F2NavigationBar() override;

    const std::shared_ptr<platform::ui::NavigationBar>& navigationBar() const { return navigationBar_; }
    double barOffset() const { return barOffset_; }
    void setBarOffset(double offset);
    std::shared_ptr<F2NavigationBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2NavigationBarDelegate> delegate) { delegate_ = std::move(delegate); }

    void pushNavigationItem(const std::shared_ptr<platform::ui::NavigationItem>& item, bool animated);
    // Drops the last item when at least one would remain.
    void popNavigationItemAnimated(bool animated);
    const Items& items() const;
    void setItems(Items items, bool animated = false);

    bool shouldPopItem(platform::ui::NavigationBar& bar, platform::ui::NavigationItem& item) override;
    void layoutSubviews() override;

private:
    void connect();

    std::shared_ptr<platform::ui::NavigationBar> navigationBar_;
    double barOffset_ = 0;
    std::weak_ptr<F2NavigationBarDelegate> delegate_;
    bool listenForPops_ = true;
    bool connected_ = false;
};
