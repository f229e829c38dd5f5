#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

// The texts the native side writes into page statements. Every native text reaches a page as a
// literal that a script reader takes whole: line and paragraph separators (U+2028, U+2029) and
// control characters are escaped as \uXXXX, so no text can end a string or a statement early.
namespace TarvoWebScriptText {

// The text as a double-quoted JSON string literal.
std::string jsonStringLiteral(std::string_view text);
// The text between single quotes, with \\, \', \n, \r, \t and \uXXXX escapes.
std::string singleQuotedLiteral(std::string_view text);
// A JSON text made safe to stand in a statement: U+2028 and U+2029 escaped (they can only stand
// inside its strings). Nothing when the text is not one complete JSON value.
std::optional<std::string> jsonValueText(std::string_view text);
// The start data as it goes into the page: its JSON text when it is one complete JSON value,
// else the text as a JSON string literal (`wasText` tells which).
std::string pageDataText(std::string_view data, bool* wasText = nullptr);
// A value's compact JSON text, made safe as above; nothing when it has no JSON form.
std::optional<std::string> compactJson(const platform::Value& value);

// The module bridge's reply statement: "RuzU.handleResponse('<id>',<ok>[,<result>]);", or the
// error form "RuzU.handleResponse('<id>',false,{error: "<why>"});" for a result with no JSON form.
std::string moduleReply(std::string_view callbackId, bool ok, const std::optional<platform::Value>& result);

}  // namespace TarvoWebScriptText
