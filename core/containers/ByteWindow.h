#pragma once
// Bounded reading of a file's structure: every offset and length that a container reader
// takes from the file goes through ByteWindow, which checks it against the file's size and
// against a fixed budget of bytes read per file before a byte is read. A check that fails
// throws ContainerFault, which names the element and says what is wrong with it.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

// The most bytes that the extended analysis reads of a non-JPEG file: its headers, boxes
// and chunks on the way to the Exif data, and that data.
constexpr int64_t kContainerReadCap = int64_t{4} << 20;

// Where bytes come from: a file (pread) or bytes in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int64_t Size() const = 0;
  // Reads Count bytes at Offset into Out; false when fewer could be read.
  virtual bool ReadAt(int64_t Offset, int64_t Count, uint8_t* Out) const = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* Data, size_t Size) : data_(Data), size_(Size) {}
  int64_t Size() const override { return static_cast<int64_t>(size_); }
  bool ReadAt(int64_t Offset, int64_t Count, uint8_t* Out) const override;

 private:
  const uint8_t* data_;
  size_t size_;
};

// A regular file, opened without waiting as ReadFileStart opens it; its size is taken once.
class FileSource : public ByteSource {
 public:
  // Null when Path cannot be opened as a regular file.
  static std::unique_ptr<FileSource> Open(const std::string& Path);
  ~FileSource() override;
  int64_t Size() const override { return size_; }
  bool ReadAt(int64_t Offset, int64_t Count, uint8_t* Out) const override;

 private:
  FileSource(int Handle, int64_t Size) : handle_(Handle), size_(Size) {}
  int handle_;
  int64_t size_;
};

// A named element of a container, for messages: "ボックス iloc" at its file offset. Its texts
// are not copied: the message is put together only when a fault is raised, so that the
// checks on the way cost nothing.
struct Element {
  const char* Kind;       // Shift-JIS, e.g. "ボックス"
  const char* Code = "";  // the box's or chunk's four characters, or empty
  int64_t At = 0;
};

// What is wrong with a container: "KIND CODE（オフセット 0xAT）が壊れています：REASON".
class ContainerFault : public std::runtime_error {
 public:
  ContainerFault(const Element& What, const std::string& Reason);
};

// The most boxes, chunks or items that one level of a container may hold.
constexpr int64_t kMaxElements = 1 << 16;

// Reasons of faults, shared by the readers.
extern const char kPastEnd[];    // the element reaches past the end of the file
extern const char kOverCap[];    // reading it would pass the bytes-read budget
extern const char kTooSmall[];   // a size smaller than the element's own header
extern const char kTooMany[];    // more elements than any real file has
extern const char kBadField[];   // a field with a value that has no meaning
extern const char kSamePlace[];  // a pointer back to a place already visited

class ByteWindow {
 public:
  // Prefix: the file's first bytes, read already; they count towards the budget and are
  // kept, so that whatever lies in them is never read again.
  ByteWindow(const ByteSource& Source, std::vector<uint8_t> Prefix,
             int64_t Cap = kContainerReadCap);
  // The same with the first PrefixCount bytes in room that was not filled with zeros before
  // they were read: the window never looks past the bytes it holds.
  ByteWindow(const ByteSource& Source, std::unique_ptr<uint8_t[]> Prefix, int64_t PrefixCount,
             int64_t Cap);

  int64_t FileSize() const { return size_; }
  int64_t BytesRead() const { return read_; }
  int64_t Remaining() const { return cap_ - read_; }

  // The Count bytes at Offset (Count at most 64 KiB), valid until the next call. Throws
  // ContainerFault for What when they are not all inside the file or the budget is spent.
  // Bytes among the first bytes, where most fields lie, are found without a call.
  const uint8_t* Need(int64_t Offset, int64_t Count, const Element& What) {
    // The first bytes lie inside the file: the constructor cuts them to its size.
    if (Offset >= 0 && Count >= 0 && Offset <= firstCount_ && Count <= firstCount_ - Offset) {
      return first_ + Offset;
    }
    return NeedFurther(Offset, Count, What);
  }

