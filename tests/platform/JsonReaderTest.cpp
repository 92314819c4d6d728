#include <gtest/gtest.h>

#include <string>

#include "platform/JsonReader.h"

namespace {

using Platform::JsonReader;

constexpr JsonReader::Limits LIMITS{1 << 20, 16};

// A text that stops inside a UTF-8 sequence is refused, and the parse stays within the text: run
// under AddressSanitizer, a read past the copy's end fails here. The strings are long enough that
// the copy lives on the heap with no spare room behind it.
TEST(JsonReaderTest, TextCutInsideAUtf8SequenceIsRefusedWithoutReadingPastIt) {
    const std::string body(40, 'x');
    for (const char* lead :
         {"\xc3", "\xe3", "\xe3\x81", "\xf0", "\xf0\x9f", "\xf0\x9f\x98", "\xed", "\xf4"}) {
        for (const std::string& text : {"{\"a\":\"" + body + lead, "[\"" + body + lead, "\"" + body + lead}) {
            JsonReader reader;
            EXPECT_FALSE(reader.Parse(text, LIMITS)) << text;
            EXPECT_FALSE(reader.Error().empty());
            EXPECT_TRUE(reader.Root().IsNull());
        }
    }
}

TEST(JsonReaderTest, WholeSequencesStillRead) {
    JsonReader reader;
    ASSERT_TRUE(reader.Parse("{\"a\":\"\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80\"}", LIMITS)) << reader.Error();
    const Platform::JsonValue* a = reader.Root().Member("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetString(), "\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80");
}

} // namespace
