/*
 * Reads a container's structure within two limits: the file's size and a budget of bytes read.
 * ByteWindow keeps the file's first bytes and one last-read block, and serves Need and Take from
 * them when it can. Otherwise it charges the budget before reading from its ByteSource. A failed
 * check or a short read throws ContainerFault, which names the element and its offset in
 * hexadecimal.
 */
#include "ByteWindow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "FileIO.h"
#include "HexDigits.h"

namespace core {

const char kPastEnd[] = "ファイルの終わりを越えています";
const char kOverCap[] = "読み込みの上限（4 MiB）を越えます";
const char kTooSmall[] = "大きさがヘッダーより小さくなっています";
const char kTooMany[] = "要素が多すぎます";
const char kBadField[] = "意味のない値があります";
const char kSamePlace[] = "同じ位置を繰り返し指しています";

namespace {

// Bytes read beyond what a miss asks for, so that the small fields of one box or chunk
// that follow each other cost one read, while far jumps cost little of the budget.
constexpr int64_t kReadAhead = 1024;

// The most bytes that Need gives and Prefetch reads at once.
constexpr int64_t kMaxNeed = int64_t{1} << 16;

// Digits are put in front from the lowest up. The loop runs once even for zero, so offset 0 gives
// one digit and never an empty text.
std::string HexOffset(int64_t offset) {
  std::string hex;
  for (uint64_t rest = static_cast<uint64_t>(offset); rest != 0 || hex.empty(); rest >>= 4) {
    hex.insert(hex.begin(), platform::kHexDigits[rest & 0x0F]);
  }
  return hex;
}

}  // namespace

bool MemorySource::ReadAt(int64_t Offset, int64_t Count, uint8_t* Out) const {
  if (Offset < 0 || Count < 0 || Offset > Size() || Count > Size() - Offset) return false;
  if (Count > 0) std::memcpy(Out, data_ + Offset, static_cast<size_t>(Count));
  return true;
}

std::unique_ptr<FileSource> FileSource::Open(const std::string& Path) {
  // As ReadFileStart: no waiting on a pipe, no terminal taken; only regular files.
  const int handle =
      platform::FileCalls.Open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (handle < 0) return nullptr;
  struct stat status;
  if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(handle);
    return nullptr;
  }
  // The size is taken once here, so a file that shrinks later makes ReadAt return false instead of
  // reading less.
  return std::unique_ptr<FileSource>(new FileSource(handle, status.st_size));
}

FileSource::~FileSource() {
  ::close(handle_);
}

bool FileSource::ReadAt(int64_t Offset, int64_t Count, uint8_t* Out) const {
  int64_t done = 0;
  while (done < Count) {
    const ssize_t got = ::pread(handle_, Out + done, static_cast<size_t>(Count - done),
                                static_cast<off_t>(Offset + done));
    // pread may hand out fewer bytes than asked, so the loop goes on from where it stopped, and an
    // interrupted call is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // an error, or the file became shorter
    done += got;
  }
  return true;
}

ContainerFault::ContainerFault(const Element& What, const std::string& Reason)
    : std::runtime_error(std::string(What.Kind) + (*What.Code ? " " : "") + What.Code +
                         "（オフセット 0x" + HexOffset(What.At) + "）が壊れています：" + Reason) {}

ByteWindow::ByteWindow(const ByteSource& Source, std::vector<uint8_t> Prefix, int64_t Cap)
    : source_(Source), size_(Source.Size()), cap_(Cap), grown_(std::move(Prefix)) {
  if (static_cast<int64_t>(grown_.size()) > size_) grown_.resize(static_cast<size_t>(size_));
  first_ = grown_.data();
  firstCount_ = static_cast<int64_t>(grown_.size());
  read_ = firstCount_;
}

ByteWindow::ByteWindow(const ByteSource& Source, std::unique_ptr<uint8_t[]> Prefix,
                       int64_t PrefixCount, int64_t Cap)
    : source_(Source), size_(Source.Size()), cap_(Cap), firstRead_(std::move(Prefix)) {
  first_ = firstRead_.get();
  firstCount_ = std::min(std::max<int64_t>(PrefixCount, 0), size_);
  read_ = firstCount_;
}

void ByteWindow::HoldFirstInVector() {
  // The copy is made while first_ still points into firstRead_. first_ is moved to the copy only
  // after that room is freed.
  if (!firstRead_) return;
  grown_.assign(first_, first_ + firstCount_);
  firstRead_.reset();
  first_ = grown_.data();
}

void ByteWindow::GrowFromStart() {
  growFromStart_ = true;
  HoldFirstInVector();
}

void ByteWindow::CheckInside(int64_t Offset, int64_t Count, const Element& What) const {
  // Written as subtractions from the size, which cannot overflow.
  if (Offset < 0 || Count < 0 || Offset > size_ || Count > size_ - Offset) {
    throw ContainerFault(What, kPastEnd);
  }
}

