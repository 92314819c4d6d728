#include "platform/JsonReader.h"

#include <cstring>

#include <rapidjson/error/en.h>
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

bool JsonReader::fail(std::string reason) {
    error = std::move(reason);
    document.SetNull();
    return false;
}

bool JsonReader::Parse(std::string_view text, const Limits& limits) {
    error.clear();
    document.SetNull();
    if (text.empty()) {
        return fail("empty text");
    }
    if (text.size() > limits.MaxBytes) {
        return fail("text of " + std::to_string(text.size()) + " bytes is above the limit of " +
                    std::to_string(limits.MaxBytes));
    }
    // The parse stops at a NUL, which would hide whatever follows it.
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        return fail("text holds a NUL byte");
    }

    buffer.assign(text);
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generator = [&](rapidjson::Document& target) {
        rapidjson::InsituStringStream stream(buffer.data());
        DepthLimiter<rapidjson::Document> limiter(target, limits.MaxDepth);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag>(stream,
                                                                                                   limiter);
        tooDeep = limiter.TooDeep();
        return !result.IsError();
    };
    document.Populate(generator);
    if (tooDeep) {
        return fail("nesting deeper than " + std::to_string(limits.MaxDepth));
    }
    if (result.IsError()) {
        return fail(std::string(rapidjson::GetParseError_En(result.Code())) + " at offset " +
                    std::to_string(result.Offset()));
    }
    return true;
}

} // namespace Platform
