#pragma once
// A small writer of JSON text straight into a string, without a document tree: objects,
// arrays, keys, strings, numbers and null, with the commas put in by the writer. Strings
// are escaped as JSON requires, and bytes that are not UTF-8 are written as U+FFFD, so the
// text is valid JSON whatever bytes a file holds.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

class JsonText {
 public:
  explicit JsonText(std::string& Out) : out_(Out) {}

  void OpenObject() { Open('{'); }
  void CloseObject() { Close('}'); }
  void OpenArray() { Open('['); }
  void CloseArray() { Close(']'); }
  // The key of the next value of an object: at most 60 characters that need no escaping.
  void Key(std::string_view Key);

  // A key and its number in one piece, for the many small fields of an entry.
  void KeyUnsigned(std::string_view Key, uint64_t Value);
  void KeySigned(std::string_view Key, int64_t Value);

  void String(std::string_view Bytes);
  void Unsigned(uint64_t Value);
  void Signed(int64_t Value);
  // Shortest form that reads back as Value; null for an infinity or NaN, which JSON lacks.
  void Double(double Value);
  void Null();

 private:
  void Open(char bracket);
  void Close(char bracket);
  // Writes the comma before a value that follows another in its object or array.
  void Separate();
  // Appends the characters from Text up to End.
  void AppendUpTo(const char* text, const char* end);
  // Puts the comma (when needed), the quoted key and the colon into Text; their length.
  size_t PutKey(std::string_view key, char* text);

  std::string& out_;
  bool first_ = true;      // nothing written yet in the innermost object or array
  bool afterKey_ = false;  // a key was written, its value comes next
};

// Bytes as a JSON string's contents (without the quotes): escaped, invalid UTF-8 as U+FFFD.
void AppendJsonEscaped(std::string_view Bytes, std::string& Out);

// The most characters that one byte becomes in a JSON string: "\u001f".
constexpr size_t kMaxEscapedBytes = 6;
// The same written to Out, which has room for kMaxEscapedBytes per byte of Bytes; returns
// the place after the last character written.
char* PutJsonEscaped(std::string_view Bytes, char* Out);

// Whether Bytes are valid UTF-8.
bool IsValidUtf8(std::string_view Bytes);

}  // namespace core
