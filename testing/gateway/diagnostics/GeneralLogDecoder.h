#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

// The log service's reader of the client's general log: framed entries
// ("<ms>|<level letter>|<length>|<text>|\n") whose texts are encrypted envelopes
// ({"KXCL":"<Base64 packet>"}). It unwraps each AES key with the service's private key, decrypts
// every entry and checks the four-byte marker that ends it. Written apart from the client's code,
// so a fault of the client's format cannot hide in both.
class GeneralLogDecoder {
public:
    struct Entry {
        std::int64_t timeMs = 0;
        char level = 'I';
        bool carriedKey = false;
        std::vector<std::uint8_t> key;  // the AES key it was read with
        std::string text;  // decrypted, marker removed
    };
    struct Result {
        std::vector<Entry> entries;
        std::string error;  // empty when every entry was read
    };

    // The service's private key (PEM file) and the marker shared with the client.
    static std::optional<GeneralLogDecoder> fromKeyFile(const std::string& pemPath, std::array<std::uint8_t, 4> marker);
    // The demo key of the test gateway and the bundle's default marker.
    static std::optional<GeneralLogDecoder> demo();

    // Decodes a whole file (or a batch cut from one). Reading stops at the first broken entry;
    // `keyKnown` starts without a key, so a batch must begin with a key-carrying entry.
    Result decode(const std::string& content) const;
    // The readable form, one line per entry: "<ms> <letter> <text>".
    static std::string readable(const Result& result);

private:
    GeneralLogDecoder(std::string pem, std::array<std::uint8_t, 4> marker);
    std::string pem_;
    std::array<std::uint8_t, 4> marker_;
};

}  // namespace testgateway
