#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The end of the process's own threads, for the end of a program once its application has stopped
// its services (every thread a service started is its owner's to stop and join):
//   1. the steps given to atProcessEnd run, the last given first (transfers still under way are
//      cancelled so);
//   2. the timer thread behind the queues' `after` ends (blocks not yet due are dropped);
//   3. the worker pool runs what every global and serial queue was given, and its threads end;
//   4. the user defaults' pending writes are made and their writing thread ends;
//   5. it waits until no thread of the census (Thread::Running) is left.
// All of it within `seconds` (real time); on the main thread the main run loop runs while it
// waits. Returns the names of the threads still running at the end, empty when every one ended:
// then no thread of the program runs while its statics are destroyed. When it is not empty the
// caller must leave without destroying them (std::_Exit after flushing its output).
std::vector<std::string> endProcessThreads(double seconds);

// A step of the end for work that lives as long as the process (made on first use, owned by
// nobody who stops): it tells its thread to end (and joins it) or cancels it. The steps run before
// the pool's last jobs: they end sources of work. Any thread.
void atProcessEnd(std::function<void()> step);

}  // namespace platform
