/*
 * Shares numbered items between threads through one atomic counter, with the caller working
 * alongside its helpers and joining them before it returns.
 */
#include "site/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void ForEachInParallel(int count, int workers, const std::function<void(int)>& work) {
  std::atomic<int> next{0};
  auto take = [&] {
    // fetch_add returns the value before the addition, so no two threads receive the same item.
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i);
  };
  std::vector<std::thread> helpers;
  for (int w = 1; w < std::min(workers, count); ++w) helpers.emplace_back(take);
  take();
  for (std::thread& t : helpers) t.join();
}

int WorkersForFiles() {
  constexpr int kMostWorkers = 4;
  const unsigned processors = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the number is unknown; the clamp then gives 1.
  return std::clamp(static_cast<int>(processors), 1, kMostWorkers);
}
