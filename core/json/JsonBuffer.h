#pragma once
// A buffer for JSON text written with plain pointers: a writer asks for room for the most
// characters a piece can take, writes them and says where it stopped. Each piece costs no
// check per character and no append of its own. The buffer's memory is not cleared first,
// as a string's added room would be; its text is appended to the string in one piece when
// the buffer goes.

#include <algorithm>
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

// Copies the characters of Text to At; the place after them.
template <size_t N>
char* PutLiteral(char* At, const char (&Text)[N]) {
  std::memcpy(At, Text, N - 1);
  return At + N - 1;
}

}  // namespace core
