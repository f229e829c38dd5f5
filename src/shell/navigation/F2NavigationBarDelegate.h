#pragma once

class F2NavigationBar;

// Hears the back button of an F2NavigationBar (the bar never pops by itself).
class F2NavigationBarDelegate {
public:
    virtual ~F2NavigationBarDelegate() = default;
    virtual void navigationBarDidTapBack(F2NavigationBar& bar) = 0;
};
