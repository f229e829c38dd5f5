#pragma once

namespace platform::ui {

class NavigationBar;
class NavigationItem;

// What a navigation bar asks and tells about its item stack. `shouldPop` is asked when the user
// taps the back button and when `popNavigationItem` is called; `setItems` asks nothing. Every
// method is optional: the defaults let the change happen.
class NavigationBarDelegate {
public:
    virtual ~NavigationBarDelegate() = default;
    virtual bool shouldPushItem(NavigationBar& bar, NavigationItem& item) {
        (void)bar;
        (void)item;
        return true;
    }
    virtual void didPushItem(NavigationBar& bar, NavigationItem& item) {
        (void)bar;
        (void)item;
    }
    virtual bool shouldPopItem(NavigationBar& bar, NavigationItem& item) {
        (void)bar;
        (void)item;
        return true;
    }
    virtual void didPopItem(NavigationBar& bar, NavigationItem& item) {
        (void)bar;
        (void)item;
    }
};

}  // namespace platform::ui
