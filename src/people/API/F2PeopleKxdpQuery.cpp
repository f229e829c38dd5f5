#include "src/people/API/F2PeopleKxdpQuery.h"

#include "src/people/API/F2PeopleRequestBuilder.h"

std::string F2PeopleKxdpQuery::requestStringForDeviceId(const std::string& deviceId) const {
    const bool byUuid = uuid_ != 0;
    auto builder = F2PeopleRequestBuilder::builderForPeopleRequest(byUuid ? "UuId" : "KxdpId");
    builder.setValue(byUuid ? "UuIdValue" : "KxdpIdValue", "__type__");
    if (byUuid)
        builder.setValue(static_cast<std::int64_t>(uuid_), "UUID");
    else
        builder.setValue(static_cast<std::int64_t>(peopleId_), "PeopleId");
    builder.setValue(F2PeopleRequestBuilder::deviceInfo(deviceId), "DeviceInfo");
    builder.setValue(1, "Version");
    return builder.requestString();
}
