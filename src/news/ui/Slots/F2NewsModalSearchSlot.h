#pragma once

#include <functional>
#include <memory>

class F2NewsSearchParameters;
namespace platform::ui {
class ViewController;
}

// The modal news search over a screen (the phone browse tree's "Search News" bar). The news
// search fills the maker when it starts; while it is unfilled there is no search, and the bar
// opens nothing.
class F2NewsModalSearchSlot {
public:
    struct Callbacks {
        std::function<void()> willShowNewsSearch;
        std::function<void()> willHideNewsSearch;
    };
    using Maker = std::function<std::shared_ptr<F2NewsModalSearchSlot>(
        const std::shared_ptr<platform::ui::ViewController>& base,
        const std::shared_ptr<F2NewsSearchParameters>& initialParameters, Callbacks callbacks)>;

    virtual ~F2NewsModalSearchSlot() = default;
    virtual void showNewSearch() = 0;
    virtual bool isActive() const = 0;
    // Refreshes the shown search list while active.
    virtual void refresh(bool force) = 0;

    static void setMaker(Maker maker);
    // None while unfilled. `initialParameters` none: the default search.
    static std::shared_ptr<F2NewsModalSearchSlot> searchWithBaseViewController(
        const std::shared_ptr<platform::ui::ViewController>& base,
        const std::shared_ptr<F2NewsSearchParameters>& initialParameters, Callbacks callbacks);
};
