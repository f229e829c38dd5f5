#include "src/transport/TarvoTransport/TarvoTransportPipeDecoder.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "src/foundation/kxcpplib/SafeDisplayText.h"

namespace {

std::string tarvoPipeText(const std::uint8_t* bytes, std::size_t length) {
    if (!SafeDisplayText::isValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes), length))) return {};
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

std::shared_ptr<TarvoTransportPipeDecoder> TarvoTransportPipeDecoder::decoderWithData(platform::Data data) {
    return std::make_shared<TarvoTransportPipeDecoder>(std::move(data));
}

TarvoTransportPipeDecoder::TarvoTransportPipeDecoder(platform::Data data) : data_(std::move(data)) {}

std::string TarvoTransportPipeDecoder::nextToken() {
    if (!more()) return {};
    const auto begin = data_.begin() + static_cast<std::ptrdiff_t>(position_);
    const auto bar = std::find(begin, data_.end(), static_cast<std::uint8_t>('|'));
    const auto length = static_cast<std::size_t>(bar - begin);
    std::string token = tarvoPipeText(data_.data() + position_, length);
    position_ += length;
    if (position_ < data_.size()) ++position_;  // over the '|'
    return token;
}

std::int64_t TarvoTransportPipeDecoder::nextTokenAsInteger() {
    const std::string token = nextToken();
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
    // Saturates instead of overflowing, as a number type of the system would.
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : std::uint64_t{std::numeric_limits<std::int64_t>::max()};
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(token[i] - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative) return static_cast<std::int64_t>(magnitude);
    return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
}

std::string TarvoTransportPipeDecoder::nextTokenWithLength() {
    if (!more()) return {};
    const std::int64_t length = nextTokenAsInteger();
    if (!more() || length < 0) return {};
    const std::size_t take = std::min<std::uint64_t>(static_cast<std::uint64_t>(length), data_.size() - position_);
    std::string token = tarvoPipeText(data_.data() + position_, take);
    position_ = std::min(data_.size(), position_ + take + 1);
    return token;
}
