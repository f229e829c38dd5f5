/*
 * Answers bar-separated text requests for the members of one index, with names, groups and prices
 * generated from each member's number. The handler that install() registers passes each body to
 * answer(), which records it, takes the pending script, checks the form and ticker, and has
 * abcReply() write the member list. Each list built advances a step counter, so prices move from
 * one reply to the next yet repeat exactly in a new run. The mutex guards the log, the script and
 * that counter.
 */
#include "testing/gateway/markets/IndexMapServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

struct IndexMapSector {
    const char* name;
    std::vector<const char*> groups;
};

// Members are dealt out in this order. "Services" stands under two sectors, so a group is
// identified only together with its sector.
const std::vector<IndexMapSector>& indexMapSectors() {
    static const std::vector<IndexMapSector> sectors = {
        {"Energy", {"Oil & Gas", "Pipelines"}},
        {"Financials", {"Banks", "Insurance", "Brokers"}},
        {"Technology", {"Software", "Semiconductors", "Services"}},
        {"Health Care", {"Pharmaceuticals", "Devices"}},
        {"Industrials", {"Machinery", "Services", "Airlines"}},
        {"Utilities", {"Electric", "Water"}},
    };
    return sectors;
}

// Scrambles the bits of x with wrapping 64-bit arithmetic and keeps no state, so neighbouring
// member numbers give unrelated yet repeatable values.
std::uint64_t indexMapMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::string indexMapMoney(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

IndexMapServices::IndexMapServices(const Passkey&) {}

std::shared_ptr<IndexMapServices> IndexMapServices::install(TestGateway& gateway) {
    auto services = std::make_shared<IndexMapServices>(Passkey{});
    // The session is not used: all users get the same answers and share one step counter and one
    // script. An empty answer is passed on as no reply.
    gateway.setServiceHandler(kApplicationId, services,
                              [](IndexMapServices& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
                                  auto text = self.answer(request.bodyText());
                                  if (!text) return std::nullopt;
                                  return Reply::ofText(*text);
                              });
    return services;
}

// Holds for the next request only, since answer() resets it; a second call before that replaces
// the first.
void IndexMapServices::script(Script script) {
    std::lock_guard lock(indexMapMutex_);
    script_ = script;
}

std::vector<std::string> IndexMapServices::requests() const {
    std::lock_guard lock(indexMapMutex_);
    return requests_;
}

// Changes step_ without locking, so the caller must hold the mutex, as answer() does.
std::string IndexMapServices::abcReply() {
    static const char* const kFirst[] = {"Acme", "Borealis", "Cobalt", "Delta", "Ember", "Fjord", "Granite", "Harbor", "Ion", "Juniper"};
    static const char* const kSecond[] = {"Energy", "Holdings", "Systems", "Group", "Labs", "Partners",
                                          "Works", "Capital", "Networks", "Resources", "Dynamics", "Foods"};
    const std::uint64_t step = ++step_;
    const auto& sectors = indexMapSectors();
    std::string out = "0|";
    std::string lastSector, lastGroup;
    for (int i = 0; i < kMemberCount; ++i) {
        // Splits the members into one run per sector and each run into its groups. With 60
        // members, i = 25 would give 25*6/60 = 2, Technology, then position 5 of 10 and 5*3/10 =
        // 1, Semiconductors. The position within the run is right only while the member count is a
        // multiple of the sector count.
        const IndexMapSector& sector = sectors[static_cast<std::size_t>(i) * sectors.size() / kMemberCount];
        const int inSector = i % (kMemberCount / static_cast<int>(sectors.size()));
        const char* group = sector.groups[static_cast<std::size_t>(inSector) * sector.groups.size() /
                                          static_cast<std::size_t>(kMemberCount / static_cast<int>(sectors.size()))];
        char security[32];
        std::snprintf(security, sizeof security, "M%03d US Equity", i + 1);
        // Adding i / 10 shifts the second word every ten members, so a name first repeats after
        // 120 members instead of 60. For i = 12 the words are 2 and 85 % 12 = 1, "Cobalt
        // Holdings".
        const std::string name = std::string(kFirst[i % 10]) + " " + kSecond[(i * 7 + i / 10) % 12];
        const std::uint64_t seed = indexMapMix(static_cast<std::uint64_t>(i) + 1);
        // Between 10.00 and 299.99 in whole cents, and the same in each reply, because the seed
        // depends only on the member.
        const double close = 10 + static_cast<double>(seed % 29000) / 100.0;
        // A seeded walk of the day's move, one step per request, within ±4 %.
        double move = 0;
        // Replays the walk from its first step each time instead of storing a move per member, so
        // the work grows with the number of replies. One step adds at most 1.2 %, and the limit
        // below applies to the sum, not to the single steps.
        for (std::uint64_t s = 1; s <= step; ++s)
            move += (static_cast<double>(indexMapMix(seed ^ (s * 0x1000193ULL)) % 2001) - 1000.0) / 1000.0 * 0.012;
        move = std::clamp(move, -0.04, 0.04);
        // Rounded before the change is taken, so the printed price and change agree: a close of
        // 50.00 with a move of 0.01234 gives 50.62 and 0.62.
        const double last = std::round(close * (1 + move) * 100) / 100;
        out += "SECURITY|" + std::string(security) + "|F|DS192|" + name + "|";
        // Sector and group are written only where they change, so a reader has to carry them on to
        // the following members. The empty start values make the first member write both.
        if (sector.name != lastSector || group != lastGroup) {
            out += std::string("F|DS199|") + sector.name + "|F|DS202|" + group + "|";
            lastSector = sector.name;
            lastGroup = group;
        }
        if (i == 6) out += "F|DS999|later field|";
        out += "F|PR005|" + indexMapMoney(last) + "|F|PR051|" + indexMapMoney(last - close) + "|";
    }
    return out;
}

std::optional<std::string> IndexMapServices::answer(const std::string& body) {
    std::lock_guard lock(indexMapMutex_);
    requests_.push_back(body);
    // Taken and cleared before any check, so a malformed request uses up the script as well.
    const Script script = script_;
    script_ = Script::None;
    if (script == Script::Silence) return std::nullopt;
    if (script == Script::Locked) return std::string("-5|Market data locked|");
    static const std::string kPrefix = "SECURITY|";
    static const std::string kSuffix = " Index";
    // The length test refuses "SECURITY| Index", which has no ticker. "SECURITY|ABC Index" has 18
    // characters, less 9 and 6, which leaves "ABC".
    if (!body.starts_with(kPrefix) || !body.ends_with(kSuffix) || body.size() <= kPrefix.size() + kSuffix.size())
        return std::string("7|Malformed request|");
    const std::string ticker = body.substr(kPrefix.size(), body.size() - kPrefix.size() - kSuffix.size());
    // A success without members; like the refusals, it leaves the price step where it was.
    if (ticker == "EMPTY") return std::string("0|");
    if (ticker != "ABC") return std::string("1|Unknown security|");
    std::string reply = abcReply();
    if (script == Script::CutAfterField) {
        // Up to and including the "F" of the third member's first field item.
        std::size_t at = 0;
        for (int n = 0; n < 3 && at != std::string::npos; ++n) at = reply.find("|F|", at + 1);
        // The position is that of the opening bar, so two more characters keep the bar and the "F"
        // and drop the closing bar.
        if (at != std::string::npos) reply.resize(at + 2);
    }
    return reply;
}

}  // namespace testgateway
