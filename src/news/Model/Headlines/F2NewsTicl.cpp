/*
 * Turns a headline-list command into a three-part identifier and derives its display title; a
 * command that is not refinable, or has none of the known mnemonics, gives null.
 */
#include "src/news/Model/Headlines/F2NewsTicl.h"

#include <cctype>

#include "src/news/Model/Headlines/F2NewsRefinableHeadlineListCommand.h"

namespace {

// The first letter of each word upper case, the others lower case.
std::string capitalized(const std::string& text) {
    std::string result = text;
    bool wordStart = true;
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isspace(byte)) {
            wordStart = true;
            continue;
        }
        // Bytes from 0x80 up, the parts of multi-byte UTF-8 characters, stay as they are, since
        // toupper and tolower work on single bytes. They still end the word start, so "éCO"
        // becomes "éco".
        if (byte < 0x80) c = static_cast<char>(wordStart ? std::toupper(byte) : std::tolower(byte));
        wordStart = false;
    }
    return result;
}

}  // namespace

std::shared_ptr<F2NewsTicl> F2NewsTicl::ticlFromCommand(const F2Command& command) {
    if (!F2NewsRefinableHeadlineListCommand::supportsCommand(command)) return nullptr;
    std::string type;
    if (command.hasAnyMnemonic({"NH", "ERH"})) type = "WIRE";
    else if (command.hasMnemonic("NI")) type = "TOPIC";
    else return nullptr;
    return std::make_shared<F2NewsTicl>("BEST", type, command.tail());
}

std::string F2NewsTicl::title() const {
    if (m_descriptor == "BEST" && m_ticlType == "WIRE" && m_value == "KZW") return "Velotake";
    return capitalized(m_descriptor) + " " + capitalized(m_ticlType) + ":" + m_value;
}
