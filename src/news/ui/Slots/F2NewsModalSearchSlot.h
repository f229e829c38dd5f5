#pragma once

#include <functional>
#include <memory>

class F2NewsSearchParameters;
namespace platform::ui {
class ViewController;
}

// The modal news search over a screen (the phone browse tree's "Search News" bar). The news
// search fills the maker when it starts; while it is unfilled there is no modal search: the bar
// opens the news search list instead, and the News Search entry lands on that list.
class F2NewsModalSearchSlot {
public:
    struct Callbacks {
        std::function<void()> willShowNewsSearch;
        std::function<void()> willHideNewsSearch;
        std::function<void()> didShowNewsSearch;
        std::function<void()> didHideNewsSearch;
    };
    using Maker = std::function<std::shared_ptr<F2NewsModalSearchSlot>(
        const std::shared_ptr<platform::ui::ViewController>& base,
        const std::shared_ptr<F2NewsSearchParameters>& initialParameters, Callbacks callbacks)>;

    virtual ~F2NewsModalSearchSlot() = default;
    virtual void showNewSearch() = 0;
    virtual bool isActive() const = 0;
    // Refreshes the shown search list while active.
    virtual void refresh(bool force) = 0;
    // 0 the search style, 1 the refine style.
    virtual void setAnimationStyle(int style) { (void)style; }
    // The height of the search's bar (what a refined list moves down by while the search shows).
    virtual double searchBarHeight() const { return 44; }

    static void setMaker(Maker maker);
    static bool isFilled();
    // None while unfilled. `initialParameters` none: the default search.
    static std::shared_ptr<F2NewsModalSearchSlot> searchWithBaseViewController(
        const std::shared_ptr<platform::ui::ViewController>& base,
        const std::shared_ptr<F2NewsSearchParameters>& initialParameters, Callbacks callbacks);
};
