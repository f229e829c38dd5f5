#pragma once

class F2VariableHeightViewController;

// The host of a stack of panels, told when a panel's content height changed (main thread).
class F2VariableHeightViewControllerDelegate {
public:
    virtual ~F2VariableHeightViewControllerDelegate() = default;
    virtual void variableHeightViewControllerDidChangeHeight(F2VariableHeightViewController& controller, float height) = 0;
};
