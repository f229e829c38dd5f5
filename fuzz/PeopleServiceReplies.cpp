// Fuzz target for the people services' readers of outside JSON: one input is read as a
// phone-directory record, a directory profile, a PROS answer, a RING refusal and the RING number
// lists (forwarding and callable). None may throw or crash; the ids read must fit their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "src/people/API/F2ProsPrivilegeChecker.h"
#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/Model/F2Person.h"
#include "src/people/Model/Ring/F2RingOptionList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    const auto& json = *parsed;
    const auto info = F2FonInfo::fromJson(json);
    for (const auto& c : info.colleagues) {
        (void)c.firm();
        (void)c.office();
    }
    const auto person = F2Person::fromJson(json);
    if (person.uuid == 1) std::abort();  // 1 stands for none
    (void)F2ProsPrivilegeChecker::responseError(json.isDictionary() ? &json : nullptr);
    (void)F2RingDataService::responseError(json);
    const auto forwarding = F2RingOptionList::initWithNumbers(json);
    const auto callable = F2RingOptionList::initWithCallableNumbers(json, nullptr);
    for (const auto& list : {forwarding, callable}) {
        for (const auto& option : list->options()) (void)option->displayNumber();
        if (list->selection()) (void)list->selection()->displayNumber();
    }
    return 0;
}
