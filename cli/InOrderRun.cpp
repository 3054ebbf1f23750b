#include "InOrderRun.h"

#include <algorithm>
#include <system_error>

#include "Processors.h"

namespace cli {

namespace {

// More helpers than this add more waiting on the mutex than work done.
constexpr size_t kMostHelpers = 7;

}  // namespace

size_t InOrderRun::HelpersWorthwhile(size_t Count) {
  if (Count < 2) return 0;
  const size_t processors = UsableProcessors();
  return std::min({processors > 0 ? processors - 1 : 0, Count - 1, kMostHelpers});
}

void InOrderRun::Run(size_t Count, size_t Helpers, const MakeWork& Make, const TakeOutput& Take) {
  const std::unique_ptr<FileWork> own = Make();
  InOrderRun run(Count);
  run.Start(Helpers, Make);
  run.HandOver(*own, Take);
}

InOrderRun::~InOrderRun() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  helperWanted_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void InOrderRun::Start(size_t Helpers, const MakeWork& Make) {
  for (size_t k = 0; k < Helpers; ++k) {
    works_.push_back(Make());
    try {
      helpers_.emplace_back(&InOrderRun::Help, this, std::ref(*works_.back()));
    } catch (const std::system_error&) {
      // No further thread to be had: the run goes on with those it has.
      works_.pop_back();
      break;
    }
  }
}

size_t InOrderRun::ClaimLocked() {
  if (stop_ || next_ >= count_ || next_ >= taken_ + kSlots || heldBytes_ > kMostHeldBytes) {
    return kNone;
  }
  return next_++;
}

void InOrderRun::DoLocked(size_t Index, FileWork& Work, std::unique_lock<std::mutex>& Lock) {
  // The slot is the claimer's: no other file can be claimed for it before this one is taken.
  Lock.unlock();
  FileOutput& output = slots_[SlotOf(Index)];
  output.Out.clear();  // cleared, not made anew, so that the slot keeps its room
  output.Err.clear();
  output.Printed = false;
  output.Failed = false;
  output.Thrown = nullptr;
  try {
    Work.Run(Index, output);
  } catch (...) {
    output.Thrown = std::current_exception();
  }
  const size_t size = output.Out.size() + output.Err.size();
  Lock.lock();
  doneAs_[SlotOf(Index)] = Index + 1;
  heldSizes_[SlotOf(Index)] = size;
  heldBytes_ += size;
  if (awaited_ == Index) fileDone_.notify_one();
}

void InOrderRun::Help(FileWork& Work) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_ && next_ < count_) {
    const size_t index = ClaimLocked();
    if (index != kNone) {
      DoLocked(index, Work, lock);
    } else {
      // The files in flight fill the slots or the bytes allowed: the thread waits until
      // half of them are free, so that it wakes once for many files.
      while (!HelperWanted()) {
        ++waitingHelpers_;
        helperWanted_.wait(lock);
      }
    }
  }
}

void InOrderRun::HandOver(FileWork& Own, const TakeOutput& Take) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (size_t index = 0; index < count_; ++index) {
    while (doneAs_[SlotOf(index)] != index + 1) {
      // Not done yet: the next unclaimed file is done here meanwhile (that file itself
      // when nobody has claimed it), or else the thread waits for it.
      const size_t other = ClaimLocked();
      if (other != kNone) {
        DoLocked(other, Own, lock);
      } else {
        awaited_ = index;
        fileDone_.wait(lock);
        awaited_ = kNone;
      }
    }
    lock.unlock();
    FileOutput& output = slots_[SlotOf(index)];
    if (output.Thrown) std::rethrow_exception(output.Thrown);
    const bool goOn = Take(index, output);
    if (output.Out.capacity() > kKeptRoom) std::string().swap(output.Out);
    lock.lock();
    // Once taken_ passes Index, its slot may be claimed again.
    taken_ = index + 1;
    heldBytes_ -= heldSizes_[SlotOf(index)];
    if (!goOn) {
      stop_ = true;  // no file is claimed any more; the destructor waits for those begun
      return;
    }
    if (waitingHelpers_ > 0 && HelperWanted()) {
      waitingHelpers_ = 0;  // each counts itself again if it waits again
      helperWanted_.notify_all();
    }
  }
}

}  // namespace cli
