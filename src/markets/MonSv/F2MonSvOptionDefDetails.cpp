/*
 * Picks the way an option is chosen from the first known key; a dictionary with none of them
 * changes nothing.
 */
#include "src/markets/MonSv/F2MonSvOptionDefDetails.h"

void F2MonSvOptionDefDetails::setValuesForKeysWithDictionary(const platform::Value& dictionary) {
    if (const platform::Value* list = dictionary.find("list")) {
        type = KindList;
        this->list.setValuesForKeysWithDictionary(*list);
    } else if (dictionary.contains("hier")) {
        type = KindHier;
    } else if (const platform::Value* range = dictionary.find("range")) {
        type = KindRange;
        for (const char* key : {"min", "max", "step"}) {
            // A bound without a date text gets no entry in the map.
            if (const std::string* text = (*range)[key]["dateValue"].string()) this->range[key] = *text;
        }
    }
}
