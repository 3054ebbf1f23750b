/*
 * Tests the functions that turn IFD entries, as runs of hex digits, into listing text and table
 * rows, and that read ASCII values back out of the load buffer. WriteSplitEntry is the centre. It
 * writes an entry's listing text, stores the four fields in the table of the given kind, advances
 * RowCounter, and for IFD0 records where an Exif pointer stood. AsciiValueText and ReadAsciiValue
 * then take a stored row and read the value bytes that it points to, relative to TiffBase. Most
 * tests start from a fresh AnalysisState, so earlier rows and pointers cannot leak between cases.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "Exceptions.h"
#include "FieldOps.h"

using core::AnalysisState;
using core::AsciiValueText;
using core::BuildHexImage;
using core::EntryRow;
using core::EntryTable;
using core::kMaxSplitEntry;
using core::OffsetPrefixed;
using core::ReadAsciiValue;
using core::ReverseByteOrder;
using core::TableKind;
using core::WriteSplitEntry;
using platform::EConvertError;

namespace {

// The listing text that WriteSplitEntry writes.
std::string SplitEntry(AnalysisState& state, const std::string& entry, TableKind kind,
                       int32_t position) {
  // WriteSplitEntry returns the number of characters it wrote, which becomes the string's length
  // here, so nothing past them is read.
  char text[kMaxSplitEntry];
  return std::string(text, WriteSplitEntry(state, entry, kind, position, text));
}

std::string HexImageOf(const AnalysisState& state) {
  std::string image;
  BuildHexImage(state, image);
  return image;
}

// Pairs are taken from the end, and an odd length loses its first character: "ABCDE" drops 'A' and
// gives "BCDE", which becomes pairs BC, DE, then DEBC. An empty or one-character text gives the
// bare "0x".
TEST(ReverseByteOrder, reversesTheBytePairs) {
  struct Case {
    const char* text;
    const char* reversed;
  } cases[] = {{"", "0x"},
               {"A", "0x"},
               {"ABC", "0xBC"},
               {"0F01", "0x010F"},
               {"9E000000", "0x0000009E"},
               {"03", "0x03"},
               {"ABCDE", "0xDEBC"}};
  for (const Case& c : cases) EXPECT_EQ(ReverseByteOrder(c.text), c.reversed) << c.text;
}

// The position counts hex digits, so the byte offset is position / 2, truncated: 25 gives 12,
// which is 0C, and 29999 gives 14999, which is 3A97. -3 / 2 is -1, shown as eight F digits once
// taken as a 32-bit unsigned value.
TEST(OffsetPrefixed, showsTheByteOffsetOfThePosition) {
  EXPECT_EQ(OffsetPrefixed(0, "FFD8"), "00000H  : FFD8");
  EXPECT_EQ(OffsetPrefixed(1, "x"), "00000H  : x");
  EXPECT_EQ(OffsetPrefixed(2, "x"), "00001H  : x");
  EXPECT_EQ(OffsetPrefixed(25, ""), "0000CH  : ");
  EXPECT_EQ(OffsetPrefixed(29999, ""), "03A97H  : ");
  EXPECT_EQ(OffsetPrefixed(-1, ""), "00000H  : ");     // rounds toward zero
  EXPECT_EQ(OffsetPrefixed(-3, ""), "FFFFFFFFH  : ");  // wrapped below zero
  EXPECT_EQ(OffsetPrefixed(INT32_MIN + 1, ""), "C0000001H  : ");
}

// Every digit value at every place and every width from five to eight digits, against the
// C library's formatting.
TEST(OffsetPrefixed, writesTheDigitsOfAnyOffset) {
  // An int64_t counter so that stepping past INT32_MAX ends the loop instead of overflowing.
  // Dividing by 4096 adds small positions that come out as five, six and seven digit offsets.
  for (int64_t position = INT32_MIN; position <= INT32_MAX; position += 104729) {
    for (const int32_t p :
         {static_cast<int32_t>(position), static_cast<int32_t>(position / 4096)}) {
      char expected[32];
      std::snprintf(expected, sizeof expected, "%05XH  : x", static_cast<uint32_t>(p / 2));
      ASSERT_EQ(OffsetPrefixed(p, "x"), expected) << p;
    }
  }
}

// The second entry's tag, 6987 reversed, is 0x8769. That sets ExifPointerPos to the position
// passed in, 133, and its value 26010000 reads as 0x00000126.
TEST(WriteSplitEntry, storesTheFieldsAndReturnsTheListingText) {
  AnalysisState state;
  EXPECT_EQ(SplitEntry(state, "0F010200060000009E000000", TableKind::Ifd0, 23),
            "0x010F 0x0002 0x00000006 0x0000009E ");
  const EntryRow& row = state.Ifd0Table.At(0);
  EXPECT_EQ(row.Tag, "0x010F");
  EXPECT_EQ(row.Type, "0x0002");
  EXPECT_EQ(row.Count, "0x00000006");
  EXPECT_EQ(row.Value, "0x0000009E");
  EXPECT_EQ(state.RowCounter, 1);
  EXPECT_EQ(state.ExifPointerPos, 0);

  SplitEntry(state, "698704000100000026010000", TableKind::Ifd0, 133);
  EXPECT_EQ(state.ExifPointerPos, 133);
  EXPECT_EQ(state.Ifd0Table.At(1).Value, "0x00000126");
}

TEST(WriteSplitEntry, recordsTheExifPointerOnlyForIfd0) {
  AnalysisState state;
  SplitEntry(state, "698704000100000026010000", TableKind::Ifd1, 133);
  SplitEntry(state, "698704000100000026010000", TableKind::SubIfd, 133);
  EXPECT_EQ(state.ExifPointerPos, 0);
  EXPECT_EQ(state.Ifd1Table.At(0).Tag, "0x8769");
  EXPECT_EQ(state.SubIfdTable.At(1).Tag, "0x8769");
}

// An IFD0 entry cut short by the end of the HexImage still names the pointer when its whole
// tag is there.
TEST(WriteSplitEntry, recordsTheExifPointerOfACutEntry) {
  // "6987" holds the whole tag and so sets the pointer. "698" is short of it, and "6988" reverses
  // to 0x8869, which is another tag.
  const struct {
    const char* entry;
    int32_t pointer;
  } cases[] = {{"6987", 9}, {"69870400", 9}, {"698", 0}, {"", 0}, {"6988", 0}};
  for (const auto& c : cases) {
    AnalysisState state;
    SplitEntry(state, c.entry, TableKind::Ifd0, 9);
    EXPECT_EQ(state.ExifPointerPos, c.pointer) << c.entry;
  }
}

// Every call adds a row, even an empty one, which is why RowCounter reaches 3. With 12 digits the
// count gets "0600" and the value gets nothing. With 15 digits the count gets the 7 digits
// "0600000", drops the first '0', and reverses 60 00 00 to 000060.
TEST(WriteSplitEntry, keepsShortAndEmptyEntries) {
  AnalysisState state;
  EXPECT_EQ(SplitEntry(state, "", TableKind::Ifd0, 0), "0x 0x 0x 0x ");
  EXPECT_EQ(state.Ifd0Table.At(0).Value, "0x");
  EXPECT_EQ(SplitEntry(state, "0F0102000600", TableKind::Ifd0, 0), "0x010F 0x0002 0x0006 0x ");
  // A field cut to an odd length loses its first character, as ReverseByteOrder does.
  EXPECT_EQ(SplitEntry(state, "0F0102000600000", TableKind::Ifd0, 0), "0x010F 0x0002 0x000060 0x ");
  EXPECT_EQ(state.Ifd0Table.At(2).Count, "0x000060");
  EXPECT_EQ(state.RowCounter, 3);
}

// IFD0 and SubIFD rows are read by the interpretation, so those tables grow; nothing reads
// IFD1's rows, whose table keeps its first 50 while every entry still gives its text.
TEST(WriteSplitEntry, growsTheReadTablesBeyondFiftyRows) {
  // RowCounter counts all 300 calls even for IFD1, whose table stops holding rows after 50.
  for (const TableKind kind : {TableKind::Ifd0, TableKind::Ifd1, TableKind::SubIfd}) {
    AnalysisState state;
    for (int k = 0; k < 300; ++k) {
      EXPECT_EQ(SplitEntry(state, "0F0102000600000000000000", kind, 0),
                "0x010F 0x0002 0x00000006 0x00000000 ");
    }
    const EntryTable& table = kind == TableKind::Ifd0   ? state.Ifd0Table
                              : kind == TableKind::Ifd1 ? state.Ifd1Table
                                                        : state.SubIfdTable;
    const int32_t rows = kind == TableKind::Ifd1 ? 50 : 300;
    EXPECT_EQ(table.Size(), rows) << static_cast<int>(kind);
    EXPECT_EQ(table.At(rows - 1).Tag, "0x010F") << static_cast<int>(kind);
    EXPECT_EQ(state.RowCounter, 300);
  }
}

// A state whose TIFF header is at file offset 12, with Bytes at file offset 12 + Value.
AnalysisState StateWithValue(uint32_t value, const std::string& bytes) {
  // The entry's Value is an offset from the TIFF header, so its bytes go to LoadBuffer[TiffBase +
  // value].
  AnalysisState state;
  state.TiffBase = 12;
  std::memcpy(&state.LoadBuffer[12 + value], bytes.data(), bytes.size());
  return state;
}

EntryRow Row(const char* count, const char* value) {
  return {"0x010F", "0x0002", count, value};
}

// The count limits the copy as well: a count of 1 gives "A" before the zero is reached.
TEST(AsciiValueText, takesTheBytesBeforeTheFirstZero) {
  AnalysisState state = StateWithValue(0x9E, std::string("AB\0\0", 4));
  EXPECT_EQ(AsciiValueText(state, Row("0x00000004", "0x0000009E")), "AB");
  EXPECT_EQ(AsciiValueText(state, Row("0x00000001", "0x0000009E")), "A");
}

// "XY" after "ABCDEF" must not come back as "XYCDEF". With count 7, the byte after "F" is the
// buffer's zero and ends the text.
TEST(AsciiValueText, carriesNothingOverFromAnEarlierCopy) {
  AnalysisState state = StateWithValue(0x10, "ABCDEF");
  std::memcpy(&state.LoadBuffer[12 + 0x40], "XY", 2);
  EXPECT_EQ(AsciiValueText(state, Row("0x00000007", "0x00000010")), "ABCDEF");
  EXPECT_EQ(AsciiValueText(state, Row("0x00000002", "0x00000040")), "XY");
  EXPECT_EQ(AsciiValueText(state, Row("0x00000000", "0x00000040")), "");
}

TEST(AsciiValueText, findsValuesFromTheRealTiffHeader) {
  AnalysisState state;
  state.TiffBase = 30;  // a JFIF segment before the Exif segment
  std::memcpy(&state.LoadBuffer[30 + 8], "MAKER", 6);
  EXPECT_EQ(AsciiValueText(state, Row("0x00000006", "0x00000008")), "MAKER");
}

// Filling with 'Q' leaves no zero to end a copy early, so each length shows exactly how many bytes
// were copied. 0x3A89 + 12 is 14997, which leaves 3 of the 15000 bytes.
TEST(AsciiValueText, neverReadsOrWritesOutsideItsBuffers) {
  AnalysisState state;
  state.TiffBase = 12;
  std::memset(state.LoadBuffer.data(), 'Q', state.LoadBuffer.size());
  struct Case {
    const char* count;
    const char* value;
    size_t length;
  } cases[] = {
      {"0x00000004", "0x00003A89", 3},  // 3 bytes before the end of the buffer
      {"0xFFFFFFFF", "0x00000000", 0},  // a negative count copies nothing
      {"0x80000000", "0x00000000", 0},
      {"0x00001000", "0x00000000", 256},  // at most the TextBuffer's size
      {"0x00000010", "0x7FFFFFFF", 0},    // wraps to a negative offset
      {"0x00000010", "0x80000000", 0},
      {"0x00000010", "0xFFFFFFF0", 0},   // -16 + 12 < 0
      {"0x00000010", "0xFFFFFFF4", 16},  // -12 + 12 = offset 0
      {"0x00000010", "0x00003A8C", 0},   // 15000: just outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsciiValueText(state, Row(c.count, c.value)).size(), c.length)
        << c.count << " " << c.value;
  }
}

// Both fields are bad, and the message naming "0y" shows that Value is converted first.
TEST(AsciiValueText, convertsValueBeforeCount) {
  AnalysisState state;
  try {
    AsciiValueText(state, Row("0x", "0y"));
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message.substr(0, 5), "'0y' ");
  }
}

// The middle part is the hex image's digits for the count's 4 bytes at the value offset. The text
// stops at the zero.
TEST(ReadAsciiValue, joinsTagHexDigitsAndText) {
  AnalysisState state = StateWithValue(0x9E, std::string("ABC\0", 4));
  SplitEntry(state, "0F010200040000009E000000", TableKind::Ifd0, 0);
  EXPECT_EQ(ReadAsciiValue(state, HexImageOf(state), 0), "0x010F   41424300   ABC");
}

// The bytes beyond those set are still zero, so the digits are zeros and the text is empty.
TEST(ReadAsciiValue, showsZerosForAValueBeyondTheReadBytes) {
  AnalysisState state;
  state.TiffBase = 12;
  SplitEntry(state, "0F01020004000000F4270000", TableKind::Ifd0, 0);  // offset 10200
  EXPECT_EQ(ReadAsciiValue(state, HexImageOf(state), 0), "0x010F   00000000   ");
}

// Row 0 was never written, so its fields are empty strings, and converting "" raises the error.
TEST(ReadAsciiValue, raisesTheConversionErrorForARowNeverFilled) {
  AnalysisState state;
  try {
    ReadAsciiValue(state, HexImageOf(state), 0);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message.substr(0, 3), "'' ");
  }
}

}  // namespace
