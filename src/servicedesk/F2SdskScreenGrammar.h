#pragma once

#include <optional>
#include <string>
#include <string_view>

// The byte-coded ticket screen of the service desk turned into its JSON screen description
// (docs/servicedesk.md has the encoding and the JSON). Re-entrant: each call keeps its own state.
//
// The JSON text, or none when the payload is not a valid screen or error reply (logged as the
// WARN line "syntax error") or when it is the "no screen" form. Never reads outside the payload.
std::optional<std::string> jsonWithPayload(const char* bytes, int length);

// A payload string as a JSON string: in double quotes, cut at its first zero byte, with the tab,
// line feed, double quote and backslash written "%09", "%0A", "%22" and "%5C" and every other byte
// below 0x20 as \u00XX; every other byte copied unchanged.
std::string jsonForString(std::string_view text);
