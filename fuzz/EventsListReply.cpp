// Fuzz target for the events service's list reply: JSON text as the data requester receives it,
// read into an event list without failing, then sorted, trimmed to a day range and sectioned.
#include <cstdint>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/events/API/F2EVTSGetEventListRequester.h"
#include "src/events/API/F2EVTSGetEventsListRequest.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListDayFilter.h"
#include "src/events/Model/F2EVTSEventListModelDateSorted.h"
#include "src/events/Model/F2EVTSEventListParameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    F2EVTSGetEventsListRequest request;
    (void)request.isSuccessResponse(*reply);
    const auto list = F2EVTSGetEventListRequester::parseEventListFromDictionary(*reply);
    F2EVTSEventListParameters parameters;
    parameters.setSingleTicker("ABC US Equity");
    const auto shown = F2EVTSEventListDayFilter::postProcessEventList(*list, parameters);
    const auto model = F2EVTSEventListModelDateSorted::initWithEventList(shown);
    (void)model->relevantEventToScrollTo();
    for (const auto& event : list->eventList()) {
        if (event->eventDescription.earningsRelease) (void)event->eventDescription.earningsRelease->description();
    }
    return 0;
}
