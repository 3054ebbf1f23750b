#include "FieldOps.h"

#include <algorithm>
#include <cstring>

#include "FastFormat.h"
#include "Int32.h"
#include "TextOps.h"

using platform::Copy;
using platform::CopyView;
using platform::IntToStr;
using platform::StrToInt;

namespace core {

std::string ReverseByteOrder(const std::string& Text) {
  // The pairs are written in place: one allocation instead of an append per pair.
  const size_t pairs = Text.size() / 2;
  std::string reversed(2 + 2 * pairs, '0');
  char* out = reversed.data();
  *out++ = '0';
  *out++ = 'x';
  for (size_t pair = 0; pair < pairs; ++pair) {
    // The last pair ends at the last character; an odd first character is left out.
    const size_t end = Text.size() - 2 * pair;
    *out++ = Text[end - 2];
    *out++ = Text[end - 1];
  }
  return reversed;
}

std::string OffsetPrefixed(int32_t Position, const std::string& Text) {
  char prefix[kMaxOffsetPrefix];
  const size_t length = WriteOffsetPrefix(Position, prefix);
  std::string line;
  line.reserve(length + Text.size());
  line.append(prefix, length);
  line += Text;
  return line;
}

size_t WriteOffsetPrefix(int32_t Position, char* Out) {
  // IntToHex(Position / 2, 5) and "H  : ", for every line of the listing.
  return FormatOffsetPrefix(static_cast<uint32_t>(Position / 2), Out);
}

namespace {

// An entry cut short by the end of the HexImage: each field "0x" and the pairs that remain,
// stored in Row when there is one.
size_t WriteCutEntry(std::string_view Entry, EntryRow* Row, char* Out) {
  // Characters of Entry (position, length) of Tag, Type, Count and Value.
  static constexpr int32_t kFields[4][2] = {{1, 4}, {5, 4}, {9, 8}, {17, 8}};
  static constexpr std::string EntryRow::*kRowFields[4] = {&EntryRow::Tag, &EntryRow::Type,
                                                           &EntryRow::Count, &EntryRow::Value};
  size_t length = 0;
  for (int field = 0; field < 4; ++field) {
    const std::string_view piece = CopyView(Entry, kFields[field][0], kFields[field][1]);
    const size_t start = length;
    Out[length++] = '0';
    Out[length++] = 'x';
    // The last pair ends at the last character; an odd first character is left out.
    for (size_t end = piece.size(); end >= 2; end -= 2) {
      Out[length++] = piece[end - 2];
      Out[length++] = piece[end - 1];
    }
    if (Row != nullptr) (Row->*kRowFields[field]).assign(Out + start, length - start);
    Out[length++] = ' ';
  }
  return length;
}

}  // namespace

size_t WriteSplitEntry(AnalysisState& State, std::string_view Entry, TableKind Kind,
                       int32_t Position, char* Out) {
  EntryTable& table = Kind == TableKind::Ifd0   ? State.Ifd0Table
                      : Kind == TableKind::Ifd1 ? State.Ifd1Table
                                                : State.SubIfdTable;
  // The tag 0x8769 stands in the file as 69 87.
  if (Kind == TableKind::Ifd0 && Entry.substr(0, 4) == "6987") State.ExifPointerPos = Position;
  EntryRow* const row = table.RowToWrite(State.RowCounter);
  State.RowCounter = Add32(State.RowCounter, 1);
  if (Entry.size() >= 24) {
    FormatEntry(Entry.data(), Out, row);  // a whole entry, the usual case
    return kEntryTextLength;
  }
  if (Entry.empty()) {
    // An entry wholly past the end of the HexImage, as most of a huge count's entries are.
    std::memcpy(Out, "0x 0x 0x 0x ", 12);
    if (row != nullptr) *row = {"0x", "0x", "0x", "0x"};
    return 12;
  }
  return WriteCutEntry(Entry, row, Out);
}

std::string AsciiValueText(AnalysisState& State, const EntryRow& Row) {
  const int32_t offset = Add32(StrToInt(Row.Value), State.TiffBase);
  const int32_t count = StrToInt(Row.Count);
  // Copy at most the TextBuffer's size, and only bytes inside LoadBuffer.
  const int64_t wanted = std::clamp<int64_t>(count, 0, kTextBufferSize);
  int64_t taken = 0;
  if (offset >= 0) {
    while (taken < wanted && offset + taken < kLoadBufferSize &&
           State.LoadBuffer[static_cast<size_t>(offset + taken)] != 0) {
      State.TextBuffer[static_cast<size_t>(taken)] =
          static_cast<char>(State.LoadBuffer[static_cast<size_t>(offset + taken)]);
      ++taken;
    }
  }
  std::fill(State.TextBuffer.begin() + taken, State.TextBuffer.begin() + wanted, '\0');
  return std::string(State.TextBuffer.data(), static_cast<size_t>(taken));
}

std::string ReadAsciiValue(AnalysisState& State, const std::string& HexImage, int32_t RowIndex) {
  const EntryRow& row = State.Ifd0Table.At(RowIndex);
  const int32_t offset = Add32(StrToInt(row.Value), State.TiffBase);
  const int32_t count = StrToInt(row.Count);
  const std::string_view digits = CopyView(HexImage, Add32(Mul32(2, offset), 1), Mul32(2, count));
  return Joined({row.Tag, "   ", digits, "   ", AsciiValueText(State, row)});
}

std::string Joined(std::initializer_list<std::string_view> Pieces) {
  size_t length = 0;
  for (const std::string_view piece : Pieces) length += piece.size();
  std::string text;
  text.reserve(length);
  for (const std::string_view piece : Pieces) text += piece;
  return text;
}

std::string RationalLine(std::string_view Tag, const std::string& Numerator,
                         const std::string& Denominator, const char* Label) {
  const int32_t d = StrToInt(Denominator);
  const int32_t n = StrToInt(Numerator);
  return Joined({Tag, "  ", Numerator, "  ", Denominator, Label, IntToStr(n), "/", IntToStr(d)});
}

int32_t LowShort(const std::string& Value) {
  const int32_t length = static_cast<int32_t>(Value.size());
  return StrToInt("0x" + Copy(Value, length - 3, 4));
}

}  // namespace core
