// Threads for work that splits into independent pieces (encoding a picture). The count
// follows the machine: every core this process may run on, or KORIMO_THREADS when it is
// set (1 keeps everything on the calling thread).
#pragma once

#include <functional>

namespace korimo {

// KORIMO_THREADS (1..256) when set to such a number, else the cores available.
int workerThreadCount();

// Runs work(worker) on count threads, the calling thread being worker 0, and returns when
// every one has finished. Where a thread cannot be started the others do its share, so
// work should take its pieces from a shared counter. An exception thrown by any worker is
// thrown again here once all have stopped.
void runOnWorkers(int count, const std::function<void(int worker)> &work);

} // namespace korimo
