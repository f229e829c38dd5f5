// Fuzz target for the notification rule texts: the input is a rule text as the server stores it,
// read for each of the three rule lists. Reading never adds more people, rooms or tags than the
// text has units, and every sender read writes back as one unit.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const auto model = F2SettingsServiceNotificationSettingsModel::initWithTarvoPrefManager(nullptr, nullptr, nullptr, nullptr, nullptr);
    std::size_t quotes = 0;
    for (const char c : text) quotes += c == '"' ? 1 : 0;
    for (const std::uint32_t feature : {0u, 2u, 3u}) {
        model->permittedMSGSenders().clear();
        model->blockedMSGSenders().clear();
        model->permittedZQSenders().clear();
        model->blockedZQSenders().clear();
        model->selectedMSGFolders().clear();
        model->selectedPChats().clear();
        model->handleFilterStringForApp(text, feature);
        const std::size_t read = model->permittedMSGSenders().size() + model->blockedMSGSenders().size() + model->permittedZQSenders().size() +
                                 model->blockedZQSenders().size() + model->selectedMSGFolders().size() + model->selectedPChats().size();
        // Each unit is a JSON string: two quotes at least.
        if (read > quotes / 2) std::abort();
        for (const auto* list : {&model->permittedMSGSenders(), &model->blockedMSGSenders(), &model->permittedZQSenders(), &model->blockedZQSenders()}) {
            if (F2SettingsServiceNotificationSettingsModel::filterUnitsForSenders(*list).size() != list->size()) std::abort();
        }
    }
    return 0;
}
