#pragma once

class KXDeniedFunctionView;

// The screen that owns a function-locked overlay: hears taps on it.
class KXDeniedFunctionViewDelegate {
public:
    virtual ~KXDeniedFunctionViewDelegate() = default;
    virtual void userIsInteractingWithDeniedFunctionView(KXDeniedFunctionView& deniedFunctionView) = 0;
};
