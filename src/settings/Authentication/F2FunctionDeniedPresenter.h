#pragma once

// A screen that covers itself with the function-locked overlay. Screens add themselves (as
// platform::Object) to the function lock manager's `deniedPresenters` when they load; a
// successful unlock tells each to hide its overlay.
class F2FunctionDeniedPresenter {
public:
    virtual ~F2FunctionDeniedPresenter() = default;
    virtual void hideDeniedFunctionView(bool animated) = 0;
};
