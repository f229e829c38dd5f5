#pragma once

#include <string>

namespace KestrolanLP::security::cryptwrapper {

// The wrapper's progress and trouble lines. Standard output belongs to the program's screen, so
// they go to the logging front end (category WIDEBAND): progress at DEBUG, trouble at ERROR.
void cryptProgressLine(const std::string& text);
void cryptTroubleLine(const std::string& text);

}  // namespace KestrolanLP::security::cryptwrapper
