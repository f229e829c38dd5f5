// Fuzz target for the "DUZ" command grammar: the input as a command text ("DUZ " in front when it
// does not start with it), parsed into a search. Nothing may crash; a query has both ends.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/flights/Model/F2FlightSearchQuery.h"
#include "src/flights/ui/App/F2DuzApp.h"
#include "src/shell/core/Commands/F2Command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (text.rfind("DUZ", 0) != 0) text = "DUZ " + text;
    const auto command = F2Command::commandWithString(text);
    if (!command) return 0;
    const auto query = F2DuzParser::parseQuery(*command);
    if (query && (!query->fromEnd().text || !query->toEnd().text)) std::abort();
    if (query) (void)query->requestString();
    return 0;
}