  // The Count bytes at Offset where the first bytes hold them all, else null: nothing is
  // read or charged. Valid until the first bytes grow (GrowFromStart, TakeFirst).
  const uint8_t* HeldFirst(int64_t Offset, int64_t Count) const {
    if (Offset >= 0 && Count >= 0 && Offset <= firstCount_ && Count <= firstCount_ - Offset) {
      return first_ + Offset;
    }
    return nullptr;
  }

  // Says that the Count bytes at Offset are needed next, so that they cost one read: reads
  // them as the last block when they are at most 64 KiB, inside the file, not held yet and
  // within the budget, else does nothing (Need and Take then read, or fault, as without it).
  void Prefetch(int64_t Offset, int64_t Count);

  // A copy of the Count bytes at Offset, for data that the analysis keeps.
  std::vector<uint8_t> Take(int64_t Offset, int64_t Count, const Element& What);

  // From now on, bytes after the first bytes are read by growing the first bytes up to them,
  // where the budget allows: for a file whose data is taken from its start (TakeFirst) as
  // far as its elements reach, so that the bytes on the way are read once, in one piece.
  void GrowFromStart();

  // The file's first Count bytes (Count as Affordable(0, ...) gives it), moved out of the
  // window, which holds no first bytes afterwards. Throws as Take.
  std::vector<uint8_t> TakeFirst(int64_t Count, const Element& What);

  // The most of Count bytes at Offset that Take can still read within the budget.
  int64_t Affordable(int64_t Offset, int64_t Count) const;

  // Throws unless [Offset, Offset + Count) lies inside the file.
  void CheckInside(int64_t Offset, int64_t Count, const Element& What) const;

 private:
  const uint8_t* NeedFurther(int64_t Offset, int64_t Count, const Element& What);
  void Charge(int64_t Count, const Element& What);
  // Makes the first bytes the file's first End bytes (End inside the file, paid for).
  void GrowTo(int64_t End, const Element& What);
  // Reads Count bytes at Offset, all inside the file and paid for, as the last block.
  bool ReadBlock(int64_t Offset, int64_t Count);
  // The bytes from Offset on that the first bytes or the last block hold.
  struct Held {
    const uint8_t* Data;
    int64_t Count;
  };
  Held HeldAt(int64_t Offset) const;

  const ByteSource& source_;
  int64_t size_;
  int64_t cap_;
  int64_t read_ = 0;
  // The file's first bytes: firstCount_ of them at first_, which lie in firstRead_ as they
  // were given, or in grown_ once they may grow or be taken.
  std::unique_ptr<uint8_t[]> firstRead_;
  std::vector<uint8_t> grown_;
  const uint8_t* first_ = nullptr;
  int64_t firstCount_ = 0;
  // Makes grown_ hold the first bytes.
  void HoldFirstInVector();
  bool growFromStart_ = false;
  // The bytes from blockStart_ on, read last: blockCount_ of them, in room for
  // blockRoom_ that is kept from block to block and never filled with zeros first.
  std::unique_ptr<uint8_t[]> block_;
  int64_t blockRoom_ = 0;
  int64_t blockCount_ = 0;
  int64_t blockStart_ = 0;
};

// Numbers stored in a given byte order, at P.
inline uint32_t Be16(const uint8_t* P) {
  return uint32_t{P[0]} << 8 | P[1];
}
inline uint32_t Be32(const uint8_t* P) {
  return Be16(P) << 16 | Be16(P + 2);
}
inline uint64_t Be64(const uint8_t* P) {
  return uint64_t{Be32(P)} << 32 | Be32(P + 4);
}
inline uint32_t Le32(const uint8_t* P) {
  return uint32_t{P[3]} << 24 | uint32_t{P[2]} << 16 | uint32_t{P[1]} << 8 | P[0];
}

}  // namespace core
