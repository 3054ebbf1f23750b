// The JSON writer: commas and nesting, numbers JSON can hold, and strings escaped with every
// byte that is not UTF-8 written as U+FFFD, so that a strict parser takes any output.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "JsonText.h"

using core::AppendJsonEscaped;
using core::IsValidUtf8;
using core::JsonText;

namespace {

// The UTF-8 encoding of U+FFFD, which replaces each byte that does not belong to a valid sequence.
const std::string kFffd = "\xEF\xBF\xBD";

// Each rejected byte gets its own replacement: the overlong C0 AF gives two, and a surrogate's
// three bytes give three.
TEST(JsonText, escapesAndReplacesWhatIsNoUtf8) {
  struct Case {
    const char* claim;
    std::string in;
    std::string out;
  } cases[] = {
      {"plain text passes", "abc 09~\x7F", "abc 09~\x7F"},
      {"quotes, backslashes and control characters are escaped", "\"\\\n\r\t\x01\x1F",
       "\\\"\\\\\\n\\r\\t\\u0001\\u001f"},
      {"two-, three- and four-byte characters pass", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80",
       "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"},
      {"a lone lead byte", "\xC3", kFffd},
      {"a stray continuation byte", "a\x80z", "a" + kFffd + "z"},
      {"an overlong form", "\xC0\xAF", kFffd + kFffd},
      {"an overlong three-byte form", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
      {"a surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"a sequence cut short by an ASCII byte",
       "\xE3\x81"
       "a",
       kFffd + kFffd + "a"},
      {"Shift-JIS bytes", "\x82\xA0", kFffd + kFffd},
      {"a zero byte", std::string("a\0b", 3), "a\\u0000b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    std::string out;
    AppendJsonEscaped(c.in, out);
    EXPECT_EQ(out, c.out);
    // Quoted, the output must parse as a JSON string.
    EXPECT_TRUE(nlohmann::json::accept("\"" + out + "\""));
    // IsValidUtf8 must agree with the escaper: an input is valid exactly when no replacement
    // appears, which holds since no input here contains U+FFFD itself.
    EXPECT_EQ(IsValidUtf8(c.in), out.find(kFffd) == std::string::npos);
  }
}

// Commas come from the writer's nesting state, not from the caller. NaN and infinity, which JSON
// cannot hold, are written as null.
TEST(JsonText, placesCommasAndWritesOnlyNumbersJsonHolds) {
  std::string out;
  JsonText json(out);
  json.OpenObject();
  json.Key("a");
  json.OpenArray();
  json.Unsigned(4294967295u);
  json.OpenObject();
  json.Key("b");
  json.Null();
  json.KeySigned("c", -2147483648LL);
  json.CloseObject();
  json.Double(2.5);
  json.Double(std::nan(""));
  json.Double(std::numeric_limits<double>::infinity());
  json.OpenArray();
  json.CloseArray();
  json.CloseArray();
  json.KeyUnsigned("d", 0);
  json.Key("e");
  json.String("x");
  json.CloseObject();
  EXPECT_EQ(out, R"({"a":[4294967295,{"b":null,"c":-2147483648},2.5,null,null,[]],"d":0,"e":"x"})");
  EXPECT_TRUE(nlohmann::json::accept(out));
}

}  // namespace
