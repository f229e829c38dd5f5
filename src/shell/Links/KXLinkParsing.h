#pragma once

#include <memory>
#include <string>
#include <string_view>

class F2CommandManager;

// Rewrites HTML text in place, wrapping each braced command a parser takes in a "kxacmd://"
// anchor; the braces stay outside the anchor. Main thread.
namespace KXLinkParsing {

// Without a command manager the text is given back unchanged.
std::string parseKXLinksWithCommandSystem(std::string_view text, const std::shared_ptr<F2CommandManager>& commandSystem);
std::string parseKXLinks(std::string_view text);

}  // namespace KXLinkParsing
