#pragma once

#include <string>

// A portfolio row's link reads "view:<view key>;<title>".
namespace F2PRTUtils {

// The text from just after a leading "view:" up to the first ";", when the link holds "view:" and
// a ";" that does not come before the key could start; otherwise `viewKey` is left unchanged.
void viewKeyFromLink(const std::string& link, std::string& viewKey);
// The text after the first ";", when there is one; otherwise `title` is left unchanged.
void titleFromLink(const std::string& link, std::string& title);

}  // namespace F2PRTUtils
