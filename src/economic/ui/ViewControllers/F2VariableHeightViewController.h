#pragma once

#include <memory>

#include "src/economic/ui/ViewControllers/F2VariableHeightViewControllerDelegate.h"


// A panel of such a stack; it holds its host weakly. A panel of fixed height never calls it.
class F2VariableHeightViewController {
public:
    virtual ~F2VariableHeightViewController() = default;
    std::shared_ptr<F2VariableHeightViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2VariableHeightViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Panels whose height changed call this: nothing once the host is gone.
    void tellHeightChanged(float height) {
        if (auto host = delegate_.lock()) host->variableHeightViewControllerDidChangeHeight(*this, height);
    }

private:
    std::weak_ptr<F2VariableHeightViewControllerDelegate> delegate_;
};
