/*
 * Converts search criteria to and from their stored dictionary, in which only the parse keys
 * survive a round trip.
 */
#include "src/company/Model/F2CFDocumentListParameters.h"

#include "platform/foundation/Value.h"

platform::Value F2CFDocumentListParameters::paramtersDictionary() const {
    platform::Value keys = platform::Value::array();
    for (const auto& key : parseKeys) keys.append(key);
    return platform::Value::dictionary({{"parsekeys", std::move(keys)}});
}

F2CFDocumentListParameters F2CFDocumentListParameters::parametersFromDictionary(const platform::Value& dictionary) {
    F2CFDocumentListParameters parameters;
    // An entry that is not an array leaves parseKeys empty; the other fields keep their defaults,
    // such as pageSize 0.
    if (const auto* keys = dictionary["parsekeys"].arrayPtr())
        for (const auto& key : *keys)
            if (const auto* text = key.string()) parameters.parseKeys.push_back(*text);
    return parameters;
}
