// The print layout against a recording printer: row positions, cuts, tabs and paging.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "PageOrder.h"
#include "PrintLayout.h"

using output::CharsPerLine;
using output::CutLine;
using output::ExpandTabs;
using output::PageOrder;
using output::PageSequence;
using output::PrintFontName;
using output::PrintLines;
using output::PrintSurface;
using platform::Exception;
using platform::TStringList;

namespace {

// Records every printer operation as a line of text; TextOut as "x,y:text".
class RecordingSurface : public PrintSurface {
 public:
  // The font height is passed negative, as a font height value is; the layout still steps rows 100
  // units apart for -100, so it uses the magnitude.
  RecordingSurface(int pageWidth, int pageHeight, int charWidth, int fontHeight)
      : pageWidth_(pageWidth),
        pageHeight_(pageHeight),
        charWidth_(charWidth),
        fontHeight_(fontHeight) {}

  // Every call, including the one that throws, is appended before failOn is checked, so a failing
  // operation is always the last entry but one, or the last.
  std::vector<std::string> log;
  // Matched as a prefix of the entry, so "100,0:a" fails the first row drawn at the top of a page
  // whose text starts with "a"; empty never fails.
  std::string failOn;  // the operation that raises, if any
  bool failWithStdException = false;

  void BeginDoc() override { Record("BeginDoc"); }
  void NewPage() override { Record("NewPage"); }
  void EndDoc() override { Record("EndDoc"); }
  // AbortDoc skips Record, so it is logged but can never throw, even while the failure it follows
  // is still set.
  void AbortDoc() override { log.push_back("AbortDoc"); }
  int PageWidth() override { return pageWidth_; }
  int PageHeight() override { return pageHeight_; }
  void SetFontName(const std::string& Name) override { Record("Name " + Name); }
  void SetFontSize(int Points) override { Record("Size " + std::to_string(Points)); }
  int FontHeight() override { return fontHeight_; }
  // Fixed pitch by byte count: a double-byte character measures two widths.
  int TextWidth(const std::string& Text) override {
    return charWidth_ * static_cast<int>(Text.size());
  }
  void TextOut(int X, int Y, const std::string& Text) override {
    Record(std::to_string(X) + "," + std::to_string(Y) + ":" + Text);
  }

  // Only the drawn rows and page breaks, for the paging cases.
  std::vector<std::string> Pages() const {
    std::vector<std::string> out;
    for (const std::string& entry : log) {
      // rfind with position 0 is a prefix test; only TextOut at the left margin x 100 and page
      // breaks are kept, so document start, font and end drop out.
      if (entry == "NewPage" || entry.rfind("100,", 0) == 0) out.push_back(entry);
    }
    return out;
  }

 private:
  void Record(const std::string& entry) {
    log.push_back(entry);
    // The entry is pushed first, which is why a failing BeginDoc leaves exactly {"BeginDoc"} in
    // the log.
    if (!failOn.empty() && entry.rfind(failOn, 0) == 0) {
      // Two exception types let the failure tests check that both a platform Exception and a
      // std::exception reach the caller with their message.
      if (failWithStdException) throw std::runtime_error("device gone");
      throw Exception("printer failed");
    }
  }
  int pageWidth_, pageHeight_, charWidth_, fontHeight_;
};

TStringList Report(const std::vector<std::string>& lines) {
  TStringList report;
  for (const std::string& line : lines) report.Add(line);
  return report;
}

// Eight bytes per row (150 + 8 * 10 wide), rows 100 high, two rows per page (250 high).
RecordingSurface SmallPage() {
  // (230 - 150) / 10 gives 8 bytes per row, and 250 / 100 gives rows at y 0 and 100 only.
  return RecordingSurface(230, 250, 10, -100);
}

}  // namespace

// The expectations follow (pageWidth - 150) / charWidth, rounded down to even, with two as the
// floor: 4800 gives 4650 / 50 = 93, made 92.
TEST(CharsPerLine, isTheEvenCountOfCharactersLeftAfterTheAllowance) {
  struct Case {
    int pageWidth, charWidth, expected;
  } cases[] = {
      {4760, 50, 92},  // 4610 / 50 = 92.2
      {4800, 50, 92},  // 93 made even
      {4750, 50, 92},  // exactly 92
      {150 + 3 * 50, 50, 2},
      {150 + 2 * 50, 50, 2},
      // Too narrow for two characters, or no width at all: still two, so cutting ends.
      {150 + 50, 50, 2},
      {100, 50, 2},
      {4760, 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharsPerLine(c.pageWidth, c.charWidth), c.expected)
        << c.pageWidth << " / " << c.charWidth;
  }
}

// Tabs become eight spaces wherever they stand, not up to the next tab column.
TEST(ExpandTabs, replacesEveryTabWithEightSpacesWherever) {
  const std::string eight(8, ' ');
  struct Case {
    std::string line, expected;
  } cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"\tabc", eight + "abc"},
      {"abc\t", "abc" + eight},
      {"a\t\tb", "a" + eight + eight + "b"},
      {"\t", eight},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandTabs(c.line), c.expected) << c.line;
}

