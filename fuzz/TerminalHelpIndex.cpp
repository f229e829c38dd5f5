// Fuzz target for the terminal help's index: the help host's property list read into sections and
// topics (an item's address is what lies between its first and second ";"). A topic's address
// never holds the ";" that ended it; an index that is no property list is refused by the reader.
#include <cstdint>
#include <cstdlib>

#include "platform/foundation/PropertyList.h"
#include "src/terminal/ui/Help/HelpViewController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Value index;
    try {
        index = platform::PropertyList::read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::PropertyListError&) {
        return 0;  // the screen shows its failure view
    }
    for (const auto& section : HelpViewController::sectionsOf(index)) {
        for (const auto& topic : section.topics) {
            if (topic.address && topic.address->find(';') != std::string::npos) std::abort();
        }
    }
    return 0;
}
