#pragma once

#include <optional>
#include <string>

class F2OvenView;

// Hears that the page of an F2OvenView is ready.
class F2OvenViewDelegate {
public:
    virtual ~F2OvenViewDelegate() = default;
    virtual void ovenViewLoaded(F2OvenView& view) { (void)view; }
};

// Hears the pie page's selections and taps (node ids are absent when the page sent no text).
class F2OvenPieViewDelegate : public F2OvenViewDelegate {
public:
    virtual void ovenViewWillDisplayNodeId(F2OvenView& view, const std::optional<std::string>& nodeId, bool animated) {
        (void)view;
        (void)nodeId;
        (void)animated;
    }
    virtual void ovenViewDidTapNodeId(F2OvenView& view, const std::optional<std::string>& nodeId, bool isLeaf) {
        (void)view;
        (void)nodeId;
        (void)isLeaf;
    }
};