// Cuts go after the byte count, one byte earlier when that would split a lead byte from its trail:
// "abc" plus the character plus "d" at 4 would end a row on the lead byte, so the row is "abc".
TEST(CutLine, cutsAfterCharsPerLineBytesButNeverInsideADoubleByteCharacter) {
  const std::string hiragana = "\x82\xA0";  // one double-byte character
  struct Case {
    const char* claim;
    std::string text;
    int chars;
    std::vector<std::string> rows;
  } cases[] = {
      {"empty line gives one empty row", "", 8, {""}},
      {"exact fit is one row", "abcdefgh", 8, {"abcdefgh"}},
      {"one over leaves a single byte", "abcdefghi", 8, {"abcdefgh", "i"}},
      {"twice the width is two full rows", "abcdefghABCDEFGH", 8, {"abcdefgh", "ABCDEFGH"}},
      {"double-byte character on the cut moves down",
       "abc" + hiragana + "d",
       4,
       {"abc", hiragana + "d"}},
      {"double-byte character ending on the cut stays",
       "ab" + hiragana + "cd",
       4,
       {"ab" + hiragana, "cd"}},
      // 0x82 as a trail byte is no lead byte: the characters are counted from the start.
      {"trail byte with a lead value is not a lead",
       "a\x82\x82\x82\xA0",
       3,
       {"a\x82\x82", "\x82\xA0"}},
      {"lone lead byte at the end is one byte", "abcd\x82", 4, {"abcd", "\x82"}},
      {"all double-byte", hiragana + hiragana + hiragana, 4, {hiragana + hiragana, hiragana}},
      {"count below two is taken as two", "abcde", 0, {"ab", "cd", "e"}},
      {"count of one is taken as two", hiragana + "a", 1, {hiragana, "a"}},
      {"negative count is taken as two", "abc", -5, {"ab", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CutLine(c.text, c.chars), c.rows) << c.claim;
}

// Even with no lines the document is opened, the font set, and closed, with no page break.
TEST(PrintLines, emptyReportStartsAndEndsADocumentWithNoText) {
  RecordingSurface surface = SmallPage();
  PrintLines(Report({}), surface);
  const std::vector<std::string> expected = {"BeginDoc", "Name " + PrintFontName(), "Size 12",
                                             "EndDoc"};
  EXPECT_EQ(surface.log, expected);
}

// The empty line still takes a row at y 100, filling the page, so "cd" needs a NewPage.
TEST(PrintLines, setsTheFontAfterStartingAndDrawsRowsAtTheLeftMargin) {
  RecordingSurface surface = SmallPage();
  PrintLines(Report({"ab", "", "cd"}), surface);
  const std::vector<std::string> expected = {"BeginDoc", "Name " + PrintFontName(),
                                             "Size 12",  "100,0:ab",
                                             "100,100:", "NewPage",
                                             "100,0:cd", "EndDoc"};
  EXPECT_EQ(surface.log, expected);
}

// A row break happens only when another row must be drawn, so a page that ends full never adds a
// trailing empty page; "123456789" cuts into 8 + 1, and the 1 needs the next page.
TEST(PrintLines, pagesAndCutsAsTheRowsRunOut) {
  struct Case {
    const char* claim;
    std::vector<std::string> lines;
    std::vector<std::string> printed;
  } cases[] = {
      {"two lines fill a page and leave no empty page", {"a", "b"}, {"100,0:a", "100,100:b"}},
      {"a third line starts the next page",
       {"a", "b", "c"},
       {"100,0:a", "100,100:b", "NewPage", "100,0:c"}},
      {"a piece on the last row breaks the page at once",
       {"a", "123456789"},
       {"100,0:a", "100,100:12345678", "NewPage", "100,0:9"}},
      {"a last piece on the last row waits for another line",
       {"1234567812345678"},
       {"100,0:12345678", "100,100:12345678"}},
      {"a line after a full page of pieces begins a new page",
       {"1234567812345678", "x"},
       {"100,0:12345678", "100,100:12345678", "NewPage", "100,0:x"}},
      {"one tab in a line of chars-7 bytes fills one row", {"\t"}, {"100,0:        "}},
      {"one tab in a line of chars-6 bytes is cut", {"a\t"}, {"100,0:a       ", "100,100: "}},
      {"a line of three rows crosses a page",
       {"x", std::string(20, 'z')},
       {"100,0:x", "100,100:zzzzzzzz", "NewPage", "100,0:zzzzzzzz", "100,100:zzzz"}},
  };
  for (const Case& c : cases) {
    // A fresh surface per case keeps one case's log out of the next.
    RecordingSurface surface = SmallPage();
    PrintLines(Report(c.lines), surface);
    EXPECT_EQ(surface.Pages(), c.printed) << c.claim;
    // Each case must still end the document normally.
    EXPECT_EQ(surface.log.back(), "EndDoc") << c.claim;
  }
}

// 4760 - 150 = 4610, / 50 = 92.2, giving 92 bytes, so 93 x's leave one for the second row.
TEST(PrintLines, measuresCharsPerLineFromTheWidthOfA) {
  // A4 at 600 dpi with the 12-point font: 92 bytes per row, 6 of 100 rows on the page.
  RecordingSurface surface(4760, 6800, 50, -100);
  PrintLines(Report({std::string(93, 'x')}), surface);
  const std::vector<std::string> printed = {"100,0:" + std::string(92, 'x'), "100,100:x"};
  EXPECT_EQ(surface.Pages(), printed);
}

// With a page 50 high no full row fits, yet each row is drawn, one per page, rather than looping
// or dropping lines.
TEST(PrintLines, pageShorterThanALineStillPrintsEveryRowOnePerPage) {
  RecordingSurface surface(230, 50, 10, -100);
  PrintLines(Report({"a", "b"}), surface);
  const std::vector<std::string> printed = {"100,0:a", "NewPage", "100,0:b"};
  EXPECT_EQ(surface.Pages(), printed);
}

// The third line needs the first NewPage, which throws; the document is abandoned with AbortDoc,
// never ended, and the original exception passes on unchanged.
TEST(PrintLines, printerFailureAbandonsTheDocumentAndPassesOn) {
  for (bool stdException : {false, true}) {
    RecordingSurface surface = SmallPage();
    surface.failOn = "NewPage";
    surface.failWithStdException = stdException;
    try {
      PrintLines(Report({"a", "b", "c"}), surface);
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), stdException ? "device gone" : "printer failed");
    }
    EXPECT_EQ(surface.log.back(), "AbortDoc");
    for (const std::string& entry : surface.log) EXPECT_NE(entry, "EndDoc");
  }
}

