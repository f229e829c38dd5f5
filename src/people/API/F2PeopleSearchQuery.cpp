/*
 * Splits a typed name into first and last name and writes the search request for one page of rows.
 * The splitting happens once, in the constructor; requestStringForOffset fills a fresh builder
 * from the stored parts at each call.
 */
#include "src/people/API/F2PeopleSearchQuery.h"

#include <vector>

#include "src/people/API/F2PeopleRequestBuilder.h"

F2PeopleSearchQuery::F2PeopleSearchQuery(const std::string& name) {
    // Split at single spaces; empty parts (from runs of spaces) carry no word.
    std::vector<std::string> words;
    std::string word;
    // The blank added at the end closes the last word, so the loop needs no step after it. "Ann
    // de Vries" gives three words, then "Ann" and "de Vries".
    for (const char c : name + ' ') {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (words.empty()) return;
    if (words.size() == 1) {
        lastName_ = words.front();
        return;
    }
    firstName_ = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (i > 1) lastName_ += ' ';
        lastName_ += words[i];
    }
}

std::string F2PeopleSearchQuery::requestStringForOffset(std::uint32_t offset, const std::string& deviceId) const {
    auto builder = F2PeopleRequestBuilder::builderForPeopleRequest("Search");
    builder.setValue("RequestValue", "__type__");
    builder.setValue(F2PeopleRequestBuilder::deviceInfo(deviceId), "DeviceInfo");
    builder.setValue(1, "Version");
    builder.setValue(static_cast<std::int64_t>(offset), "Start");
    // Widened before the addition, so an offset near the 32-bit limit does not wrap. Offset 20
    // gives 20 and 30.
    builder.setValue(static_cast<std::int64_t>(offset) + rowsPerPage, "End");
    if (!firstName_.empty()) builder.setValue(firstName_, "FirstName");
    // Sent even when empty, unlike the first name.
    builder.setValue(lastName_, "LastName");
    return builder.requestString();
}
