#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// The demo autocomplete services (docs/home.md).
//
// Application 118, function 1: the pair request "1|[YK|n|..|][FN|n|..|]EN|n|<entry>|" is answered
// with the pair reply "0|SEC|n|<ticker>|DES|n|<name>|...": the demo securities whose ticker or
// name has a word starting with each word of the entry (case ignored); when an FN value is sent
// (functions wanted), then the "FUNCTIONS" rows (FH, FK, FD and FR where the command differs)
// whose mnemonic or description matches the same way; for FN "NSE", the "PEOPLE" rows
// ("Name (Firm)"). A malformed request is answered "7|Malformed autocomplete request|".
//
// Application 305: {"autocompleteRequest": {"queryString", "context", "maxResults", ...}}. The
// context "FON" gives one "People" section (heading, section, more, record of keyword, description
// and extraData) of the demo people matching the query; with "extraKeys" asked (the people
// pickers: "uuid", "nameId") each record is the person's name and firm with extraData a list of
// {key, value} of those keys (one person has no user id, one a user id that is text). The context
// "KXG_SALES_CONTACTS" gives one "Prospects" section of the demo sales contacts whose name or firm
// matches, extraData "ContactNum" and "ProspectNum" (one lacks its prospect number). "maxResults"
// pages both; any other context is answered with the "error" member ({"errorCode": 3,
// "errorMsg": "Unknown context"}).
//
// Scripting: a raw reply replaces the next answers of a service (an error reply, a malformed
// reply, text that is no JSON); an empty optional goes back to the demo data.
class AutoCompleteServices {
public:
    static constexpr std::int32_t kAutoCompleteApplication = 118;
    static constexpr std::int32_t kMobAutoCApplication = 305;

    static std::shared_ptr<AutoCompleteServices> install(TestGateway& gateway);

    void setAutoCompleteReply(std::optional<std::string> raw);
    void setMobAutoCReply(std::optional<std::string> raw);
    // Bodies received, in order.
    std::vector<std::string> autoCompleteRequests() const;
    std::vector<std::string> mobAutoCRequests() const;

    // The demo answers, for tests that compare.
    static std::string answerAutoComplete(const std::string& body);
    static std::string answerMobAutoC(const std::string& body);

private:
    std::string autoComplete(const std::string& body);
    std::string mobAutoC(const std::string& body);

    mutable std::mutex stateMutex_;  // guards everything below
    std::optional<std::string> autoCompleteRaw_;
    std::optional<std::string> mobAutoCRaw_;
    std::vector<std::string> autoCompleteRequests_;
    std::vector<std::string> mobAutoCRequests_;
};

}  // namespace testgateway
