#include "src/dataservices/Request/F2TransactionReply.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "platform/foundation/JsonSerialization.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"

namespace {

constexpr const char* kF2ReplyNoResponse = "No response from server";
constexpr const char* kF2ReplyParseFailure = "Failed parsing response";

[[noreturn]] void f2ReplyFail() { throw BackendErrorException(-1, kF2ReplyParseFailure); }

// A cursor over the '|'-delimited fields of a payload; never reads past its end.
class F2ReplyFields {
public:
    explicit F2ReplyFields(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ >= text_.size(); }

    // The text up to the next "|" (or the end), stepping over the "|".
    std::string_view nextField() {
        const auto bar = text_.find('|', position_);
        const auto end = bar == std::string_view::npos ? text_.size() : bar;
        const auto field = text_.substr(position_, end - position_);
        position_ = bar == std::string_view::npos ? text_.size() : bar + 1;
        return field;
    }

    // `count` bytes, then a "|" or the end of the payload.
    std::string_view nextCounted(std::size_t count) {
        if (count > text_.size() - position_) f2ReplyFail();
        const auto value = text_.substr(position_, count);
        position_ += count;
        if (position_ < text_.size()) {
            if (text_[position_] != '|') f2ReplyFail();
            ++position_;
        }
        return value;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// A decimal integer, the whole field; an optional leading "-" only where allowed.
template <typename T>
bool f2ReplyDecimal(std::string_view field, T& out) {
    if (field.empty()) return false;
    const auto* first = field.data();
    const auto* last = field.data() + field.size();
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last;
}

bool f2ReplyLooksLikeJson(std::string_view text) {
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return c == '{' || c == '[';
    }
    return false;
}

}  // namespace

F2TransactionReply::F2TransactionReply(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

void F2TransactionReply::initWithPayload(const char* data, std::size_t length, const std::string& /*serverType*/) {
    const std::string_view text(data != nullptr ? data : "", data != nullptr ? length : 0);
    if (text.empty()) throw BackendErrorException(-1, kF2ReplyNoResponse);

    if (f2ReplyLooksLikeJson(text)) {
        if (auto parsed = platform::JsonSerialization::tryParse(text)) {
            json_ = std::move(*parsed);
            return;
        }
        f2ReplyFail();
    }

    F2ReplyFields fields(text);
    int code = 0;
    if (!f2ReplyDecimal(fields.nextField(), code)) f2ReplyFail();
    if (code != 0) throw BackendErrorException(code, std::string(fields.nextField()));

    F2Pair::Array pairs;
    while (!fields.atEnd()) {
        const std::string key(fields.nextField());
        if (fields.atEnd()) f2ReplyFail();
        std::size_t count = 0;
        // Unsigned parsing refuses a sign, so "-1" fails here as it should.
        if (!f2ReplyDecimal(fields.nextField(), count)) f2ReplyFail();
        pairs.push_back(F2Pair::create(key, std::string(fields.nextCounted(count))));
    }
    pairs_ = std::move(pairs);
}
