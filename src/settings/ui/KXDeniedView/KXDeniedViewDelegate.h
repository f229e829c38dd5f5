#pragma once

class KXDeniedView;

// The screen that owns a market-data overlay: hears taps on it (none while an unlock runs).
class KXDeniedViewDelegate {
public:
    virtual ~KXDeniedViewDelegate() = default;
    virtual void userIsInteractingWithDeniedView(KXDeniedView& deniedView) = 0;
};
