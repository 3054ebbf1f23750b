#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "InOrderRun.h"

using cli::FileOutput;
using cli::FileWork;
using cli::InOrderRun;

namespace {

// What the run's threads count: files begun, the most in flight at once, threads seen.
struct Tally {
  std::atomic<size_t> begun{0};
  std::atomic<size_t> handedOver{0};
  std::atomic<size_t> mostInFlight{0};
  std::mutex mutex;
  std::vector<std::thread::id> threads;
};

// File I's output names it, after Padding bytes of padding; some files take longer, so that
// either thread gets ahead, and file Throwing (when there is one) throws.
class CountingWork : public FileWork {
 public:
  CountingWork(Tally& Counts, size_t Throwing, size_t Padding)
      : counts_(Counts), throwing_(Throwing), padding_(Padding) {}
  void Run(size_t Index, FileOutput& Output) override {
    const size_t inFlight = ++counts_.begun - counts_.handedOver;
    size_t most = counts_.mostInFlight;
    while (inFlight > most && !counts_.mostInFlight.compare_exchange_weak(most, inFlight)) {
    }
    {
      const std::lock_guard<std::mutex> lock(counts_.mutex);
      counts_.threads.push_back(std::this_thread::get_id());
    }
    if (Index % 40 < 8) std::this_thread::sleep_for(std::chrono::microseconds(300));
    if (Index == throwing_) throw std::runtime_error("file " + std::to_string(Index));
    Output.Out.assign(padding_, '.');
    Output.Out += "out " + std::to_string(Index);
    Output.Err = Index % 3 ? "" : "err " + std::to_string(Index);
    Output.Failed = Index % 3 == 0;
  }

 private:
  Tally& counts_;
  size_t throwing_;
  size_t padding_;
};

constexpr size_t kNoFile = SIZE_MAX;

struct RunCase {
  const char* claim;
  size_t files;
  size_t helpers;
  size_t stopAfter;  // Take says stop after handing this file over
  size_t throwing;   // this file's work throws
  size_t padding;    // bytes before each output's name
};

// Every file is handed over once, in order, with its own output, however many threads do
// them; no more files than the slots are in flight, and fewer when their outputs are large
// (no file is claimed while the outputs waiting hold more than the bytes allowed); a stop or a
// throw ends the run in its file's turn, with no file handed over after it and few begun after it.
TEST(InOrderRun, handsEveryFileOverInOrderAndStopsInItsTurn) {
  const RunCase cases[] = {
      {"one thread", 300, 0, kNoFile, kNoFile, 0},
      {"three helpers", 300, 3, kNoFile, kNoFile, 0},
      {"large outputs", 100, 3, kNoFile, kNoFile, InOrderRun::kMostHeldBytes / 4},
      {"one file", 1, 3, kNoFile, kNoFile, 0},
      {"no file", 0, 3, kNoFile, kNoFile, 0},
      {"stops part-way", 1000, 2, 100, kNoFile, 0},
      {"stops at the first", 1000, 2, 0, kNoFile, 0},
      {"throws part-way", 1000, 2, kNoFile, 150, 0},
      {"throws alone", 300, 0, kNoFile, 7, 0},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.claim);
    Tally counts;
    std::vector<std::string> taken;
    const auto run = [&] {
      InOrderRun::Run(
          c.files, c.helpers,
          [&] { return std::make_unique<CountingWork>(counts, c.throwing, c.padding); },
          [&](size_t Index, FileOutput& Output) {
            taken.push_back(std::to_string(Index) + ":" + Output.Out.substr(c.padding) + "|" +
                            Output.Err + "|" + (Output.Failed ? "failed" : "ok"));
            ++counts.handedOver;
            return Index != c.stopAfter;
          });
    };
    if (c.throwing != kNoFile) {
      EXPECT_THROW(run(), std::runtime_error);
    } else {
      run();
    }
    const size_t last =
        std::min({c.files, c.stopAfter == kNoFile ? kNoFile : c.stopAfter + 1, c.throwing});
    ASSERT_EQ(taken.size(), last);
    for (size_t i = 0; i < taken.size(); ++i) {
      const std::string index = std::to_string(i);
      ASSERT_EQ(taken[i], index + ":out " + index + "|" + (i % 3 ? "" : "err " + index) + "|" +
                              (i % 3 ? "ok" : "failed"));
    }
    // Those waiting under the bytes allowed, those being done, and the one just claimed.
    const size_t mostInFlight = c.padding == 0
                                    ? InOrderRun::kSlots
                                    : InOrderRun::kMostHeldBytes / c.padding + c.helpers + 1;
    EXPECT_LE(counts.mostInFlight, mostInFlight);
    EXPECT_LE(counts.begun, last + InOrderRun::kSlots + c.helpers);
    std::sort(counts.threads.begin(), counts.threads.end());
    const size_t threads =
        std::unique(counts.threads.begin(), counts.threads.end()) - counts.threads.begin();
    EXPECT_LE(threads, c.helpers + 1);
    if (c.helpers == 0 && c.files > 0) {
      EXPECT_EQ(counts.threads[0], std::this_thread::get_id());
    }
  }
}

}  // namespace
