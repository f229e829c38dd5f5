/*
 * Turns the text of an encrypted general log back into plain entries. decode() walks the content
 * frame by frame: it reads the '|'-separated header, cuts out the envelope by its stated length,
 * decodes the Base64 packet, and decrypts it with an AES key that an RSA-wrapped packet brought.
 * That key is the one piece of state carried from entry to entry, so order counts: a packet
 * without a key can be read only after one that carried it. The first fault ends the walk, and the
 * entries read until then are returned with an error text, which readable() prints last.
 */
#include "testing/gateway/diagnostics/GeneralLogDecoder.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/security/Cipher.h"
#include "platform/security/RsaPrivateKey.h"

namespace testgateway {

namespace {

// Strict about length: the text must be a multiple of four characters. An empty text gives an
// empty vector, not a failure.
std::optional<std::vector<std::uint8_t>> base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // The extra byte keeps the buffer non-empty even for an empty text.
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 1);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t length = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts padding as decoded zero bytes, so one byte is taken off for each '='.
    // "QQ==" makes it return 3, and the two signs bring the length down to 1.
    if (!text.empty() && text.back() == '=') --length;
    if (text.size() > 1 && text[text.size() - 2] == '=') --length;
    out.resize(length);
    return out;
}

// A cursor over the packet bytes. `at` never passes the end, which lets both methods test against
// the bytes left without the subtraction wrapping; a failed call moves nothing.
struct PacketReader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    // Reads n bytes as one big-endian number: 00 00 00 10 gives 16. With n at most 8 no bits are
    // lost.
    bool take(std::size_t n, std::uint64_t& value) {
        if (n > bytes.size() - at) return false;
        value = 0;
        for (std::size_t i = 0; i < n; ++i) value = (value << 8) | bytes[at++];
        return true;
    }
    bool takeBytes(std::uint64_t n, std::vector<std::uint8_t>& out) {
        // n comes from the packet and may be huge, so it is compared with the remainder instead of
        // being added to `at`, where the sum could overflow.
        if (n > bytes.size() - at) return false;
        out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += static_cast<std::size_t>(n);
        return true;
    }
};

// Takes the text up to the next '|' and steps past that separator. Without one, `at` and `out`
// stay as they were.
bool nextField(const std::string& content, std::size_t& at, std::string& out) {
    const std::size_t bar = content.find('|', at);
    if (bar == std::string::npos) return false;
    out = content.substr(at, bar - at);
    at = bar + 1;
    return true;
}

}  // namespace

GeneralLogDecoder::GeneralLogDecoder(std::string pem, std::array<std::uint8_t, 4> marker)
    : pem_(std::move(pem)), marker_(marker) {}

