#pragma once

// The split view the pad toolbar lays itself out for: the state it reads and the one command its
// pin button gives. The split view controller implements it.
enum F2SplitViewLayout : int {
    F2SplitViewLayoutReveal = 0,
    F2SplitViewLayoutPinned = 1,
};

class F2ToolbarSplitView {
public:
    virtual ~F2ToolbarSplitView() = default;
    virtual int currentLayout() const = 0;
    virtual double masterWidth() const = 0;
    // How far the master column is drawn over the detail in the reveal layout (0: concealed).
    virtual double revealOffset() const = 0;
    virtual bool masterHidden() const = 0;
    virtual bool userAdjustsCurrentLayout() const = 0;
    // Whether the detail stack item of the app stack the split view belongs to is modal.
    virtual bool detailStackItemIsModal() const = 0;
    virtual void togglePinnedLayoutAnimated(bool animated) = 0;
};
