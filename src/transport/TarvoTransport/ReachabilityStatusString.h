#pragma once

#include <string>

namespace platform {
class Reachability;
}

// The reachability status as a word for logs: "OFFLINE", "WIFI", "MOBILE", or "UNKNOWN".
std::string currentReachabilityStatusString(const platform::Reachability& reachability);
