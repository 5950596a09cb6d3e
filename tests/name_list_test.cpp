// merge's lists of names: LF and CRLF lines, empty lines left out, and every bound told at the
// line that passes it, whichever way the reads cut the text.

#include "cli/name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

struct ListRead {
  bool Ok = false;
  std::vector<std::string> Names;
  std::string Error;
};

// The list read in pieces of `piece` bytes, as reads of a pipe might come.
ListRead ReadInPieces(const std::string& text, std::size_t piece) {
  ListRead read;
  NameListReading reading;
  read.Ok = true;
  for (std::size_t at = 0; read.Ok && at < text.size(); at += piece)
    read.Ok =
        AddNameListText(reading, std::string_view(text).substr(at, piece), read.Names, read.Error);
  if (read.Ok) read.Ok = EndNameList(reading, read.Names, read.Error);
  return read;
}

TEST(NameList, ReadsLinesOfNames) {
  const std::string longest(kMaxListedNameBytes, 'n');
  const struct {
    const char* Why;
    std::string Text;
    std::vector<std::string> Names;
  } cases[] = {
      {"LF lines", "a.json\nb.json\n", {"a.json", "b.json"}},
      {"CRLF lines", "a.json\r\nb.json\r\n", {"a.json", "b.json"}},
      {"empty lines, CRLF ones too", "\n\r\na.json\n\n", {"a.json"}},
      {"a last line without its end", "a.json\nb.json", {"a.json", "b.json"}},
      {"a CR inside a name is kept", "a\rb\n", {"a\rb"}},
      {"the longest name", longest + "\n", {longest}},
      {"the longest name, CRLF", longest + "\r\n", {longest}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases)
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 16}) {
      const ListRead read = ReadInPieces(c.Text, piece);
      EXPECT_TRUE(read.Ok) << c.Why << ": " << read.Error;
      EXPECT_EQ(read.Names, c.Names) << c.Why << ", pieces of " << piece;
    }
}

TEST(NameList, RefusesWhatNoListHolds) {
  const std::string tooLong(kMaxListedNameBytes + 1, 'n');
  const struct {
    const char* Why;
    std::string Text;
    const char* Told;
  } cases[] = {
      {"a name past the longest", "a.json\n" + tooLong + "\n",
       "line 2 is longer than any file name"},
      {"the same, with a CR", tooLong + "\r\n", "line 1 is longer than any file name"},
      {"the same, at the end", tooLong, "line 1 is longer than any file name"},
      {"an endless line", std::string(1 << 20, 'x'), "line 1 is longer than any file name"},
      {"a NUL byte", std::string("a.json\nb\0c\n", 11), "line 2 holds a NUL byte"},
  };
  for (const auto& c : cases)
    for (const std::size_t piece : {std::size_t{7}, std::size_t{1} << 16}) {
      const ListRead read = ReadInPieces(c.Text, piece);
      EXPECT_FALSE(read.Ok) << c.Why;
      EXPECT_EQ(read.Error.rfind(c.Told, 0), 0u) << c.Why << ": " << read.Error;
    }
  // A list is refused as soon as it passes its bound, not at its end: a reading that has come
  // within ten bytes of the bound takes ten more and no eleventh.
  NameListReading reading;
  reading.Bytes = kMaxNameListBytes - 10;
  std::vector<std::string> names;
  std::string error;
  EXPECT_TRUE(AddNameListText(reading, "a.json\nbc\n", names, error)) << error;
  EXPECT_FALSE(AddNameListText(reading, "c", names, error));
  EXPECT_NE(error.find("longer than any list of names"), std::string::npos) << error;
  EXPECT_EQ(names, (std::vector<std::string>{"a.json", "bc"}));
}

TEST(NameList, ShowsAShortPrefixOfALongName) {
  EXPECT_EQ(ShownName("shard-1.json"), "shard-1.json");
  EXPECT_EQ(ShownName(std::string(256, 'a')), std::string(256, 'a'));
  EXPECT_EQ(ShownName(std::string(5000, 'a')), std::string(256, 'a') + "...");
  // "é" is two bytes: one that would straddle the cut is left out whole.
  const std::string accents = std::string(255, 'a') + "\xc3\xa9" + "tail";
  EXPECT_EQ(ShownName(accents), std::string(255, 'a') + "...");
}

}  // namespace
}  // namespace vantrel
