/*
 * Turns native texts and values into JavaScript source that can stand inside a page statement.
 * Plain text takes one route, through a quoting routine that escapes it character by character.
 * JSON takes another: the JSON library checks or writes it, and then just the two Unicode line
 * separators are replaced. moduleReply uses both, quoting the callback id and serializing the
 * result.
 */
#include "src/web/TarvoWeb/TarvoWebScriptText.h"

#include <cstdio>

#include <json/json.h>

#include "platform/foundation/JsonSerialization.h"

namespace {

void scriptAppendEscape(std::string& out, unsigned code) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    out += buffer;
}

// U+2028 and U+2029 are E2 80 A8 and E2 80 A9 in UTF-8.
bool scriptSeparatorAt(std::string_view text, std::size_t i) {
    // The length test comes first, so a sequence cut off at the end of the text is not read past
    // and counts as ordinary bytes.
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xE2 && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
           (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9);
}

// Escapes the text's characters for a literal whose quote is `quote`.
std::string scriptQuoted(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Has to come before the switch, whose default would copy the 0xE2 byte through. Adding 2
        // here and 1 in the loop header steps over all three bytes.
        if (scriptSeparatorAt(text, i)) {
            scriptAppendEscape(out, static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
            i += 2;
            continue;
        }
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                // Only the quote in use is escaped. An apostrophe stays bare between double
                // quotes, because \' is not a valid JSON escape.
                if (c == static_cast<unsigned char>(quote)) {
                    out += '\\';
                    out += quote;
                } else if (c < 0x20 || c == 0x7F) {
                    scriptAppendEscape(out, c);
                } else {
                    // Bytes from 0x80 up arrive here as well, so other UTF-8 characters pass
                    // unchanged.
                    out += static_cast<char>(c);
                }
        }
    }
    out += quote;
    return out;
}

std::string scriptEscapeSeparators(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (scriptSeparatorAt(text, i)) {
            scriptAppendEscape(out, static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

namespace TarvoWebScriptText {

std::string jsonStringLiteral(std::string_view text) { return scriptQuoted(text, '"'); }

std::string singleQuotedLiteral(std::string_view text) { return scriptQuoted(text, '\''); }

std::optional<std::string> jsonValueText(std::string_view text) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["strictRoot"] = false;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The parsed value serves as the test only. The original text is returned, so number spelling,
    // key order and spacing survive.
    return scriptEscapeSeparators(std::string(text));
}

std::string pageDataText(std::string_view data, bool* wasText) {
    // Example: the text 42 goes in as the number 42 with wasText false, while hello fails to parse
    // and goes in as "hello" with wasText true.
    if (auto json = jsonValueText(data)) {
        if (wasText) *wasText = false;
        return *json;
    }
    if (wasText) *wasText = true;
    return jsonStringLiteral(data);
}

std::optional<std::string> compactJson(const platform::Value& value) {
    try {
        return scriptEscapeSeparators(platform::JsonSerialization::write(value));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string moduleReply(std::string_view callbackId, bool ok, const std::optional<platform::Value>& result) {
    const std::string id = singleQuotedLiteral(callbackId);
    const char* flag = ok ? "true" : "false";
    // No result leaves the third argument out; a result that holds null still goes through the
    // writer below.
    if (!result) return "RuzU.handleResponse(" + id + "," + flag + ");";
    try {
        return "RuzU.handleResponse(" + id + "," + flag + "," + scriptEscapeSeparators(platform::JsonSerialization::write(*result)) + ");";
    } catch (const std::exception& error) {
        // Writing throws before anything is returned, so no partial statement gets out. The flag
        // becomes false here even when `ok` was true.
        return "RuzU.handleResponse(" + id + ",false,{error: " + jsonStringLiteral(error.what()) + "});";
    }
}

}  // namespace TarvoWebScriptText
