#pragma once

#include <memory>
#include <string>

#include "src/foundation/Utility/CommandDate.h"

class Security;
class SecurityTicker;

namespace CommandParserUtils {

// A Security in terminal form from the ticker's display text: type 1 for an equity, 2 for an
// index, else 0.
std::shared_ptr<Security> getSecurity(const SecurityTicker& ticker);

// Reads a command's date argument (case-insensitive): "TODAY", "YEST", "CLOSE"; "-" or "+", a
// count and "HR" or "DAY"; or day/month/year (day first, year as written). Anything else, or a
// value out of range, gives DateInvalid with value 0. Never throws.
CommandDate parseMmDdYy(const std::string& text);

}  // namespace CommandParserUtils
