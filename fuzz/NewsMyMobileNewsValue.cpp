// Fuzz target for the stored De Ruzaru Ruzi value: the bytes are read as the stored property
// list and every element as a record. A record that reads writes a stored form that reads back
// to an equal record with the same titles.
#include <cstdint>
#include <cstdlib>

#include "src/foundation/kxlib/F2Utils.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = F2Utils::objectFromEncodedData(platform::Data(data, data + size));
    if (!value) return 0;
    const auto* array = value->arrayPtr();
    if (!array) return 0;
    for (const auto& element : *array) {
        auto record = F2NewsMyMobileNewsStoreRecord::fromArchive(element);
        if (!record) continue;
        auto again = F2NewsMyMobileNewsStoreRecord::fromArchive(record->archive());
        if (!again || !again->isEqualToRecord(record.get()) || again->fullTitle() != record->fullTitle()) std::abort();
    }
    return 0;
}
