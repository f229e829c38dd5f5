#pragma once

#include <functional>

namespace Tarvo::Async {

// Runs the function on the global background queue (default priority). An exception that leaves
// it is logged and ends only that task, not the process.
void schedule(std::function<void()> function);

}  // namespace Tarvo::Async
