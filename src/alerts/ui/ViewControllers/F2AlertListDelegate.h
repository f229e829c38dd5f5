#pragma once

// What an alert list tells the category list that opened it.
class F2AlertListDelegate {
public:
    virtual ~F2AlertListDelegate() = default;
    virtual void viewShown() = 0;
    virtual void viewHidden() = 0;
    virtual void inViewCountChanged() = 0;
};
