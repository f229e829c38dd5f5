// Fuzz target for alert queue names: the input is a queue name. A name that reads gives an
// application of 0 to 2 and a dial of 0 to 5; a refused name leaves the value as it was; and the
// name made from a read value reads back to the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/alerts/DataLayer/AppQueue.h"
#include "src/alerts/DataLayer/DataStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DurirUzidido::DataLayer::AppQueue queue{7, 9};
    if (!queue.SetFromString(text)) {
        if (queue.appId != 7 || queue.filterDial != 9) std::abort();
        return 0;
    }
    if (queue.appId < 0 || queue.appId > 2 || queue.filterDial < 0 || queue.filterDial > 5) std::abort();
    DurirUzidido::DataLayer::AppQueue again{7, 9};
    if (!again.SetFromString(DurirUzidido::DataLayer::DataStream::MakeQueueName(queue)) || !(again == queue)) std::abort();
    return 0;
}
