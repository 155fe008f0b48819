#pragma once

#include <functional>

/// The number of processors, and at least 1.
int DefaultWorkerCount();

/// Calls `work(begin, end)` for ranges that together cover 0 to n - 1, each on a thread of its own,
/// and returns when all have ended.
///
/// There is one range a worker, but none that is empty; the first n mod `workers` ranges are one
/// longer than the rest. A sole range, and any that no thread can be had for, runs on the calling
/// thread. If ranges throw, the exception of the lowest is thrown again here.
void RunInRanges(int n, const std::function<void(int begin, int end)>& work,
                 int workers = DefaultWorkerCount());
