// Fuzz target for alert queue entries: the input is an entry's enrichment text, read as an entry
// of each of the three applications in a personal and a suggested queue. An entry either fails
// with an error or gives an alert whose id names its application and queue kind, whose text and
// flags come from the entry, and which a second read of the same text gives again.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "src/alerts/DataLayer/Alert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const char* const prefixes[3] = {"ALRT:", "NLRT:", "ECO:"};
    for (int app = 0; app < 3; ++app) {
        for (int dial : {0, 4}) {
            try {
                const DurirUzidido::DataLayer::Alert alert("entry", {app, dial}, text);
                const std::string& id = alert.GetAlertId();
                if (id.rfind(prefixes[app], 0) != 0 || id.size() > 127) std::abort();
                if (id.back() != (dial == 0 ? 'P' : 'S') && id.size() < 127) std::abort();
                if (app != 1 && !alert.GetClusterId().empty()) std::abort();
                const DurirUzidido::DataLayer::Alert again("entry", {app, dial}, text);
                if (!again.IsSameAlert(alert) || again.GetTime() != alert.GetTime() ||
                    again.IsStarred() != alert.IsStarred() || again.GetText() != alert.GetText()) {
                    std::abort();
                }
            } catch (const std::exception&) {
            }
        }
    }
    return 0;
}
