#include "src/people/API/Ring/Requests/F2RingQuery.h"

#include "src/people/API/Ring/F2RingRequestBuilder.h"
#include "src/people/Model/Ring/F2RingOption.h"

namespace {

F2RingRequestBuilder builder(const std::string& name) { return F2RingRequestBuilder::builderForRingRequest(name, name + "Type"); }

}  // namespace

std::string F2RingGetDefaultsQuery::requestString() const { return builder("RingCallFwdScreenInfoRequest").requestString(); }

std::string F2RingGetForExtnQuery::requestString() const {
    auto b = builder("GetExtnCallFwdInfoRequest");
    if (extension) b.setValue(extension->number(), "KXExtn");
    return b.requestString();
}

std::string F2RingSetQuery::requestString() const {
    auto b = builder("RingSetCallFwdRequest");
    if (from) b.setValue(from->number(), "CallFwdFromExtn");
    if (to) {
        b.setValue(to->type(), "CallFwdToType");
        if (!to->number().empty()) b.setValue(to->number(), "CallFwdToNum");
    }
    return b.requestString();
}

std::string F2RingGetCallInfoQuery::requestString() const {
    auto b = builder("RingScreenInfoRequest");
    b.setValue(appName, "InitiatorAppName");
    b.setValue(toNumber, "CalleeNumber");
    return b.requestString();
}

std::string F2RingMakeCallQuery::requestString() const {
    auto b = builder("MakeCallRequest");
    b.setValue(appName, "InitiatorAppName");
    if (from) b.setValue(from->number(), "CallerNumber");
    b.setValue(to, "CalleeNumber");
    if (from) b.setValue(from->callMode(), "CallMode");
    return b.requestString();
}

std::string F2RingGetCallStatusQuery::requestString() const {
    auto b = builder("GetCallStatusRequest");
    b.setValue(appName, "InitiatorAppName");
    b.setValue(callGuid, "CallGuid");
    b.setValue(callMode, "CallMode");
    return b.requestString();
}

std::string F2RingCancelCallQuery::requestString() const {
    auto b = builder("CancelCallRequest");
    b.setValue(appName, "InitiatorAppName");
    b.setValue(callGuid, "CallGuid");
    return b.requestString();
}

std::string F2RingGetCallPrivilegeQuery::requestString() const { return builder("GetPVFRingCallControlRequest").requestString(); }
std::string F2RingGetFwdPrivilegeQuery::requestString() const { return builder("GetPVFRingCallFwdRequest").requestString(); }
