#pragma once
// Work on items that do not depend on each other, shared out between threads.
#include <functional>

// Calls work(i) once for each i from 0 to count - 1, from `workers` threads at once (the calling
// thread is one of them; 1 or less: the calling thread alone, in order). Each thread takes the
// next item not yet taken, so that a slow item holds no other back. Returns when every item is
// done. `work` must be safe to call from several threads and must not throw.
void ForEachInParallel(int count, int workers, const std::function<void(int)>& work);

// The threads worth starting for work that writes many files: the processors the system offers,
// at most four (beyond that the disk, not the processor, sets the pace).
int WorkersForFiles();
