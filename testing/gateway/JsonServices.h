#pragma once

#include <cstdint>

namespace testgateway {

class TestGateway;

// Demo JSON services: an echo, and a service that fails in the ways a JSON client must survive.
class JsonServices {
public:
    JsonServices() = delete;

    // A request that is a JSON object or array is answered {"echo": <the request>}; anything
    // else gets the gateway's error reply "Bad request".
    static constexpr std::int32_t kEchoApplicationId = 900;
    // Answers as the request's "fail" member says:
    //   "notice"   the gateway's error reply (requestType 158), whose text quotes the request
    //   "empty"    a reply without payload
    //   "garbage"  a reply that is no JSON text
    //   "scalar"   a reply that is a bare JSON text value
    //   "silent"   no reply at all
    // and with the error reply for anything else.
    static constexpr std::int32_t kFailingApplicationId = 901;

    // Serves both application ids on `gateway`.
    static void install(TestGateway& gateway);
};

}  // namespace testgateway
