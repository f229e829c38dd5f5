#pragma once

#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ScrollView;
}

class IncrementalLayoutVisitor {
public:
    virtual ~IncrementalLayoutVisitor() = default;
    virtual void incrementLayout(platform::ui::View& view) = 0;
};

// Places bubbles line by line like words: 5 points between bubbles, 15 between lines, margins of
// 6 above, 8 below and 8 at the side. A bubble at the start of a line stays there however wide
// (narrowed to the usable width); the next goes on a new line when it would pass the usable width.
class IncrementalFlowLayoutVisitor : public IncrementalLayoutVisitor {
public:
    explicit IncrementalFlowLayoutVisitor(const platform::ui::Rect& bounds);

    bool currentLineIsEmpty() const { return currentLineX == boundsWithMargin.minX(); }
    bool widthFitsOnCurrentLine(double width) const { return currentLineX + width <= boundsWithMargin.width(); }
    void startNewLine();
    platform::ui::Rect incrementLayoutAndCalculateFrame(platform::ui::View& view);
    void incrementLayout(platform::ui::View& view) override { incrementLayoutAndCalculateFrame(view); }

    double horizontalSpacing = 5;
    double verticalSpacing = 15;
    double topMargin = 6;
    double bottomMargin = 8;
    double sideMargin = 8;
    double currentLineX;
    double currentVerticalOffset;
    double maxHeightInCurrentLine = 0;
    double cumulativeHeight;
    platform::ui::Rect boundsWithMargin;
};

class SizeVisitor : public IncrementalFlowLayoutVisitor {
public:
    using IncrementalFlowLayoutVisitor::IncrementalFlowLayoutVisitor;
    double totalHeight() const { return cumulativeHeight + maxHeightInCurrentLine; }
};

class LayoutVisitor : public IncrementalFlowLayoutVisitor {
public:
    using IncrementalFlowLayoutVisitor::IncrementalFlowLayoutVisitor;
    void incrementLayout(platform::ui::View& view) override { view.setFrame(incrementLayoutAndCalculateFrame(view)); }
};

// The bubbles of a room's participants, in the order they were added, laid out as a flow.
class F2ChatUserListView : public platform::ui::View {
public:
    static std::shared_ptr<F2ChatUserListView> create(const platform::ui::Rect& frame);
    using platform::ui::View::View;

    void performIncrementalLayout(IncrementalLayoutVisitor& visitor);
    // Its own width and the height its bubbles need (the size asked is not used).
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void layoutSubviews() override;
};

// The participant overlay: the list in a scroll view, never taller than its made height.
class F2ChatUserOverlayView : public platform::ui::View {
public:
    static std::shared_ptr<F2ChatUserOverlayView> create(const platform::ui::Rect& frame);
    explicit F2ChatUserOverlayView(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<F2ChatUserListView>& userListView() const { return userListView_; }
    double maxHeight() const { return maxHeight_; }

    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<F2ChatUserListView> userListView_;
    double maxHeight_;
};
