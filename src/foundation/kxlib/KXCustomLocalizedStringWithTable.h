#pragma once

#include <string>

// The text for `key` in the application's English strings table `table` ("Localizable" when
// empty), or `key` itself when the table or the key is missing: the key doubles as the English
// text. Always English, whatever the device language; never fails. Each table is read once.
// The comment is for translators only. Callable from any thread.
std::string KXCustomLocalizedStringWithTable(const std::string& key, const std::string& table = {},
                                             const std::string& comment = {});
