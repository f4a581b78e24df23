// The locale line format (line ends, trimming, quotes, extra '=' pieces, malformed lines) and the
// filling of {n} placeholders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/language_manager.h"

namespace {

using Dictionary = LanguageManager::Dictionary;

// The name becomes part of the test name, so it may hold letters and digits only and must be
// unique in the list.
struct ParseCase {
  const char* name;
  std::string text;
  Dictionary expected;
};

class ParseLocaleTest : public ::testing::TestWithParam<ParseCase> {};

// Whole maps are compared, so a pair too many fails as well as a missing or wrong one.
TEST_P(ParseLocaleTest, ReadsPairs) {
  EXPECT_EQ(LanguageManager::ParseLocale(GetParam().text), GetParam().expected);
}

// Spaces are trimmed before quotes, which is why "  padded  " keeps its inner spaces. A line
// splits at '=' with empty pieces dropped, and the first two are used: SUM = "1+1"=2" gives SUM,
// "1+1" and 2", so the value is 1+1. A value of two quotes is kept as empty text, but one of
// nothing or spaces drops the line. The byte order mark is a separate literal because the A after
// it would be read as another hex digit of \xBF.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLocaleTest,
    ::testing::Values(
        ParseCase{"LineFeeds", "A = \"a\"\nB = \"b\"\n", {{"A", "a"}, {"B", "b"}}},
        ParseCase{"CarriageReturns", "A = \"a\"\rB = \"b\"", {{"A", "a"}, {"B", "b"}}},
        ParseCase{"CrLfAndMixed",
                  "A = \"a\"\r\nB = \"b\"\nC = \"c\"\rD = \"d\"\r\n",
                  {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}}},
        ParseCase{"EmptyLinesSkipped",
                  "\n\r\n\rA = \"a\"\n\n\nB = \"b\"\r\n\r\n",
                  {{"A", "a"}, {"B", "b"}}},
        ParseCase{"KeyAndValueTrimmed", "  \tKEY \t=   \"text\"  \t", {{"KEY", "text"}}},
        ParseCase{"UnquotedValue", "KEY=plain words", {{"KEY", "plain words"}}},
        ParseCase{"SpacesInsideQuotesKept", "KEY = \"  padded  \"", {{"KEY", "  padded  "}}},
        ParseCase{"InnerQuotesKept", "KEY = \"Say \"hi\" now\"", {{"KEY", "Say \"hi\" now"}}},
        ParseCase{"EveryEndQuoteTrimmed", "KEY = \"\"twice\"\"", {{"KEY", "twice"}}},
        ParseCase{"OneSidedQuote", "KEY = \"open", {{"KEY", "open"}}},
        ParseCase{"EmptyQuotedValue", "KEY = \"\"", {{"KEY", ""}}},
        ParseCase{"TextAfterSecondEqualsDropped", "SUM = \"1+1\"=2\"", {{"SUM", "1+1"}}},
        ParseCase{"DoubledEqualsIsOneSeparator", "KEY == \"v\"", {{"KEY", "v"}}},
        ParseCase{"LeadingEqualsDropped", "=KEY=\"v\"", {{"KEY", "v"}}},
        ParseCase{"NoEqualsIgnored", "just words\nA = \"a\"", {{"A", "a"}}},
        ParseCase{"NoValueIgnored", "A =\nB =   \nC = \"c\"", {{"C", "c"}}},
        ParseCase{"NoKeyIgnored", "   = \"orphan\"\nA = \"a\"", {{"A", "a"}}},
        ParseCase{"RepeatedKeyKeepsFirst", "A = \"first\"\nA = \"second\"", {{"A", "first"}}},
        ParseCase{"ByteOrderMarkIgnored",
                  "\xEF\xBB\xBF"
                  "A = \"a\"",
                  {{"A", "a"}}},
        ParseCase{
            "EscapedLineBreaks", "A = \"Bonus\\nLevel \\\\ 3\"", {{"A", "Bonus\nLevel \\ 3"}}},
        ParseCase{"OtherBackslashesKept", "A = \"C:\\temp\\x\"", {{"A", "C:\\temp\\x"}}},
        ParseCase{"Utf8Untouched",
                  "JA = \"日本語のテキスト\"\nAR = \"مرحبًا\"",
                  {{"JA", "日本語のテキスト"}, {"AR", "مرحبًا"}}},
        ParseCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
  const char* name;
  const char* pattern;
  std::vector<std::string> args;
  const char* expected;
};

// Names follow the same rule as those of ParseCase; args[n] is the text for {n}.
class FormatTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextTest, FillsPlaceholders) {
  EXPECT_EQ(FormatText(GetParam().pattern, GetParam().args), GetParam().expected);
}

// A placeholder is digits alone between braces, with an argument at that index. Others stay as
// written, so "{1}" with one argument survives and shows the gap. "{10}" needs the eleventh
// argument, here "ten". The pattern is filled in one pass: an argument that is itself "{0}" comes
// out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatTextTest,
    ::testing::Values(FormatCase{"One", "Level {0}", {"5"}, "Level 5"},
                      FormatCase{"OrderFollowsIndex", "{1} of {0}", {"a", "b"}, "b of a"},
                      FormatCase{"Repeated", "{0}-{0}", {"x"}, "x-x"},
                      FormatCase{"NoArgumentKept", "USE {0}×STAR {1}", {"7"}, "USE 7×STAR {1}"},
                      FormatCase{
                          "OtherBracesKept", "{} {x} {0:00} {-1} {", {"9"}, "{} {x} {0:00} {-1} {"},
                      FormatCase{"TwoDigitIndex",
                                 "{10}",
                                 {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"},
                                 "ten"},
                      FormatCase{"ArgumentsAreNotReexpanded", "{0}", {"{0}"}, "{0}"},
                      FormatCase{"Utf8Around", "第{0}关", {"12"}, "第12关"}),
    [](const auto& info) { return std::string(info.param.name); });

// The braced list mixes an int, an int64_t, a literal and a std::string, so callers need not
// convert numbers to text first. The negative value checks that the sign is kept.
TEST(FormatTextArgs, TakesNumbersAndTexts) {
  EXPECT_EQ(FormatText("{0} {1} {2} {3}", {3, int64_t{-40}, "ab", std::string("cd")}),
            "3 -40 ab cd");
}

}  // namespace
