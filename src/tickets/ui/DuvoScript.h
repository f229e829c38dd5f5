#pragma once

#include <functional>
#include <string>
#include <string_view>

// The texts the ticket screen hands to its page's script: each goes into a single-quoted script
// string, so every character that could end the literal or the statement is escaped (the usual
// escape sequences, and the line and paragraph separators U+2028 and U+2029, which end a script
// line).
namespace DuvoScript {

std::string escaped(std::string_view text);
// The status's first whole character (UTF-8), escaped; empty for an empty status.
std::string statusCharacter(std::string_view status);
// The type cut to its first two bytes (no character is split: a cut inside one keeps it whole).
std::string typeText(std::string_view type);
// A note's text as the page's HTML: markup escaped (so it shows as text, quotes too, so that a web
// address holding '"' stays inside its link), escaped for the script, web addresses made links,
// then braced commands made command links by `commandLinks`.
std::string noteHtml(std::string_view text, const std::function<std::string(const std::string&)>& commandLinks);

// The header calls, in the page's order, then "clearNotes()".
std::string call(const char* function, std::string_view escapedArgument);

}  // namespace DuvoScript
