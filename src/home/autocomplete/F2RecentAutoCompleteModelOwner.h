#pragma once

#include <memory>

class F2RecentAutoCompleteModel;

// An app that keeps a recent-searches list other features add to (the app "Security" keeps the
// recently viewed securities). Searches outside the app reach the very list the app shows through
// this, since the app itself lies above them.
class F2RecentAutoCompleteModelOwner {
public:
    virtual ~F2RecentAutoCompleteModelOwner() = default;
    virtual const std::shared_ptr<F2RecentAutoCompleteModel>& recentAutoCompleteModel() const = 0;
};
