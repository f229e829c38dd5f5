#pragma once

// The handle of work that finishes later: a fetch returns one at once, and its owner may cancel it.
// Any thread may call both.
class F2AsyncTask {
public:
    virtual ~F2AsyncTask() = default;

    // Stops the work: what it would deliver later is dropped.
    virtual void cancel() = 0;
    // True from the start until the work has delivered its result or was cancelled.
    virtual bool isPending() const = 0;
};
