#pragma once
// Reads the TIFF structure of a loaded file in its own byte order, Intel ("II") or
// Motorola ("MM"). Every byte goes through Bytes(), the one bounds-checked accessor, so no
// offset or count taken from the file can reach outside the data.

#include <cstdint>
#include <string>
#include <vector>

namespace core {

enum class ByteOrder { Intel, Motorola };

// A run of bytes inside the data: fewer than asked where the data ends, none beyond it.
struct ByteSpan {
  const uint8_t* Data = nullptr;
  uint32_t Size = 0;
};

class ByteOrderReader {
 public:
  // Data holds the file's bytes from file offset Origin on: the whole start of a JPEG file
  // (Origin 0), or the Exif data that another container keeps further into the file.
  ByteOrderReader(const std::vector<uint8_t>& Data, ByteOrder Order, int64_t Origin = 0)
      : data_(Data), order_(Order), origin_(Origin) {}

  ByteOrder Order() const { return order_; }
  // The file offset just past the data: the data's size when it starts the file.
  int64_t Size() const { return origin_ + static_cast<int64_t>(data_.size()); }
  int64_t Origin() const { return origin_; }

  // The Count bytes from file offset Offset on, cut at the end of the data; none before its
  // origin.
  ByteSpan Bytes(int64_t Offset, int64_t Count) const;

  // Uppercase hexadecimal digits of the bytes as they stand in the file.
  std::string StoredHex(int64_t Offset, int64_t Count) const;

  // "0x" and the digits of the Width-byte number at Offset, most significant first, read in
  // the file's byte order. Where the data ends early the digits of the bytes that remain
  // are given ("0x" alone when none remain), as a cut field of the hex listing reads.
  std::string NumberText(int64_t Offset, int64_t Width) const;

 private:
  const std::vector<uint8_t>& data_;
  ByteOrder order_;
  int64_t origin_;
};

}  // namespace core
