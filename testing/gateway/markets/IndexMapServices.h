#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// The index market map's demo on application 153 (docs/markets.md). The body
// "SECURITY|<ticker> Index" is answered "0|" then one record per member: "SECURITY|<security>|"
// and field items "F|<code>|<value>|" (DS192 name, DS199 sector, DS202 group, PR005 last, PR051
// net change). "ABC" has 120 members in six sectors of two or three groups (the group "Services"
// in two sectors); a member in its neighbour's sector and group leaves DS199 and DS202 out; one
// member carries an unknown code "DS999"; prices take one seeded step per request. "EMPTY" is
// answered "0|", other tickers "1|Unknown security|", other bodies "7|Malformed request|".
class IndexMapServices : public std::enable_shared_from_this<IndexMapServices> {
public:
    static constexpr std::int32_t kApplicationId = 153;
    static constexpr int kMemberCount = 120;

    enum class Script { None, Locked, CutAfterField, Silence };

    static std::shared_ptr<IndexMapServices> install(TestGateway& gateway);

    // The next request is answered "-5|Market data locked|", cut right after an "F" field, or
    // not at all.
    void script(Script script);
    // The bodies received, in order.
    std::vector<std::string> requests() const;

    // The answer to `body` (empty: none), one walk step for "ABC".
    std::optional<std::string> answer(const std::string& body);

    struct Passkey;
    explicit IndexMapServices(const Passkey&);

private:
    std::string abcReply();

    mutable std::mutex indexMapMutex_;  // guards every field below
    std::vector<std::string> requests_;
    Script script_ = Script::None;
    std::uint64_t step_ = 0;
};

struct IndexMapServices::Passkey {
private:
    Passkey() = default;
    friend class IndexMapServices;
};

}  // namespace testgateway
