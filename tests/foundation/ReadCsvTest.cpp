/*
 * Checks how ReadCsv turns a file into a lookup from the first field of a record to one chosen
 * value column. ReadCsvFromFile fills a static table and GetValue answers from it, so a load must
 * come before a lookup, and the fixture resets the table between tests. Records end at a carriage
 * return plus line feed, and the last test reaches the same calls from script.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ContentFixture.h"
#include "foundation/ReadCsv.h"

namespace {

class ReadCsvTest : public ContentFixture {
 protected:
  // The table outlives a test because it is static; without the reset a test could be answered
  // from an earlier one's records.
  void SetUp() override {
    ContentFixture::SetUp();
    ReadCsv::Reset();
  }
  std::string Csv(const std::string& name, std::string_view content) {
    std::string path = writable + "/" + name;
    Put(path, content);
    return path;
  }
};

// Splitting only finds field borders: the surrounding quotes stay on the field, and a comma
// between them does not end it.
TEST(ReadCsvSplit, FieldsAndQuotedCommas) {
  struct Case {
    std::string row;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,c", {"a", "", "c"}},
      {"k,\"x,y\",z", {"k", "\"x,y\"", "z"}},
      {"k,\"\"\"q\"\"\"", {"k", "\"\"\"q\"\"\""}},  // doubled quotes stay doubled
      {"k,\"open,never", {"k"}},                    // a field still open at the end is dropped
  };
  for (const auto& c : cases) EXPECT_EQ(ReadCsv::SplitCsvRow(c.row), c.fields) << c.row;
}

TEST_F(ReadCsvTest, ColumnsRecordsAndValues) {
  auto path = Csv("lang.csv",
                  "key,en,fr\r\n"
                  "hello,Hello,Bonjour\r\n"
                  "hello,Again,Encore\r\n"           // the first record of a key wins
                  "\r\n"                             // empty lines are dropped
                  "comma,\"a, b\",x\r\n"             // quoted comma kept whole, quotes stripped
                  "twice,\"\"quoted\"\",y\r\n"       // stored with one quote each side
                  "multi,\"line one\r\n\r\nline two\",z\r\n"  // spans lines; the empty one is lost
                  "short\r\n"                        // no value column: empty text
                  ",skipped,\r\n");                  // empty key: skipped
  ReadCsv::ReadCsvFromFile(path, 0);
  EXPECT_EQ(ReadCsv::GetValue("key"), "en");  // a header row is one more key
  EXPECT_EQ(ReadCsv::GetValue("hello"), "Hello");
  EXPECT_EQ(ReadCsv::GetValue("comma"), "a, b");
  EXPECT_EQ(ReadCsv::GetValue("twice"), "quoted");
  EXPECT_EQ(ReadCsv::GetValue("multi"), "line one\nline two");
  EXPECT_EQ(ReadCsv::GetValue("short"), "");
  // An absent key gives nullopt, which callers can tell from the empty text of "short", a key that
  // exists without a value.
  EXPECT_EQ(ReadCsv::GetValue(""), std::nullopt);
  EXPECT_EQ(ReadCsv::GetValue("missing"), std::nullopt);

  // Column 0 is the first field after the key, so 1 selects "fr". The new column replaces the
  // values loaded before.
  ReadCsv::ReadCsvFromFile(path, 1);
  EXPECT_EQ(ReadCsv::GetValue("hello"), "Bonjour");
}

TEST_F(ReadCsvTest, LoneLineFeedsMakeOneLine) {
  auto path = Csv("lf.csv", "a,1\nb,2\n");
  ReadCsv::ReadCsvFromFile(path, 0);
  // A lone line feed does not end a record, so the file is one row. Its commas split it into "a",
  // "1\nb" and a rest that starts with "2", and column 0 is the middle one.
  EXPECT_EQ(ReadCsv::GetValue("a"), "1\nb");
  EXPECT_EQ(ReadCsv::GetValue("b"), std::nullopt);
}

TEST_F(ReadCsvTest, CacheIsKeyedOnFileAndColumn) {
  auto first = Csv("one.csv", "k,first\r\n");
  auto second = Csv("two.csv", "k,second\r\n");
  ReadCsv::ReadCsvFromFile(first, 0);
  ReadCsv::ReadCsvFromFile(second, 0);  // another file with the same column reloads
  EXPECT_EQ(ReadCsv::GetValue("k"), "second");

  Put(second, "k,changed\r\n");
  ReadCsv::ReadCsvFromFile(second, 0);  // same file and column: cached
  // A change on disk goes unnoticed when the same path and column are requested again.
  EXPECT_EQ(ReadCsv::GetValue("k"), "second");
}

TEST_F(ReadCsvTest, FailedLoadsAreNotCached) {
  std::string missing = writable + "/late.csv";
  EXPECT_THROW(ReadCsv::ReadCsvFromFile(missing, 0), std::runtime_error);
  EXPECT_EQ(ReadCsv::GetValue("k"), std::nullopt);
  Put(missing, "k,v\r\n");
  ReadCsv::ReadCsvFromFile(missing, 0);  // retried, not answered from the failed load
  EXPECT_EQ(ReadCsv::GetValue("k"), "v");
}

TEST_F(ReadCsvTest, UnclosedQuoteFailsButKeepsCompletedRecords) {
  auto path = Csv("bad.csv", "a,1\r\nb,\"open\r\nc,3\r\n");
  try {
    ReadCsv::ReadCsvFromFile(path, 0);
    FAIL() << "expected a format error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "csv文件格式错误");
  }
  EXPECT_EQ(ReadCsv::GetValue("a"), "1");
  // The open quote swallows the rest of the file, so "b" is not stored, while "a" was complete
  // before the error. The load counts as failed, which is why the same path and column are read
  // again below.
  EXPECT_EQ(ReadCsv::GetValue("b"), std::nullopt);
  Put(path, "a,1\r\nb,2\r\n");
  ReadCsv::ReadCsvFromFile(path, 0);
  EXPECT_EQ(ReadCsv::GetValue("b"), "2");
}

}  // namespace

#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"

namespace {

TEST_F(ReadCsvTest, ScriptSurface) {
  auto path = Csv("s.csv", "k,zero,one\r\n");
  JS::ScriptEnvironment env(std::make_shared<JS::MemoryLoader>());
  // Rounding 1.9 would ask for column 2, which this row does not have. The path goes into a
  // single-quoted script string, so it must not contain a quote or a backslash.
  env.Eval("host.ReadCsv.ReadCsvFromFile('" + path + "', 1.9)", "csv");  // index truncated to 1
  EXPECT_EQ(env.Eval<std::string>("host.ReadCsv.GetValue('k')", "csv"), "one");
  // A missing key crosses into script as null, not undefined.
  EXPECT_TRUE(env.Eval<bool>("host.ReadCsv.GetValue('nope') === null", "csv"));
  EXPECT_TRUE(env.Eval<bool>("new host.ReadCsv() instanceof host.ReadCsv", "csv"));
  // The C++ exception arrives as a script error with added text around its message. Only the start
  // is compared, because the stack follows it.
  EXPECT_THAT(env.Eval<std::string>("try { host.ReadCsv.ReadCsvFromFile('/no/such.csv', 0); '' } "
                                    "catch (e) { e.message }",
                                    "csv"),
              ::testing::StartsWith("c# exception:csv file cannot be read: /no/such.csv,stack:"));
}

}  // namespace
