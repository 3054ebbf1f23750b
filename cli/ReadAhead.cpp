#include "ReadAhead.h"

#include <cstring>

#include "LoadFile.h"
#include "Processors.h"

using core::HasJpgName;
using core::ReadFileStart;

namespace cli {

bool ReadAhead::Worthwhile() {
  return UsableProcessors() > 1;
}

ReadAhead::ReadAhead(const std::vector<std::string>& Files, int32_t Bytes)
    : files_(Files),
      bytesPerSlot_(static_cast<size_t>(Bytes)),
      bytes_(new uint8_t[kSlots * bytesPerSlot_]),
      reader_(&ReadAhead::ReadAll, this) {}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  slotFreed_.notify_one();
  reader_.join();
}

size_t ReadAhead::ClaimLocked() {
  if (next_ >= files_.size() || next_ >= taken_ + kSlots) return kNone;
  return next_++;
}

int32_t ReadAhead::Read(size_t Index, uint8_t* Buffer) const {
  const std::string& file = files_[Index];
  return HasJpgName(file) ? ReadFileStart(file, Buffer, static_cast<int32_t>(bytesPerSlot_)) : -1;
}

void ReadAhead::ReadIntoSlot(size_t Index, std::unique_lock<std::mutex>& Lock) {
  // The slot is the claimer's: no other file can be claimed for it before this one is taken.
  Lock.unlock();
  const int32_t count = Read(Index, SlotBytes(Index));
  Lock.lock();
  counts_[SlotOf(Index)] = count;
  readAs_[SlotOf(Index)] = Index + 1;
  fileRead_.notify_one();
}

void ReadAhead::ReadAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_ && next_ < files_.size()) {
    const size_t index = ClaimLocked();
    if (index != kNone) {
      ReadIntoSlot(index, lock);
    } else {
      // Every slot holds a file not taken yet: the analysis is the slower side. The thread
      // waits until half of the slots are free, so that it wakes once for many files.
      slotFreed_.wait(lock, [&] { return stop_ || FreeSlots() >= kSlots / 2; });
    }
  }
}

int32_t ReadAhead::TakeNext(uint8_t* Buffer) {
  std::unique_lock<std::mutex> lock(mutex_);
  const size_t index = taken_;
  if (index >= files_.size()) return -1;
  // Once taken_ passes Index, its slot may be claimed again.
  const auto taken = [&] {
    taken_ = index + 1;
    const bool wake = FreeSlots() == kSlots / 2;  // what a waiting reader waits for
    lock.unlock();
    if (wake) slotFreed_.notify_one();
  };
  for (;;) {
    if (readAs_[SlotOf(index)] == index + 1) {
      const int32_t count = counts_[SlotOf(index)];
      lock.unlock();
      if (count > 0) std::memcpy(Buffer, SlotBytes(index), static_cast<size_t>(count));
      lock.lock();
      taken();
      return count;
    }
    if (next_ == index) {
      // Nobody has claimed it: it is read here, straight to where it is wanted.
      next_ = index + 1;
      taken();
      return Read(index, Buffer);
    }
    // The other thread is reading it: the next unclaimed file is read here meanwhile.
    const size_t other = ClaimLocked();
    if (other != kNone) {
      ReadIntoSlot(other, lock);
    } else {
      fileRead_.wait(lock);
    }
  }
}

}  // namespace cli
