#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2Command;

// A search field runs what a person typed in capitals, as the command language reads its words.
// The text as typed travels with the command in its metadata, for the few arguments whose letter
// case carries meaning (a Base64 argument); every parser still reads the capitals.
class F2CommandTypedText {
public:
    F2CommandTypedText() = delete;

    static constexpr const char* kMetadataKey = "typedText";

    // `metadata` (a dictionary, or nothing) with the typed text added.
    static platform::Value metadataWithTypedText(platform::Value metadata, const std::string& typedText);
    // Tokens `first` to the last, joined by single blanks: as typed when the command carries a
    // typed text whose tokens are its own but for letter case, else as the command holds them.
    // Nothing when `first` is past the last token.
    static std::optional<std::string> tailFromToken(const F2Command& command, long first);
};
