#pragma once
// The files of a run analysed on several threads at once and handed over in the order given.
// Each thread claims the next file nobody has claimed and makes its whole output (load,
// analysis, report or JSON text) into that file's own slot; the calling thread hands the slots
// over one after the other, in order, and while the file it waits for is not done it claims
// and works on the next unclaimed file itself. A file is claimed only when its slot is free
// and the outputs waiting to be handed over are not too large, so that no more than kSlots
// files are in flight and their memory stays bounded however large some reports are. One
// mutex guards the claims and the slots' marks; the work and the handing over happen
// outside it.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cli {

// What one file gives.
struct FileOutput {
  std::string Out;            // its bytes for stdout
  std::string Err;            // its message for stderr, empty for none
  bool Printed = false;       // Out is a report to print (under its header in a long run)
  bool Failed = false;        // the file was refused, or its analysis stopped at an error
  std::exception_ptr Thrown;  // what the work threw, thrown again when the file's turn comes
};

// The work on one file, with the state of the thread that does it: each thread has its own.
class FileWork {
 public:
  virtual ~FileWork() = default;
  // Fills Output, which comes empty, with the output of file Index.
  virtual void Run(size_t Index, FileOutput& Output) = 0;
};

class InOrderRun {
 public:
  using MakeWork = std::function<std::unique_ptr<FileWork>()>;
  // Takes the output of file Index on the calling thread; false stops the run there.
  using TakeOutput = std::function<bool(size_t Index, FileOutput& Output)>;

  // Runs files 0 to Count - 1 on the calling thread and on up to Helpers more threads, each
  // with the work that Make gives it, and hands each file's output to Take in order. A thread
  // that cannot be started is done without; with none the calling thread does every file,
  // one after the other. Once Take says stop, no further file is begun and the run returns
  // when the files begun are done. What a file's work threw is thrown here in its turn.
  static void Run(size_t Count, size_t Helpers, const MakeWork& Make, const TakeOutput& Take);

  // How many helper threads a run of Count files is worth on the processors that the
  // process may run on: none for one file or one processor.
  static size_t HelpersWorthwhile(size_t Count);

  // Files begun and not handed over yet, at most.
  static constexpr size_t kSlots = 32;
  // No file is claimed while the outputs done and not handed over hold more bytes than this.
  static constexpr size_t kMostHeldBytes = 8 << 20;

 private:
  // A slot's room kept for the next file at most: the room of a rare large report is given
  // back once it is handed over.
  static constexpr size_t kKeptRoom = 256 << 10;
  static constexpr size_t kNone = SIZE_MAX;

  explicit InOrderRun(size_t Count) : count_(Count) {}
  ~InOrderRun();
  void Start(size_t Helpers, const MakeWork& Make);
  void HandOver(FileWork& Own, const TakeOutput& Take);
  void Help(FileWork& Work);  // a helper thread
  // The next file nobody has claimed, now claimed by the caller, when its slot is free;
  // kNone otherwise. The mutex is held.
  size_t ClaimLocked();
  // Does the claimed file Index into its slot and marks it done; the mutex is held on entry
  // and on return, and let go while the work goes on.
  void DoLocked(size_t Index, FileWork& Work, std::unique_lock<std::mutex>& Lock);
  size_t FreeSlots() const { return taken_ + kSlots - next_; }  // the mutex is held
  // Whether a waiting helper has something to do: much room again, or the run is over.
  // The mutex is held.
  bool HelperWanted() const {
    return stop_ || next_ >= count_ ||
           (FreeSlots() >= kSlots / 2 && heldBytes_ <= kMostHeldBytes / 2);
  }
  size_t SlotOf(size_t Index) const { return Index % kSlots; }

  const size_t count_;
  FileOutput slots_[kSlots];
  std::mutex mutex_;
  std::condition_variable helperWanted_;  // HelperWanted() became true
  std::condition_variable fileDone_;      // the file that the calling thread waits for is done
  size_t doneAs_[kSlots] = {};            // of each slot: 1 + the file done in it, 0 for none
  size_t next_ = 0;                       // files from here on are unclaimed
  size_t taken_ = 0;                      // files before this one are handed over
  size_t heldSizes_[kSlots] = {};         // of each slot done: the bytes of its output
  size_t heldBytes_ = 0;                  // of the outputs done and not handed over
  size_t waitingHelpers_ = 0;             // helpers that wait for HelperWanted()
  size_t awaited_ = kNone;                // the file that the calling thread waits for
  bool stop_ = false;
  std::vector<std::unique_ptr<FileWork>> works_;  // of the helpers, one each
  std::vector<std::thread> helpers_;              // last: joined first
};

}  // namespace cli
