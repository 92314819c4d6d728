#include "platform/JsonReader.h"

#include <cstring>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace Platform {
namespace {

// Passes SAX events on to the document and stops the parse once nesting exceeds the limit.
template <typename Handler> class DepthLimiter {
public:
    DepthLimiter(Handler& handler, unsigned maxDepth) : handler(handler), maxDepth(maxDepth) {}

    bool Null() { return handler.Null(); }
    bool Bool(bool b) { return handler.Bool(b); }
    bool Int(int i) { return handler.Int(i); }
    bool Uint(unsigned u) { return handler.Uint(u); }
    bool Int64(std::int64_t i) { return handler.Int64(i); }
    bool Uint64(std::uint64_t u) { return handler.Uint64(u); }
    bool Double(double d) { return handler.Double(d); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy) {
        return handler.RawNumber(str, length, copy);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) {
        return handler.String(str, length, copy);
    }
    bool StartObject() { return enter() && handler.StartObject(); }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) {
        return handler.Key(str, length, copy);
    }
    bool EndObject(rapidjson::SizeType memberCount) {
        --depth;
        return handler.EndObject(memberCount);
    }
    bool StartArray() { return enter() && handler.StartArray(); }
    bool EndArray(rapidjson::SizeType elementCount) {
        --depth;
        return handler.EndArray(elementCount);
    }

    bool TooDeep() const { return tooDeep; }

private:
    bool enter() {
        if (++depth > maxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    }

    Handler& handler;
    unsigned maxDepth;
    unsigned depth = 0;
    bool tooDeep = false;
};

} // namespace

bool JsonReader::Parse(std::string_view text, rapidjson::Document& document, const Limits& limits,
                       std::string& error) {
    document.SetNull();
    if (text.empty()) {
        error = "empty text";
        return false;
    }
    if (text.size() > limits.MaxBytes) {
        error = "text of " + std::to_string(text.size()) + " bytes is above the limit of " +
                std::to_string(limits.MaxBytes);
        return false;
    }
    // The stream reads a NUL as the end of the text, which would hide whatever follows it.
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        error = "text holds a NUL byte";
        return false;
    }

    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generator = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream stream(text.data(), text.size());
        DepthLimiter<rapidjson::Document> limiter(target, limits.MaxDepth);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
            stream, limiter);
        tooDeep = limiter.TooDeep();
        return !result.IsError();
    };
    document.Populate(generator);
    if (tooDeep) {
        error = "nesting deeper than " + std::to_string(limits.MaxDepth);
        document.SetNull();
        return false;
    }
    if (result.IsError()) {
        error = std::string(rapidjson::GetParseError_En(result.Code())) + " at offset " +
                std::to_string(result.Offset());
        document.SetNull();
        return false;
    }
    return true;
}

} // namespace Platform
