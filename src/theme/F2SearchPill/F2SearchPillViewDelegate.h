#pragma once

#include <memory>

class F2SearchPillItem;
class F2SearchPillView;

// The owner of a pill view: told when its height changed and when a person removed a criterion
// (then it runs the search again).
class F2SearchPillViewDelegate {
public:
    virtual ~F2SearchPillViewDelegate() = default;
    virtual void searchPillViewDidChangeHeight(F2SearchPillView& view, double height) = 0;
    virtual void searchPillViewDidRemoveItem(F2SearchPillView& view, const std::shared_ptr<F2SearchPillItem>& item) {
        (void)view;
        (void)item;
    }
};
