#pragma once

#include <string>

#include "src/chat/core/messages/ZQLegacyParsedMessage.h"

// Turns the terminal chat markup of an older text push (paragraph tags, the GO key, emoticons,
// flags, command links, the author tag, character references) into the text the chat shows.
// Works on bytes; any text is accepted; stateless, so any thread may call it.
class ZQLegacyTextParser {
public:
    static ZQLegacyParsedMessage parse(const std::string& text);
};
