#pragma once

#include <memory>

namespace platform {
class Value;
}
struct F2ECOEventDetailModel;

// The release of an event service reply ("eventDetailResponse"."eventDetails"), or none when the
// reply lacks either object. Texts as they are, numbers as their text, other values none.
class F2ECOEventDetailResponseParser {
public:
    static std::shared_ptr<F2ECOEventDetailModel> populateEventDetailFromDictionary(const platform::Value& reply);
};
