#pragma once
// The first bytes of the files of a run, read by two threads while the analysis goes on
// in turn. Reading is mostly the system's work and the analysis is the program's, so they
// overlap: a second thread reads the files, in order, into a ring of slots ahead of the
// analysis, and the analysing thread takes them in the same order. When the file it needs
// is not read yet, the analysing thread reads it itself if nobody has claimed it, or else
// reads the next unclaimed file into its slot while the other thread finishes; it waits
// only when there is nothing left to read. Each file is claimed by one thread and read once.
// One mutex guards the claims and the slots' marks; the bytes are read outside it.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cli {

class ReadAhead {
 public:
  // Starts reading the first Bytes bytes of each of Files, in order, as ReadFileStart reads
  // them; a file whose name the analysis refuses unread is not read. Files must outlive
  // the object.
  ReadAhead(const std::vector<std::string>& Files, int32_t Bytes);
  // Stops the reading, which may not have reached the last file.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // True when the process may run on more than one processor: on one, a second thread
  // only takes turns with the first.
  static bool Worthwhile();

  // Puts the first bytes of the next file of Files into Buffer, which has room for Bytes,
  // and returns how many there are, or -1 for a file that could not be read or was not
  // read for its name. The first call takes the first file; one call for each file.
  int32_t TakeNext(uint8_t* Buffer);

 private:
  static constexpr size_t kSlots = 64;
  static constexpr size_t kNone = SIZE_MAX;

  // The next file nobody has claimed, now claimed by the caller, when its slot is free;
  // kNone otherwise. The mutex is held.
  size_t ClaimLocked();
  // Reads the claimed file Index into Buffer: the count that TakeNext returns.
  int32_t Read(size_t Index, uint8_t* Buffer) const;
  // Reads the claimed file Index into its slot and marks it read; the mutex is held on
  // entry and on return, and let go while the file is read.
  void ReadIntoSlot(size_t Index, std::unique_lock<std::mutex>& Lock);
  void ReadAll();  // the reading thread
  // Slots that no file claimed and not taken yet holds. The mutex is held.
  size_t FreeSlots() const { return taken_ + kSlots - next_; }
  size_t SlotOf(size_t Index) const { return Index % kSlots; }
  uint8_t* SlotBytes(size_t Index) { return bytes_.get() + SlotOf(Index) * bytesPerSlot_; }

  const std::vector<std::string>& files_;
  const size_t bytesPerSlot_;
  std::unique_ptr<uint8_t[]> bytes_;

  std::mutex mutex_;
  std::condition_variable fileRead_;   // a slot was marked read
  std::condition_variable slotFreed_;  // half of the slots are free, or stop_ was set
  int32_t counts_[kSlots];             // of each slot: bytes read, or -1
  size_t readAs_[kSlots] = {};         // of each slot: 1 + the file read in it, 0 for none
  size_t next_ = 0;                    // files from here on are unclaimed
  size_t taken_ = 0;                   // files before this one are taken: their slots are free
  bool stop_ = false;

  std::thread reader_;  // last: started once everything above is set up
};

}  // namespace cli
