#pragma once
// A buffer for JSON text written with plain pointers: a writer asks for room for the most
// characters a piece can take, writes them and says where it stopped. Each piece costs no
// check per character and no append of its own. The buffer's memory is not cleared first,
// as a string's added room would be; its text is appended to the string in one piece when
// the buffer goes.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace core {

class JsonBuffer {
 public:
  // The text goes to the end of Out; Capacity is a first guess of its length.
  JsonBuffer(std::string& Out, size_t Capacity)
      : out_(Out), data_(new char[Capacity]), capacity_(Capacity) {}
  ~JsonBuffer() { out_.append(data_.get(), used_); }
  JsonBuffer(const JsonBuffer&) = delete;
  JsonBuffer& operator=(const JsonBuffer&) = delete;

  // Where the next characters go, with room for at least Bytes of them.
  char* Room(size_t Bytes) {
    if (capacity_ - used_ < Bytes) Grow(Bytes);
    return data_.get() + used_;
  }
  // The characters written at Room's place end at End.
  void Done(char* End) { used_ = static_cast<size_t>(End - data_.get()); }

  void Put(std::string_view Text) {
    char* at = Room(Text.size());
    std::memcpy(at, Text.data(), Text.size());
    Done(at + Text.size());
  }

 private:
  void Grow(size_t bytes) {
    const size_t capacity = std::max(2 * capacity_, used_ + bytes);
    std::unique_ptr<char[]> data(new char[capacity]);
    std::memcpy(data.get(), data_.get(), used_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  std::string& out_;
  std::unique_ptr<char[]> data_;
  size_t capacity_;
  size_t used_ = 0;
};

// The two digits of each number below 100, one pair after the other.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes Value in decimal at At, which has room for 20 characters; the place after it. The
// numbers of an entry are small: those of 32 bits take the short way, two digits a step.
inline char* PutUnsigned(char* At, uint64_t Value) {
  if (Value > 0xFFFFFFFFu) return std::to_chars(At, At + 20, Value).ptr;
  uint32_t v = static_cast<uint32_t>(Value);
  const int digits = v < 10           ? 1
                     : v < 100        ? 2
                     : v < 1000       ? 3
                     : v < 10000      ? 4
                     : v < 100000     ? 5
                     : v < 1000000    ? 6
                     : v < 10000000   ? 7
                     : v < 100000000  ? 8
                     : v < 1000000000 ? 9
                                      : 10;
  char* const end = At + digits;
  char* put = end;
  while (v >= 100) {
    put -= 2;
    std::memcpy(put, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
  }
  if (v >= 10) {
    std::memcpy(put - 2, kDigitPairs + 2 * v, 2);
  } else {
    put[-1] = static_cast<char>('0' + v);
  }
  return end;
}

// The same for a signed number, with room for 20 characters too.
inline char* PutSigned(char* At, int64_t Value) {
  if (Value >= 0) return PutUnsigned(At, static_cast<uint64_t>(Value));
  *At = '-';
  return PutUnsigned(At + 1, 0 - static_cast<uint64_t>(Value));
}

// Copies the characters of Text to At; the place after them.
template <size_t N>
char* PutLiteral(char* At, const char (&Text)[N]) {
  std::memcpy(At, Text, N - 1);
  return At + N - 1;
}

}  // namespace core
