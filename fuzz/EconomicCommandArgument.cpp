// Fuzz target for the "/ECO" command's argument: Base64 text of UTF-8 JSON {"ecoEvent":{...}},
// read into the release model; every field must come out as text or nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/economic/ui/App/F2ECOCommandParser.h"
#include "src/shell/core/F2ECOEventDetailModel.h"
#include "platform/foundation/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string argument(reinterpret_cast<const char*>(data), size);
    const auto event = F2ECOCommandParser::ecoEventFromArgument(argument);
    if (!event) return 0;
    if (!event->isDictionary()) std::abort();
    const auto model = F2ECOEventDetailModel::initWithDictionary(*event);
    if (model->ticker && !model->ticker->empty() && model->ticker->size() < 6) std::abort();  // " Index" was added
    return 0;
}
