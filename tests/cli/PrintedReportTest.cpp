#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportText.h"
#include "ShiftJis.h"

using cli::PrintedReport;

namespace {

// The line converted on its own.
std::string Whole(const std::string& Sjis) {
  std::string out;
  platform::AppendSjisAsUtf8(Sjis, out);
  return out;
}

// Every pair of bytes after a byte from 0x80 up, amid ASCII of both kinds (below 0x40 and
// from 0x40 on, which can be the second byte of a character): broken and half characters,
// a second byte that is "\" or a CR, bytes that start no character, and lines that end in
// a lead byte. The report, converted in one piece, is each line converted on its own.
TEST(PrintedReport, convertsEveryLineAsTheLineAloneConverts) {
  for (int first = 0x80; first <= 0xFF; ++first) {
    std::string out = "kept";
    PrintedReport report(out, false);
    report.Start();
    std::string expected = "kept";
    for (int second = 0; second <= 0xFF; ++second) {
      const char a = static_cast<char>(first);
      const char b = static_cast<char>(second);
      for (const std::string& line :
           {std::string{'0', 'x', a, b, 'A', a, ' ', b, a, a, b, '\\', a}, std::string{b, a}}) {
        report.Add(line);
        expected += Whole(line) + "\n";
      }
    }
    report.Finish();
    ASSERT_EQ(out, expected) << std::hex << first;
  }
}

// Both forms side by side: the saved file's bytes with CR LF, UTF-8 with LF; each line and
// the whole text as printed, before and after Finish; Clear takes the lines back.
TEST(PrintedReport, printsEachFormWithItsLineEnds) {
  // "露出時間" in Shift-JIS, then values that differ from line to line.
  const std::string label = "\x98\x49\x8F\x6F\x8E\x9E\x8A\xD4";
  const std::string labelUtf8 = "\xE9\x9C\xB2\xE5\x87\xBA\xE6\x99\x82\xE9\x96\x93";
  const std::vector<std::string> lines = {"0x829A  " + label + "  1/60", "", "ASCII"};
  for (const bool sjis : {true, false}) {
    SCOPED_TRACE(sjis ? "Shift-JIS" : "UTF-8");
    const std::string end = sjis ? "\r\n" : "\n";
    const std::string first = "0x829A  " + (sjis ? label : labelUtf8) + "  1/60";
    const std::string printed = first + end + end + "ASCII" + end;
    std::string out = "==> a.jpg <==" + end;
    PrintedReport report(out, sjis);
    report.Start();
    for (const std::string& line : lines) report.Add(line);
    for (const bool finished : {false, true}) {
      if (finished) report.Finish();
      ASSERT_EQ(report.Count(), 3);
      EXPECT_EQ(report.Strings(0), first);
      EXPECT_EQ(report.Strings(1), "");
      EXPECT_EQ(report.Strings(2), "ASCII");
      EXPECT_EQ(report.Text(), printed);
    }
    EXPECT_EQ(out, "==> a.jpg <==" + end + printed);
    report.Clear();
    report.Finish();
    EXPECT_EQ(out, "==> a.jpg <==" + end);
    EXPECT_EQ(report.Count(), 0);
  }
}

// One report object serves file after file, as a thread's does: a long report (lines longer
// and more than any room made so far) leaves none of its bytes in a short one after it.
TEST(PrintedReport, startsEachReportWithoutTheEarlierOnesBytes) {
  const std::string label = "\x98\x49\x8F\x6F";  // "露出" in Shift-JIS
  for (const bool sjis : {true, false}) {
    SCOPED_TRACE(sjis ? "Shift-JIS" : "UTF-8");
    std::string out;
    PrintedReport report(out, sjis);
    report.Start();
    std::string expected;
    for (int k = 0; k < 300; ++k) {
      const std::string line = std::string(static_cast<size_t>(k) * 7, 'x') + label;
      report.Add(line);
      expected += (sjis ? line : Whole(line)) + (sjis ? "\r\n" : "\n");
    }
    report.Finish();
    ASSERT_EQ(out, expected);
    out.clear();
    report.Start();
    report.Add("short");
    report.Add("");
    EXPECT_EQ(report.Text(), sjis ? "short\r\n\r\n" : "short\n\n");
    report.Finish();
    EXPECT_EQ(out, sjis ? "short\r\n\r\n" : "short\n\n");
    EXPECT_EQ(report.Count(), 2);
    EXPECT_EQ(report.Strings(0), "short");
  }
}

}  // namespace
