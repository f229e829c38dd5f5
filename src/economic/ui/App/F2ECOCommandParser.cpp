/*
 * Turns a typed or linked command into a segue that opens a release. The argument passes through
 * Base64 decoding, a choice of text encoding, JSON parsing and a lookup of the event object, and
 * the first step that fails ends the chain with no result. The byte helpers exist for the encoding
 * choice, made over the whole argument at once.
 */
#include "src/economic/ui/App/F2ECOCommandParser.h"

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/economic/ui/App/F2ECOSegue.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/core/Commands/F2CommandTypedText.h"
#include "src/shell/core/F2ECOEventDetailModel.h"

namespace {

// Checks each sequence by its lead byte, which gives the number of following bytes and the first
// bits of the code. A stray continuation byte or a lead of 0xF8 and above is refused; empty input
// is valid.
bool isValidUtf8(const platform::Data& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t c = bytes[i];
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + extra and must lie inside the data: a three-byte
        // lead at index 1 of 3 bytes would need index 3, so it is refused.
        if (i + extra >= bytes.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // Refuses codes written longer than necessary (C0 80 decodes to 0, below the least 0x80
        // for two bytes), codes above the Unicode range, and surrogates.
        if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Each byte is taken as the code point of the same number, so this cannot fail. 0xE9 becomes C3
// A9; the output is at most twice the input, which the reserve covers.
std::string latin1ToUtf8(const platform::Data& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
        } else {
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<F2ECOCommandParser> F2ECOCommandParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2ECOCommandParser>(userContext, std::vector<std::string>{kMnemonic});
}

// The mnemonic counts as a token, so more than one means that an argument follows.
bool F2ECOCommandParser::canParseCommand(const F2Command& command) {
    return command.hasAnyMnemonic(supportedMnemonics()) && command.tokenCount() > 1;
}

std::optional<platform::Value> F2ECOCommandParser::ecoEventFromArgument(const std::string& argument) {
    const auto bytes = DataEncodings::dataFromBase64String(argument);
    if (!bytes) return std::nullopt;
    // The JSON is UTF-8; bytes that are not valid UTF-8 are read one character each.
    const std::string text = isValidUtf8(*bytes) ? std::string(bytes->begin(), bytes->end()) : latin1ToUtf8(*bytes);
    const auto parsed = platform::JsonSerialization::tryParse(text);
    if (!parsed) return std::nullopt;
    const auto* event = parsed->find("ecoEvent");
    if (!event || !event->isDictionary()) return std::nullopt;
    // Returns a copy, since the pointer leads into the parsed document, which ends with this
    // function.
    return *event;
}

std::shared_ptr<F2Segue> F2ECOCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command || !canParseCommand(*command)) return nullptr;
    // Base64 is case-sensitive: a command typed in a search field is read as typed.
    const auto tail = F2CommandTypedText::tailFromToken(*command, 1);
    if (!tail) return nullptr;
    const auto event = ecoEventFromArgument(*tail);
    if (!event) return nullptr;
    return F2ECOSegue::ecoDetailWithModel(F2ECOEventDetailModel::initWithDictionary(*event));
}
