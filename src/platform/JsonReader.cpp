#include "platform/JsonReader.h"

#include <cstring>
#include <limits>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

namespace Platform {
namespace {

constexpr std::size_t UTF8_TAIL_PADDING = 4;

} // namespace

// Receives the parser's events and lays the values out: the values of open containers wait on a
// stack, and a closed container's children move to the store in one block.
class JsonReader::Builder {
public:
    Builder(std::vector<JsonValue>& store, unsigned maxDepth) : store(store), maxDepth(maxDepth) {}

    bool Null() { return add(JsonValue::Kind::Null); }
    bool Bool(bool b) { return add(b ? JsonValue::Kind::True : JsonValue::Kind::False); }
    bool Int(int i) { return addInteger(i); }
    bool Uint(unsigned u) { return addInteger(u); }
    bool Int64(std::int64_t i) { return addInteger(i); }
    bool Uint64(std::uint64_t u) { return addNumber(static_cast<double>(u), false, 0); }
    bool Double(double d) { return addNumber(d, false, 0); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
    bool String(const char* str, rapidjson::SizeType length, bool) {
        JsonValue value;
        value.kind = JsonValue::Kind::String;
        value.text = str;
        value.length = length;
        pending.push_back(value);
        return true;
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return String(str, length, copy); }
    bool StartObject() { return open(); }
    bool EndObject(rapidjson::SizeType memberCount) { return close(JsonValue::Kind::Object, memberCount); }
    bool StartArray() { return open(); }
    bool EndArray(rapidjson::SizeType elementCount) { return close(JsonValue::Kind::Array, elementCount); }

    bool TooDeep() const { return tooDeep; }
    // The one value left once the text is read.
    JsonValue Root() const { return pending.empty() ? JsonValue() : pending.back(); }

private:
    bool add(JsonValue::Kind kind) {
        JsonValue value;
        value.kind = kind;
        pending.push_back(value);
        return true;
    }
    bool addNumber(double number, bool isInt, std::int32_t intValue) {
        JsonValue value;
        value.kind = JsonValue::Kind::Number;
        value.number = number;
        value.isInt = isInt;
        value.intValue = intValue;
        pending.push_back(value);
        return true;
    }
    bool addInteger(std::int64_t i) {
        bool fits =
            i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
        return addNumber(static_cast<double>(i), fits, fits ? static_cast<std::int32_t>(i) : 0);
    }
    bool open() {
        if (starts.size() >= maxDepth) {
            tooDeep = true;
            return false;
        }
        starts.push_back(pending.size());
        return true;
    }
    bool close(JsonValue::Kind kind, rapidjson::SizeType count) {
        std::size_t start = starts.back();
        starts.pop_back();
        JsonValue container;
        container.kind = kind;
        container.length = count;
        container.firstChild = store.size();
        store.insert(store.end(), pending.begin() + static_cast<std::ptrdiff_t>(start), pending.end());
        pending.resize(start);
        pending.push_back(container);
        return true;
    }

    std::vector<JsonValue>& store;
    std::vector<JsonValue> pending;
    std::vector<std::size_t> starts;
    unsigned maxDepth;
    bool tooDeep = false;
};

bool JsonReader::fail(std::string reason) {
    error = std::move(reason);
    root = JsonValue();
    store.clear();
    return false;
}

bool JsonReader::Parse(std::string_view text, const Limits& limits) {
    error.clear();
    store.clear();
    root = JsonValue();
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

    // The encoding check reads a whole UTF-8 sequence before judging it, up to three bytes past its
    // lead byte, even when the text ends inside it: the padding keeps those reads within the copy
    // (a NUL is never a continuation byte, so the cut sequence is still refused).
    buffer.reserve(text.size() + UTF8_TAIL_PADDING);
    buffer.assign(text);
    buffer.append(UTF8_TAIL_PADDING, '\0');
    // Roughly one value per six characters of a saved game.
    store.reserve(text.size() / 6);
    Builder builder(store, limits.MaxDepth);
    rapidjson::InsituStringStream stream(buffer.data());
    rapidjson::Reader reader;
    // Recursion is bounded: the builder stops the parse past MaxDepth.
    rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag>(stream, builder);
    if (builder.TooDeep()) {
        return fail("nesting deeper than " + std::to_string(limits.MaxDepth));
    }
    if (result.IsError()) {
        return fail(std::string(rapidjson::GetParseError_En(result.Code())) + " at offset " +
                    std::to_string(result.Offset()));
    }

    // The store no longer moves: child indices become pointers.
    root = builder.Root();
    auto link = [this](JsonValue& value) {
        if (value.kind == JsonValue::Kind::Array || value.kind == JsonValue::Kind::Object) {
            value.children = store.data() + value.firstChild;
        }
    };
    for (JsonValue& value : store) {
        link(value);
    }
    link(root);
    return true;
}

} // namespace Platform
