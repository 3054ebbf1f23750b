#pragma once
// The processors that the process may run on, for choosing how many threads share a run.

#include <sched.h>

#include <cstddef>

namespace cli {

// How many processors the process may run on; 0 when the system does not say.
inline size_t UsableProcessors() {
  cpu_set_t processors;
  if (::sched_getaffinity(0, sizeof processors, &processors) != 0) return 0;
  return static_cast<size_t>(CPU_COUNT(&processors));
}

}  // namespace cli
