#pragma once

#include <functional>

// Runs `block` on the main thread. On the main thread it runs at once, before the call returns;
// from any other thread it is queued on the main queue, and with `waitForCompletion` the call
// returns only once it has run (the main run loop must be running, or be pumped, for that).
void f2RunBlockOnMainThread(std::function<void()> block, bool waitForCompletion);
// The same without waiting.
void f2RunBlockOnMainThread(std::function<void()> block);