// Parses the key once just to prove that it is usable, so a missing file or a bad key shows up
// here as nullopt and not later, in decode().
std::optional<GeneralLogDecoder> GeneralLogDecoder::fromKeyFile(const std::string& pemPath,
                                                                std::array<std::uint8_t, 4> marker) {
    std::ifstream in(pemPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::string pem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        (void)platform::security::RsaPrivateKey::fromPem(pem);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return GeneralLogDecoder(std::move(pem), marker);
}

std::optional<GeneralLogDecoder> GeneralLogDecoder::demo() {
    return fromKeyFile(KXA_TESTGATEWAY_DIAGNOSTICS_KEY, {'K', 'X', 'L', 'M'});
}

GeneralLogDecoder::Result GeneralLogDecoder::decode(const std::string& content) const {
    Result result;
    const auto privateKey = platform::security::RsaPrivateKey::fromPem(pem_);
    // Outlives the loop pass: a type 1 packet replaces it, and the type 2 packets that follow are
    // decrypted with it.
    std::optional<std::vector<std::uint8_t>> aesKey;
    std::size_t at = 0;
    while (at < content.size()) {
        while (at < content.size() && (content[at] == '\n' || content[at] == '\r')) ++at;
        if (at >= content.size()) break;
        std::string timeText, levelText, lengthText;
        if (!nextField(content, at, timeText) || !nextField(content, at, levelText) ||
            !nextField(content, at, lengthText) || levelText.size() != 1) {
            result.error = "broken frame at byte " + std::to_string(at);
            return result;
        }
        Entry entry;
        std::uint64_t length = 0;
        try {
            entry.timeMs = std::stoll(timeText);
            // The digits-only test keeps out signs and spaces, which stoull would accept. Eighteen
            // digits at most keep the value below 10^18, so neither stoull nor the `length + 1`
            // further down can overflow. The throw lands in the catch just below.
            if (lengthText.empty() || lengthText.find_first_not_of("0123456789") != std::string::npos ||
                lengthText.size() > 18)
                throw std::invalid_argument("length");
            length = std::stoull(lengthText);
        } catch (const std::exception&) {
            result.error = "broken frame numbers at byte " + std::to_string(at);
            return result;
        }
        // The closing '|' must also lie within the content: for a length of 5, at least 6 bytes
        // must be left and the sixth must be the bar.
        if (length + 1 > content.size() - at || content[at + length] != '|') {
            result.error = "entry runs past the content at byte " + std::to_string(at);
            return result;
        }
        const std::string envelope = content.substr(at, static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length) + 1;
        entry.level = levelText[0];
        static const std::string kOpen = "{\"KXCL\":\"";
        // The opening takes 9 characters and the closing 2, so anything shorter than 11 is refused
        // before the comparisons, and the Base64 text between them is the size less 11.
        if (envelope.size() < kOpen.size() + 2 || envelope.compare(0, kOpen.size(), kOpen) != 0 ||
            envelope.compare(envelope.size() - 2, 2, "\"}") != 0) {
            result.error = "entry is not an envelope: " + envelope.substr(0, 60);
            return result;
        }
        const auto packet = base64Decode(envelope.substr(kOpen.size(), envelope.size() - kOpen.size() - 2));
        if (!packet) {
            result.error = "bad Base64";
            return result;
        }
        // Packet layout: version (1 byte, 2), type (1 byte), for type 1 a 4-byte key length and
        // the wrapped key, then a 4-byte IV length, the IV, an 8-byte cipher length and the cipher
        // text. A type 2 packet with 32 cipher bytes is thus 1 + 1 + 4 + 16 + 8 + 32 = 62 bytes
        // long.
        PacketReader reader{*packet};
        std::uint64_t version = 0, type = 0, keyLength = 0, ivLength = 0, cipherLength = 0;
        std::vector<std::uint8_t> wrapped, iv, cipher;
        if (!reader.take(1, version) || version != 2 || !reader.take(1, type) || (type != 1 && type != 2)) {
            result.error = "bad packet header";
            return result;
        }
        if (type == 1) {
            if (!reader.take(4, keyLength) || !reader.takeBytes(keyLength, wrapped)) {
                result.error = "bad wrapped key";
                return result;
            }
            try {
                aesKey = privateKey.decryptPkcs1(wrapped);
            } catch (const std::exception&) {
                result.error = "wrapped key does not decrypt";
                return result;
            }
            entry.carriedKey = true;
        }
        // The last test demands that the packet ends with the cipher text, so trailing bytes are
        // an error.
        if (!reader.take(4, ivLength) || ivLength != 16 || !reader.takeBytes(16, iv) || !reader.take(8, cipherLength) ||
            !reader.takeBytes(cipherLength, cipher) || reader.at != packet->size()) {
            result.error = "bad packet body";
            return result;
        }
        // Catches a type 2 packet with no key before it as well as an unwrapped key that is not 16
        // bytes long.
        if (!aesKey || aesKey->size() != 16) {
            result.error = "entry without a known key";
            return result;
        }
        std::vector<std::uint8_t> plain;
        try {
            plain = platform::security::aesCbcDecrypt(*aesKey, iv, cipher);
        } catch (const std::exception&) {
            result.error = "entry does not decrypt";
            return result;
        }
        // The size is tested first because `end() - 4` is invalid on a shorter text.
        if (plain.size() < 4 || !std::equal(marker_.begin(), marker_.end(), plain.end() - 4)) {
            result.error = "marker missing";
            return result;
        }
        entry.text.assign(plain.begin(), plain.end() - 4);
        entry.key = *aesKey;
        // Reached after the marker check, so no half-read entry gets into the result.
        result.entries.push_back(std::move(entry));
    }
    return result;
}

// Entry text is copied unescaped, so a line break inside it spreads the entry over several lines.
std::string GeneralLogDecoder::readable(const Result& result) {
    std::string out;
    for (const auto& entry : result.entries) {
        out += std::to_string(entry.timeMs);
        out += ' ';
        out += entry.level;
        out += ' ';
        out += entry.text;
        out += '\n';
    }
    if (!result.error.empty()) out += "error: " + result.error + "\n";
    return out;
}

}  // namespace testgateway
