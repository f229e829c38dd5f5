#include "src/transport/TarvoTransport/ReachabilityStatusString.h"

#include "platform/network/Reachability.h"

std::string currentReachabilityStatusString(const platform::Reachability& reachability) {
    switch (reachability.status()) {
    case platform::Reachability::Status::NotReachable:
        return "OFFLINE";
    case platform::Reachability::Status::WiFi:
        return "WIFI";
    case platform::Reachability::Status::Mobile:
        return "MOBILE";
    }
    return "UNKNOWN";
}
