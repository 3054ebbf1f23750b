/*
 * Escapes bytes as JSON string text and writes the pieces of a JSON value into one string.
 * PutJsonEscaped copies plain bytes eight at a time and passes valid UTF-8 sequences through
 * unchanged; it escapes ASCII that needs it and writes U+FFFD for any other byte. JsonText uses
 * first_ and afterKey_ to track whether a comma is owed. A value right after its key takes none,
 * and Open sets first_ so that the first member of a nested object or array takes none either.
 */
#include "JsonText.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "JsonBuffer.h"
#include "JsonEscape.h"
#include "Utf8Sequence.h"

namespace core {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr size_t kMaxKey = 60;                   // characters of a key

// A byte that continues a character: 0x80-0xBF.
bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

bool IsValidUtf8(std::string_view Bytes) {
  for (size_t at = 0; at < Bytes.size();) {
    const size_t length = platform::Utf8SequenceLength(Bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

char* PutJsonEscaped(std::string_view Bytes, char* Out) {
  const char* in = Bytes.data();
  const size_t size = Bytes.size();
  size_t at = 0;
  while (at < size) {
    // CopyPlain runs only while at least eight bytes remain, so its full-word writes stay within
    // the room of kMaxEscapedBytes per remaining byte.
    const size_t plain = CopyPlain(in + at, size - at, Out);
    Out += plain;
    at += plain;
    if (at == size) break;
    const unsigned char c = static_cast<unsigned char>(in[at]);
    // Where the byte order is unknown, CopyPlain stops at the start of the word, so plain ASCII
    // can still arrive here and is taken one byte at a time.
    if (kPlainAscii[c]) {
      *Out++ = static_cast<char>(c);
      ++at;
      continue;
    }
    // Most characters here are Japanese: three bytes whose lead byte needs no check of the
    // second byte's range (all but E0 and ED), taken without the full validation.
    size_t length = 0;
    // The check size - at > 2 makes sure both continuation bytes exist before they are read. E0
    // and ED lead bytes limit the range of the second byte, so they go through the full check
    // below.
    if (c >= 0xE1 && c <= 0xEF && c != 0xED && size - at > 2 && IsContinuation(in[at + 1]) &&
        IsContinuation(in[at + 2])) {
      length = 3;
    } else if (c >= 0x80) {
      length = platform::Utf8SequenceLength(Bytes, at);
    }
    // A length of 0 marks a byte that starts no valid sequence.
    if (length > 1) {
      std::memcpy(Out, in + at, length);
      Out += length;
      at += length;
      continue;
    }
    // A byte that starts no valid sequence, or ASCII that needs escaping.
    Out = c >= 0x80 ? PutLiteral(Out, kReplacement) : PutAsciiEscaped(c, Out);
    ++at;
  }
  return Out;
}

void AppendJsonEscaped(std::string_view Bytes, std::string& Out) {
  const size_t start = Out.size();
  // The string is sized for the worst case of six characters per byte, then cut back to where
  // writing stopped. For the two bytes a" it reserves 12 characters and keeps 3: a\".
  Out.resize(start + kMaxEscapedBytes * Bytes.size());
  Out.resize(static_cast<size_t>(PutJsonEscaped(Bytes, Out.data() + start) - Out.data()));
}

void JsonText::AppendUpTo(const char* text, const char* end) {
  // By length: the library appends a range of pointers as a replace, which costs more.
  out_.append(text, static_cast<size_t>(end - text));
}

void JsonText::Separate() {
  // A comma is written only after an earlier value in the same container, and never straight after
  // a key.
  if (!first_ && !afterKey_) out_ += ',';
  first_ = false;
  afterKey_ = false;
}

void JsonText::Open(char bracket) {
  Separate();
  out_ += bracket;
  first_ = true;
}

void JsonText::Close(char bracket) {
  // Clearing first_ makes a sibling that follows the closed container get its comma.
  out_ += bracket;
  first_ = false;
}

size_t JsonText::PutKey(std::string_view key, char* text) {
  size_t length = 0;
  if (!first_ && !afterKey_) text[length++] = ',';
  // The key is cut to kMaxKey so that it fits text. The buffer holds kMaxKey + 4 characters: a
  // comma, two quotes and a colon besides the key.
  if (key.size() > kMaxKey) key = key.substr(0, kMaxKey);
  text[length++] = '"';
  std::memcpy(text + length, key.data(), key.size());
  length += key.size();
  text[length++] = '"';
  text[length++] = ':';
  first_ = false;
  afterKey_ = true;
  return length;
}

void JsonText::Key(std::string_view Key) {
  char text[kMaxKey + 4];
  out_.append(text, PutKey(Key, text));
}

void JsonText::KeyUnsigned(std::string_view Key, uint64_t Value) {
  char text[kMaxKey + 4 + 24];
  const size_t length = PutKey(Key, text);
  // The number is written here without Separate, so afterKey_ is cleared by hand. Otherwise the
  // next key would miss its comma.
  afterKey_ = false;
  AppendUpTo(text, std::to_chars(text + length, text + sizeof text, Value).ptr);
}

void JsonText::KeySigned(std::string_view Key, int64_t Value) {
  char text[kMaxKey + 4 + 24];
  const size_t length = PutKey(Key, text);
  afterKey_ = false;
  AppendUpTo(text, std::to_chars(text + length, text + sizeof text, Value).ptr);
}

void JsonText::String(std::string_view Bytes) {
  Separate();
  out_ += '"';
  AppendJsonEscaped(Bytes, out_);
  out_ += '"';
}

void JsonText::Unsigned(uint64_t Value) {
  Separate();
  char text[24];
  AppendUpTo(text, std::to_chars(text, text + sizeof text, Value).ptr);
}

void JsonText::Signed(int64_t Value) {
  Separate();
  char text[24];
  AppendUpTo(text, std::to_chars(text, text + sizeof text, Value).ptr);
}

void JsonText::Double(double Value) {
  // Null calls Separate itself, so it is not called here first.
  if (!std::isfinite(Value)) return Null();
  Separate();
  char text[32];
  AppendUpTo(text, std::to_chars(text, text + sizeof text, Value).ptr);
}

void JsonText::Null() {
  Separate();
  out_ += "null";
}

}  // namespace core
