// Fuzz target for the message-list widget's stored data: the bytes are the JSON of the widget's
// properties as the synced home configuration holds them (another device, or a damaged copy, may
// have written anything). Reading them into a filter, and the filter back into widget data, may not
// throw or crash; what is written back reads back as the same folder and list filter.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/app/F2MessageWidgets.h"
#include "src/mail/lists/F2MessageFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = platform::JsonSerialization::tryParseJsonCpp(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    const auto properties = platform::JsonSerialization::fromJsonCpp(*json);
    const auto widget = F2WidgetData::dataWithApp(std::string("MSG"), std::string("MessageList"), 1, properties);
    constexpr std::int32_t kMain = 4242;
    const bool shared = F2MessageWidgets::isSharedMessage(*widget);
    const std::int32_t owner = shared ? 2001 : kMain;
    const std::string folderId = F2MessageWidgets::messageFolderId(*widget);
    F2MessageFilter filter;
    filter.setOwner(owner);
    auto folder = F2MessageFolder::folderWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(folderId, owner));
    if (!folder) folder = F2MessageFolder::tagWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(folderId, owner), Json::Value());
    filter.setFolder(folder);
    F2MessageWidgets::setupWithWidgetData(filter, *widget);
    (void)F2MessageWidgets::widgetSubtitle(filter);
    const auto written = F2MessageWidgets::widgetDataWithMainUser(filter, kMain);
    if (!written) std::abort();  // one folder: always a widget
    if (F2MessageWidgets::isSharedMessage(*written) != shared) std::abort();
    F2MessageFilter again;
    F2MessageWidgets::setupWithWidgetData(again, *written);
    if (again.messageListFilter() != filter.messageListFilter()) std::abort();
    if (again.keywords() != filter.keywords()) std::abort();
    return 0;
}
