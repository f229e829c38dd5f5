#pragma once

// The draft list that opened a draft hears when the compose screen goes away.
class F2DraftMessageDelegate {
public:
    virtual ~F2DraftMessageDelegate() = default;
    virtual void draftPopoverWasDismissed() = 0;
};