void ByteWindow::Charge(int64_t Count, const Element& What) {
  // Written as a subtraction so that a huge Count cannot overflow. The budget is charged before
  // the read and stays charged even if the read fails.
  if (Count > cap_ - read_) throw ContainerFault(What, kOverCap);
  read_ += Count;
}

ByteWindow::Held ByteWindow::HeldAt(int64_t Offset) const {
  if (Offset < firstCount_) return {first_ + Offset, firstCount_ - Offset};
  const int64_t blockEnd = blockStart_ + blockCount_;
  if (Offset >= blockStart_ && Offset < blockEnd) {
    return {block_.get() + (Offset - blockStart_), blockEnd - Offset};
  }
  return {nullptr, 0};
}

bool ByteWindow::ReadBlock(int64_t Offset, int64_t Count) {
  if (Count > blockRoom_) {
    block_.reset(new uint8_t[static_cast<size_t>(Count)]);
    blockRoom_ = Count;
  }
  blockStart_ = Offset;
  // A failed read leaves blockCount_ at zero, so HeldAt never offers bytes of the room that the
  // read did not fill.
  blockCount_ = source_.ReadAt(Offset, Count, block_.get()) ? Count : 0;
  return blockCount_ == Count;
}

const uint8_t* ByteWindow::NeedFurther(int64_t Offset, int64_t Count, const Element& What) {
  CheckInside(Offset, Count, What);
  assert(Count <= kMaxNeed);
  const Held held = HeldAt(Offset);
  if (held.Data && held.Count >= Count) return held.Data;
  // The length is at least kReadAhead, but never runs past the file's end. For example, 8 bytes at
  // 5000 of a 5500-byte file read 500.
  const int64_t length = std::min(std::max(Count, kReadAhead), size_ - Offset);
  // Offset + length - firstCount_ is what GrowTo charges. Growth is chosen only when the whole gap
  // from the first bytes to the needed bytes fits the budget; otherwise one block is read.
  if (growFromStart_ && Offset + length - firstCount_ <= Remaining()) {
    GrowTo(Offset + length, What);
    return first_ + Offset;
  }
  Charge(length, What);
  if (!ReadBlock(Offset, length)) throw ContainerFault(What, kPastEnd);
  return block_.get();
}

void ByteWindow::Prefetch(int64_t Offset, int64_t Count) {
  if (Offset < 0 || Count <= 0 || Count > kMaxNeed || Offset > size_ || Count > size_ - Offset) {
    return;
  }
  // Returning early keeps Prefetch from ever throwing. With Count within Remaining, read_ cannot
  // pass cap_.
  if (HeldAt(Offset).Count >= Count || Count > Remaining()) return;
  read_ += Count;
  ReadBlock(Offset, Count);  // a failed read holds nothing: Need or Take then faults
}

void ByteWindow::GrowTo(int64_t End, const Element& What) {
  const int64_t heldEnd = firstCount_;
  if (End <= heldEnd) return;
  Charge(End - heldEnd, What);
  HoldFirstInVector();
  grown_.resize(static_cast<size_t>(End));
  const bool read = source_.ReadAt(heldEnd, End - heldEnd, grown_.data() + heldEnd);
  // On a failed read, the held bytes shrink back to those actually read, so firstCount_ stays true
  // while the budget stays charged.
  if (!read) grown_.resize(static_cast<size_t>(heldEnd));
  first_ = grown_.data();
  firstCount_ = static_cast<int64_t>(grown_.size());
  if (!read) throw ContainerFault(What, kPastEnd);
}

std::vector<uint8_t> ByteWindow::TakeFirst(int64_t Count, const Element& What) {
  CheckInside(0, Count, What);
  GrowTo(Count, What);
  HoldFirstInVector();
  std::vector<uint8_t> first = std::move(grown_);
  grown_.clear();
  first_ = nullptr;
  firstCount_ = 0;
  first.resize(static_cast<size_t>(Count));
  return first;
}

int64_t ByteWindow::Affordable(int64_t Offset, int64_t Count) const {
  const int64_t have = std::min(Count, HeldAt(Offset).Count);
  // Held bytes cost nothing, and the rest costs at most what the budget still allows. For example,
  // 100 held of 300 with 50 left gives 150.
  return have + std::min(Count - have, Remaining());
}

std::vector<uint8_t> ByteWindow::Take(int64_t Offset, int64_t Count, const Element& What) {
  CheckInside(Offset, Count, What);
  // The part that the first bytes or the last block hold is copied; only the rest is read.
  const Held held = HeldAt(Offset);
  const int64_t have = std::min(Count, held.Count);
  // The rest is read straight into out, not into the block, so the last block stays as it was.
  Charge(Count - have, What);
  std::vector<uint8_t> out(static_cast<size_t>(Count));
  if (have > 0) std::memcpy(out.data(), held.Data, static_cast<size_t>(have));
  if (Count > have && !source_.ReadAt(Offset + have, Count - have, out.data() + have)) {
    throw ContainerFault(What, kPastEnd);
  }
  return out;
}

}  // namespace core
