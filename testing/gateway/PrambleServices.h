#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// The demo security-list service (application id 326): sources per application name, list
// headers per source, the sources that accept added securities, and adding securities to a list.
// Every application may add to the user's lists ("USR"); the monitors ("5336") to the desk list
// "LP:815" too, whose securities the demo monitor "KLP 815" shows after its own.
// Wire format: docs/dataservices.md.
//
//   {"getSourcesRequest":{"appName":A}}            → {"getSourcesResponse":{"sources":[{"label":L,"source":S}...]}}
//   {"getHeadersRequest":{"appName":A,"source":S}}  → {"getHeadersResponse":{"listHdr":[{"name":N,"lid":I}...]}}
//   {"putSecuritiesFilterRequest":{"appName":A}}    → {"putSecuritiesFilterResponse":{"sources":[S...]}}
//   {"putSecuritiesRequest":{"appName":A,"parseKey":[K...],"lid":I}} → {"putSecuritiesResponse":{"lid":I}}
// An unknown application name has no sources; an unknown source or list, a list that accepts no
// additions, or a malformed body gets {"error":{"code":C,"message":M}}.
class PrambleServices : public std::enable_shared_from_this<PrambleServices> {
public:
    static constexpr std::int32_t kApplicationId = 326;

    // Installs the handler on `gateway`; it holds the services weakly.
    static std::shared_ptr<PrambleServices> install(TestGateway& gateway);

    // Request bodies received, in order of arrival.
    std::vector<std::string> requests() const;
    // The headers of this source fail (an error reply) until cleared with "".
    void setFailingSource(const std::string& source);
    // While set, requests get no answer at all.
    void setSilent(bool silent);
    // The securities added to a list so far, in order.
    std::vector<std::string> securitiesOfList(const std::string& lid) const;

    struct Passkey;
    explicit PrambleServices(const Passkey&);

private:
    std::optional<Reply> answer(const std::string& body);

    mutable std::mutex prambleMutex_;  // guards every field below
    std::vector<std::string> requests_;
    std::string failingSource_;
    bool silent_ = false;
    std::map<std::string, std::vector<std::string>> added_;
};

struct PrambleServices::Passkey {
private:
    Passkey() = default;
    friend class PrambleServices;
};

}  // namespace testgateway