// When BeginDoc itself throws, nothing is open, so no AbortDoc follows.
TEST(PrintLines, failureToStartAbandonsNothing) {
  RecordingSurface surface = SmallPage();
  surface.failOn = "BeginDoc";
  EXPECT_THROW(PrintLines(Report({"a"}), surface), Exception);
  const std::vector<std::string> expected = {"BeginDoc"};
  EXPECT_EQ(surface.log, expected);
}

// Page indexes are zero based; collated copies repeat the whole run, uncollated copies repeat each
// page in place, last page first reverses the page order within either, and zero copies counts as
// one.
TEST(PageSequence, repeatsAndOrdersThePages) {
  struct Case {
    const char* name;
    int pages;
    PageOrder order;
    std::vector<int> expected;
  } cases[] = {
      {"one copy", 3, {1, true, false}, {0, 1, 2}},
      {"last page first", 3, {1, true, true}, {2, 1, 0}},
      {"collated copies", 2, {2, true, false}, {0, 1, 0, 1}},
      {"uncollated copies", 2, {2, false, false}, {0, 0, 1, 1}},
      {"uncollated, last page first", 2, {2, false, true}, {1, 1, 0, 0}},
      {"collated, last page first", 2, {2, true, true}, {1, 0, 1, 0}},
      {"no copies counts as one", 2, {0, true, false}, {0, 1}},
      {"no pages", 0, {3, true, false}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PageSequence(c.pages, c.order), c.expected) << c.name;
}

// Three lines on two-row pages make pages [a, b] and [c]; two collated copies last page first give
// 1, 0, 1, 0, all within one BeginDoc and EndDoc with a NewPage between them.
TEST(PrintLinesInPageOrder, sendsEveryCopyOfEveryPageInOneDocument) {
  RecordingSurface surface = SmallPage();
  PrintLines(Report({"a", "b", "c"}), surface, PageOrder{2, true, true});
  const std::vector<std::string> printed = {"100,0:c", "NewPage", "100,0:a", "100,100:b", "NewPage",
                                            "100,0:c", "NewPage", "100,0:a", "100,100:b"};
  EXPECT_EQ(surface.Pages(), printed);
  EXPECT_EQ(surface.log.front(), "BeginDoc");
  EXPECT_EQ(surface.log.back(), "EndDoc");
}

// A default PageOrder must give a log identical to the call without one, tabs, cuts and the
// trailing empty line included.
TEST(PrintLinesInPageOrder, oneCopyFirstPageFirstPrintsAsWithoutOrder) {
  RecordingSurface plain = SmallPage();
  RecordingSurface ordered = SmallPage();
  const std::vector<std::string> lines = {"a", "\tb", "0123456789", ""};
  PrintLines(Report(lines), plain);
  PrintLines(Report(lines), ordered, PageOrder());
  EXPECT_EQ(ordered.log, plain.log);
}

// The first top-of-page row with "a" fails, before any copy completes; the document is still
// abandoned.
TEST(PrintLinesInPageOrder, printerFailureAbandonsTheDocument) {
  RecordingSurface surface = SmallPage();
  surface.failOn = "100,0:a";
  EXPECT_THROW(PrintLines(Report({"a", "b", "c"}), surface, PageOrder{2, false, false}), Exception);
  EXPECT_EQ(surface.log.back(), "AbortDoc");
  for (const std::string& entry : surface.log) EXPECT_NE(entry, "EndDoc");
}
