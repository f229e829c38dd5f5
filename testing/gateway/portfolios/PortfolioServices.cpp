/*
 * Parses the '|' separated body of a portfolio request and answers with an error text or with a
 * view in binary form, computed from positions held in memory. `answer` is the centre: under one
 * mutex it parses, records the request, then applies silence, scripted errors, the format check
 * and the market data lock, in that order, before it builds a reply. `listReply` and `viewReply`
 * write through the prt helpers, which have to be called in wire order: parameters, column model,
 * table, data start, then row by row. Prices come from a generator seeded by the portfolio's key,
 * so the same series of requests gives the same figures.
 */
#include "testing/gateway/portfolios/PortfolioServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/ViewServicesWriter.h"

namespace testgateway {

namespace {

// Column types of the view format.
constexpr std::int32_t kPrtString = 1;
constexpr std::int32_t kPrtReal = 2;
constexpr std::int32_t kPrtInt = 3;
constexpr std::int32_t kPrtPrice = 4;
constexpr std::int32_t kPrtChange = 8;
// A parameter type, not a column type: it shares the number 4 with kPrtPrice but is written just
// in parameter definitions.
constexpr std::int32_t kPrtTextParameter = 4;

// The order is part of the contract: prtParameters pairs these names by index with the values that
// viewReply passes.
const char* const kPrtParameterKeys[] = {"benchmarkName", "benchmarkLid", "aggr1st", "aggr2nd", "sessionId", "timestamp"};

std::vector<std::uint8_t> prtText(const std::string& text) { return {text.begin(), text.end()}; }

// An error is plain text with the code first, such as "102|Portfolio has no positions|";
// successful replies start with "0|" instead.
std::vector<std::uint8_t> prtError(int code, const std::string& text) { return prtText(std::to_string(code) + "|" + text + "|"); }

// '|' fields, free texts counted ("<length>|<bytes>|").
class PrtBodyReader {
public:
    // Keeps a reference, so the body has to outlive the reader.
    explicit PrtBodyReader(const std::string& body) : body_(body) {}
    // Takes the text up to the next '|' and steps past it. A field without a closing '|' is
    // refused and leaves the position where it was; an empty field is valid here.
    std::optional<std::string> plain() {
        const std::size_t end = body_.find('|', at_);
        if (end == std::string::npos) return std::nullopt;
        std::string field = body_.substr(at_, end - at_);
        at_ = end + 1;
        return field;
    }
    // At most nine characters are accepted, so the value fits a 32-bit int and std::stol can't
    // overflow. Empty fields, a lone "-" and a leading "+" are refused, but by then the field has
    // been consumed.
    std::optional<long> number() {
        auto field = plain();
        if (!field || field->empty() || field->size() > 9) return std::nullopt;
        const std::size_t start = (*field)[0] == '-' ? 1 : 0;
        if (start == field->size()) return std::nullopt;
        for (std::size_t i = start; i < field->size(); ++i)
            if ((*field)[i] < '0' || (*field)[i] > '9') return std::nullopt;
        return std::stol(*field);
    }
    // Reads "5|hello|" as the length 5, then five bytes, then the closing '|'. The length decides
    // where the text ends, so the text may itself contain '|'. With `last`, the closing '|' may be
    // missing if the text ends the body.
    std::optional<std::string> counted(bool last = false) {
        auto length = number();
        if (!length || *length < 0) return std::nullopt;
        const auto size = static_cast<std::size_t>(*length);
        // The position never passes the end of the body, so this subtraction can't wrap; comparing
        // this way also avoids adding an unchecked length to the position.
        if (body_.size() - at_ < size) return std::nullopt;
        std::string content = body_.substr(at_, size);
        at_ += size;
        if (last && at_ == body_.size()) return content;
        if (at_ >= body_.size() || body_[at_] != '|') return std::nullopt;
        ++at_;
        return content;
    }
    bool atEnd() const { return at_ == body_.size(); }

private:
    const std::string& body_;
    std::size_t at_ = 0;
};

// Formats with a fixed number of decimals, an optional "+" and optional thousands separators:
// 1234567.5 with two decimals becomes "1,234,567.50".
std::string prtNumber(double value, int decimals, bool sign = false, bool thousands = true) {
    char text[64];
    std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value);
    std::string out = text;
    if (!thousands) return out;
    const std::size_t start = (out[0] == '-' || out[0] == '+') ? 1 : 0;
    std::size_t point = out.find('.');
    if (point == std::string::npos) point = out.size();
    // Inserting from the right keeps the offsets further left valid. The start index leaves out
    // the sign, so "-123.00" doesn't become "-,123.00".
    for (std::size_t i = point; i > start + 3; i -= 3) out.insert(i - 3, ",");
    return out;
}

// Gives the same number for the same text in every run. It seeds the price walks and also yields
// the made-up benchmark weights.
std::uint64_t prtSeed(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    // Reading the bytes as unsigned keeps those above 127 from being sign-extended into the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Linear congruential step that wraps modulo 2^64 and updates the caller's state. The upper 31
// bits are returned because the low bits of such a generator repeat after short periods, and
// callers take remainders such as % 2.
std::uint64_t prtNext(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
}

// Writes the six definitions first, then the six name and value pairs. `values` must hold six
// entries in the order of kPrtParameterKeys, as they are read by index without a check.
void prtParameters(ViewServicesWriter& out, const std::string& viewKey, const std::vector<std::string>& values) {
    out.utf(viewKey);
    out.int32(PortfolioServices::kParameterVersion);
    out.int32(6);
    for (const char* key : kPrtParameterKeys) {
        out.utf(key);
        out.utf("");
        out.utf("");
        out.int32(kPrtTextParameter);
        out.boolean(true);
        out.boolean(true);
        out.int32(0);
        out.int32(64);
        out.utf("");
    }
    out.int32(6);
    for (std::size_t i = 0; i < 6; ++i) {
        out.utf(kPrtParameterKeys[i]);
        out.utf(values[i]);
    }
}

struct PrtColumn {
    const char* name;
    const char* description;
    std::int32_t type;
};

void prtColumnModel(ViewServicesWriter& out, const std::string& modelKey, const std::vector<PrtColumn>& columns) {
    out.int32(1);
    out.utf(modelKey);
    out.int32(1);  // the name column stays fixed
    out.boolean(false);
    out.int32(static_cast<std::int32_t>(columns.size()));
    for (const auto& column : columns) {
        out.boolean(false);
        out.int32(column.type);
        out.utf(column.name);
        out.utf(column.description);
    }
}

void prtTable(ViewServicesWriter& out, const std::string& tableKey, const std::string& modelKey) {
    out.int32(1);
    out.utf(tableKey);
    out.utf("");
    out.utf("");  // no table links
    out.utf("");
    out.utf(modelKey);
}

// One data message: the table's row groups (name, first row from 1, count), then the rows.
void prtDataStart(ViewServicesWriter& out, const std::string& tableKey, const std::vector<std::pair<std::string, int>>& groups,
                  std::int32_t rows) {
    out.int32(1);
    out.utf(tableKey);
    out.boolean(false);
    out.int32(static_cast<std::int32_t>(groups.size()));
    // Row numbers run on across groups: two groups of two rows start at 1 and 3. The counts should
    // add up to `rows`, and the caller then has to write that many rows.
    std::int32_t first = 1;
    for (const auto& [name, count] : groups) {
        out.utf(name);
        out.utf("");
        out.int32(first);
        out.int32(count);
        first += count;
    }
    out.int32(rows);
}

// Exactly `cells` calls of prtCell have to follow, or the reader loses its place in the stream.
// With an empty link name neither link string is written, and the row begins with the empty string
// below.
void prtRowStart(ViewServicesWriter& out, const std::string& linkName, const std::string& linkValue, std::int32_t cells) {
    if (!linkName.empty()) {
        out.utf(linkName);
        out.utf(linkValue);
    }
    out.utf("");
    out.byte(0);
    out.boolean(false);
    out.int32(cells);
}

// Every cell carries both a display text and a number; text cells pass 0 as the number.
void prtCell(ViewServicesWriter& out, const std::string& text, double value) {
    out.utf(text);
    out.real(value);
}

}  // namespace

PortfolioServices::PortfolioServices(const Passkey&) {
    const auto position = [](const char* ticker, const char* name, const char* sector, const char* industry, double quantity,
                             double cost, double price, const char* currency = "USD", bool exception = false) {
        Position p;
        p.ticker = ticker;
        p.shortName = name;
        p.sector = sector;
        p.industry = industry;
        p.quantity = quantity;
        p.cost = cost;
        // Open and last start equal, so the price change is zero until the walk first moves the
        // position.
        p.open = p.last = price;
        p.currency = currency;
        p.exception = exception;
        return p;
    };
    Portfolio growth;
    growth.key = kGrowthKey;
    growth.aggregated = true;
    growth.defaultBenchmarkLid = "ABM:1";
    growth.defaultBenchmarkName = "Alpha Global Equity";
    growth.positions = {
        position("ABC US Equity", "ABC CORP", "Information Technology", "Software", 1200, 88.10, 104.25),
        position("MSX US Equity", "MSX SYSTEMS", "Information Technology", "Software", 800, 251.00, 238.40),
        position("NVX US Equity", "NVX DEVICES", "Information Technology", "Semiconductors", 450, 310.75, 402.10),
        position("SMC US Equity", "SMC MICRO", "Information Technology", "Semiconductors", 2000, 41.20, 44.05),
        position("BIO US Equity", "BIO THERAPEUTICS", "Health Care", "Biotechnology", 600, 122.00, 97.30),
        position("GEN US Equity", "GEN LABS", "Health Care", "Biotechnology", 300, 64.50, 71.80, "USD", true),
        position("BNK US Equity", "BNK FINANCIAL", "Financials", "Banks", 1500, 33.40, 36.95),
        position("FIN GR Equity", "FIN HOLDINGS", "Financials", "Banks", 0, 18.00, 17.25, "EUR"),
    };
    growth.state = prtSeed(growth.key);
    Portfolio tickers;
    tickers.key = kTickerListKey;
    tickers.positions = {
        position("ABC US Equity", "ABC CORP", "", "", 500, 92.00, 104.25),
        position("XYZ US Equity", "XYZ INDUSTRIES", "", "", 250, 57.10, 61.45),
        position("DEF US Equity", "DEF ENERGY", "", "", 900, 22.80, 19.95),
        position("NVX US Equity", "NVX DEVICES", "", "", 100, 355.00, 402.10),
        position("GHI US Equity", "GHI RETAIL", "", "", 1200, 14.35, 15.70),
    };
    tickers.state = prtSeed(tickers.key);
    // Copies the positions while `tickers` still owns them, before the moves below. The new key
    // and seed give the desk list its own walk, so its prices drift away from those of the ticker
    // list.
    Portfolio desk = tickers;
    desk.key = kDeskKey;
    desk.state = prtSeed(desk.key);
    mPortfolios.push_back(std::move(growth));
    mPortfolios.push_back(std::move(tickers));
    mPortfolios.push_back(std::move(desk));
}

// make_shared needs a public constructor; the Passkey argument, which only this class can create,
// keeps others from calling it.
std::shared_ptr<PortfolioServices> PortfolioServices::create() { return std::make_shared<PortfolioServices>(Passkey{}); }

std::shared_ptr<PortfolioServices> PortfolioServices::install(TestGateway& gateway) {
    auto services = create();
    gateway.setServiceHandler(kApplicationId, services,
                              [](PortfolioServices& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                                  auto payload = self.answer(request.bodyText(), session.user);
                                  // Silence passes through as an empty optional, which is
                                  // different from a reply with an empty payload.
                                  if (!payload) return std::nullopt;
                                  Reply reply;
                                  reply.payload = std::move(*payload);
                                  return reply;
                              });
    return services;
}

// Returns a copy, so a test can inspect it while further requests arrive. Malformed, silenced and
// scripted requests are in it too.
std::vector<PortfolioServices::Received> PortfolioServices::requests() const {
    std::lock_guard lock(mPortfolioMutex);
    return mRequests;
}

std::vector<std::string> PortfolioServices::closedSessions() const {
    std::lock_guard lock(mPortfolioMutex);
    return mClosedSessions;
}

void PortfolioServices::scriptError(int code, const std::string& text) {
    std::lock_guard lock(mPortfolioMutex);
    // Errors queue up, and each answered request takes one, oldest first. While the service is
    // silent the queue isn't used up.
    mScripted.push_back(std::to_string(code) + "|" + text + "|");
}

void PortfolioServices::setSilent(bool silent) {
    std::lock_guard lock(mPortfolioMutex);
    mSilent = silent;
}

int PortfolioServices::steps(const std::string& viewKey) const {
    std::lock_guard lock(mPortfolioMutex);
    // The list has its own counter because it isn't in mPortfolios. Portfolio counters also
    // include calls of viewAndDataReply, but not requests for parameters alone; an unknown key
    // gives 0.
    if (viewKey == kListViewKey) return mListSteps;
    for (const auto& portfolio : mPortfolios)
        if (portfolio.key == viewKey) return portfolio.steps;
    return 0;
}

void PortfolioServices::addUserWithoutPortfolios(const std::string& user) {
    std::lock_guard lock(mPortfolioMutex);
    // Affects the list alone: the user can still request a portfolio by its key.
    mUsersWithoutPortfolios.push_back(user);
}

void PortfolioServices::setMarketDataLock(const std::shared_ptr<MarketDataLockServices>& lock) {
    std::lock_guard guard(mPortfolioMutex);
    // Held weakly: once the owner releases the lock service, no request is refused on its account.
    mMarketDataLock = lock;
}

// Fills the portfolio before taking the mutex, which then covers just the insertion. A key that
// already exists stays with the earlier portfolio, since `find` returns the first match.
void PortfolioServices::addGeneratedPortfolio(const std::string& key, std::size_t count) {
    static const char* const sectors[] = {"Energy", "Materials", "Industrials", "Consumer Discretionary",
                                          "Consumer Staples", "Health Care", "Financials", "Information Technology"};
    Portfolio portfolio;
    portfolio.key = key;
    portfolio.aggregated = true;
    portfolio.state = prtSeed(key);
    // A copy of the seed, so generating positions doesn't advance the state from which the price
    // walk starts.
    std::uint64_t numbers = portfolio.state;
    for (std::size_t i = 0; i < count; ++i) {
        Position p;
        char ticker[32], name[32], industry[64];
        std::snprintf(ticker, sizeof ticker, "P%04zu US Equity", i);
        std::snprintf(name, sizeof name, "POSITION %04zu", i);
        const std::size_t sector = i % 8;
        // Position 13, for example, falls in sector 13 % 8 = 5, "Health Care", and in industry 13
        // / 8 % 4 + 1 = 2, giving "Health Care 2".
        std::snprintf(industry, sizeof industry, "%s %zu", sectors[sector], i / 8 % 4 + 1);
        p.ticker = ticker;
        p.shortName = name;
        p.sector = sectors[sector];
        p.industry = industry;
        p.quantity = static_cast<double>(100 + prtNext(numbers) % 5000);
        // Prices lie between 10.00 and 409.99, and the cost below between 80 and 119 percent of
        // the price, so both gains and losses occur.
        p.open = p.last = static_cast<double>(1000 + prtNext(numbers) % 40000) / 100.0;
        p.cost = p.last * (0.8 + static_cast<double>(prtNext(numbers) % 40) / 100.0);
        p.currency = i % 10 == 9 ? "EUR" : "USD";
        p.exception = i % 97 == 13;
        portfolio.positions.push_back(std::move(p));
    }
    std::lock_guard lock(mPortfolioMutex);
    mPortfolios.push_back(std::move(portfolio));
}

void PortfolioServices::removeSector(const std::string& key, const std::string& sector) {
    std::lock_guard lock(mPortfolioMutex);
    // An unknown key changes nothing. Totals and weights are worked out anew for each reply, so
    // nothing else needs updating.
    if (auto* portfolio = find(key))
        std::erase_if(portfolio->positions, [&sector](const Position& position) { return position.sector == sector; });
}

// Skips the request log, silence, scripted errors and the market data lock, but still advances the
// prices and uses up a session number when the arguments name no session.
std::vector<std::uint8_t> PortfolioServices::viewAndDataReply(const std::string& key, const std::map<std::string, std::string>& arguments) {
    std::lock_guard lock(mPortfolioMutex);
    Portfolio* portfolio = find(key);
    return portfolio ? viewReply(*portfolio, arguments, true) : std::vector<std::uint8_t>{};
}

// The caller must hold mPortfolioMutex and drop the pointer before releasing it, as adding a
// portfolio can move the elements.
PortfolioServices::Portfolio* PortfolioServices::find(const std::string& viewKey) {
    for (auto& portfolio : mPortfolios)
        if (portfolio.key == viewKey) return &portfolio;
    return nullptr;
}

std::optional<std::vector<std::uint8_t>> PortfolioServices::answer(const std::string& body, const std::string& user) {
    // Held for the whole answer. The mutex isn't recursive, so `find`, `listReply` and `viewReply`
    // must not lock it again.
    std::lock_guard lock(mPortfolioMutex);
    Received received;
    received.body = body;
    PrtBodyReader reader(body);
    bool wellFormed = false;
    if (auto function = reader.number()) {
        received.functionId = static_cast<int>(*function);
        if (received.functionId == kCloseSessionFunctionId) {
            auto name = reader.plain();
            // The id may end the body, so both "101|sessionId|3|S-1" and the same text with a
            // final '|' are accepted.
            auto id = reader.counted(true);
            wellFormed = name && *name == "sessionId" && id && reader.atEnd();
            if (wellFormed) received.arguments.emplace_back("sessionId", *id);
        } else {
            // Has to be read to reach the view key, though its value isn't kept. A first data
            // request for the growth portfolio reads "2|0||10|PRT GROWTH|1|0|": empty device
            // model, key, version, no arguments.
            auto deviceModel = reader.counted();
            auto viewKey = reader.counted();
            if (deviceModel && viewKey) {
                received.viewKey = *viewKey;
                if (received.functionId == kParametersFunctionId) {
                    wellFormed = reader.atEnd();
                } else if (received.functionId == kViewAndDataFunctionId) {
                    auto version = reader.number();
                    auto count = reader.number();
                    wellFormed = version && count && *count >= 0;
                    // Stops at the first broken pair, so an overstated count ends when the body
                    // runs out. Pairs read before that stay in the recorded request.
                    for (long i = 0; wellFormed && i < *count; ++i) {
                        auto key = reader.counted();
                        auto value = reader.counted();
                        if (!key || !value) wellFormed = false;
                        else received.arguments.emplace_back(*key, *value);
                    }
                    wellFormed = wellFormed && reader.atEnd();
                }
            }
        }
    }
    // Recorded before any decision, so tests also see requests that get no answer or a scripted
    // one.
    mRequests.push_back(received);
    if (mSilent) return std::nullopt;
    // Comes before the format check: a scripted error answers even a malformed request.
    if (!mScripted.empty()) {
        auto scripted = prtText(mScripted.front());
        mScripted.pop_front();
        return scripted;
    }
    // Function ids other than the three known ones also end here, because no branch above marks
    // them as well formed.
    if (!wellFormed) return prtError(1, "Malformed request");
    if (received.functionId == kCloseSessionFunctionId) {
        // The id is recorded as received, without checking that such a session was ever opened.
        mClosedSessions.push_back(received.arguments.front().second);
        return prtText("0|");
    }
    // The list of portfolios is no market data: only a portfolio's positions are refused.
    if (received.functionId == kViewAndDataFunctionId && received.viewKey != kListViewKey) {
        // This comes before the key is looked up, so a locked user gets -5 for a closed or unknown
        // portfolio as well.
        if (auto marketDataLock = mMarketDataLock.lock(); marketDataLock && marketDataLock->isLocked(user))
            return prtError(-5, MarketDataLockServices::kLockedMessage);
    }
    if (received.viewKey == kListViewKey) {
        // The list has no parameters, hence the two zero counts. This path leaves its step counter
        // alone.
        if (received.functionId == kParametersFunctionId) {
            ViewServicesWriter out("0|");
            out.utf(kListViewKey);
            out.int32(kParameterVersion);
            out.int32(0);
            out.int32(0);
            return out.take();
        }
        return listReply(user);
    }
    // Tested before the lookup, since this key is offered in the list but has no entry in
    // mPortfolios.
    if (received.viewKey == kClosedKey) return prtError(102, "Portfolio has no positions");
    Portfolio* portfolio = find(received.viewKey);
    if (!portfolio) return prtError(1, "Unknown view");
    std::map<std::string, std::string> arguments(received.arguments.begin(), received.arguments.end());
    return viewReply(*portfolio, arguments, received.functionId == kViewAndDataFunctionId);
}

std::vector<std::uint8_t> PortfolioServices::listReply(const std::string& user) {
    ++mListSteps;
    ViewServicesWriter out("0|");
    out.utf(kListViewKey);
    out.int32(kParameterVersion);
    out.int32(0);
    out.int32(0);
    prtColumnModel(out, "PORTFOLIOS_COLUMNS", {{"Portfolio", "Portfolio", kPrtString}});
    prtTable(out, "PORTFOLIOS", "PORTFOLIOS_COLUMNS");
    struct Entry {
        const char* title;
        const char* key;
    };
    const std::vector<Entry> mine = {{"Growth", kGrowthKey}, {"Tech Tickers", kTickerListKey}};
    const std::vector<Entry> shared = {{"Desk Tickers", kDeskKey}, {"Closed Fund", kClosedKey}};
    // The header parts are already written, so the user gets a valid table with no groups and no
    // rows rather than an error.
    if (std::find(mUsersWithoutPortfolios.begin(), mUsersWithoutPortfolios.end(), user) != mUsersWithoutPortfolios.end()) {
        prtDataStart(out, "PORTFOLIOS", {}, 0);
        return out.take();
    }
    // The group sizes and the row total are written out by hand and must change together with the
    // two entry lists above.
    prtDataStart(out, "PORTFOLIOS", {{"My Portfolios", 2}, {"Shared Portfolios", 2}}, 4);
    for (const auto* entries : {&mine, &shared}) {
        for (const auto& entry : *entries) {
            prtRowStart(out, std::string("view:") + entry.key, entry.title, 1);
            prtCell(out, entry.title, 0);
        }
    }
    return out.take();
}

std::vector<std::uint8_t> PortfolioServices::viewReply(Portfolio& portfolio, const std::map<std::string, std::string>& arguments,
                                                       bool withTables) {
    const auto argument = [&arguments](const char* key) -> std::optional<std::string> {
        const auto found = arguments.find(key);
        if (found == arguments.end()) return std::nullopt;
        return found->second;
    };
    // A first request (no arguments) takes the portfolio's defaults.
    const bool first = arguments.empty();
    const std::string benchmarkLid = first ? portfolio.defaultBenchmarkLid : argument("benchmarkLid").value_or("");
    std::string benchmarkName = first ? portfolio.defaultBenchmarkName : argument("benchmarkName").value_or("");
    // A name without a list id is dropped, so the parameters never name a benchmark whose columns
    // are missing.
    if (benchmarkLid.empty()) benchmarkName.clear();
    // The grouping belongs to the portfolio; aggregation arguments in the request aren't looked
    // at.
    const std::string aggr1 = portfolio.aggregated ? "GICS SECTORS" : "";
    const std::string aggr2 = portfolio.aggregated ? "GICS INDUSTRIES" : "";
    std::string session = argument("sessionId").value_or("");
    // Only a data request opens a session. A request that brings an id gets the same id back.
    if (withTables && session.empty()) session = "S-" + std::to_string(mNextSession++);

    ViewServicesWriter out("0|");
    // Returns before the walk step, so asking for parameters moves no prices and isn't counted.
    if (!withTables) {
        prtParameters(out, portfolio.key, {benchmarkName, benchmarkLid, aggr1, aggr2, "", ""});
        return out.take();
    }

    // A walk step: about half of the prices move.
    ++portfolio.steps;
    for (auto& position : portfolio.positions) {
        // A position that stays put uses one random draw and one that moves uses two, so changing
        // the number or order of draws changes all later prices.
        if (prtNext(portfolio.state) % 2 == 0) continue;
        // The draw gives -500 to 500, which is a move of at most 0.5 percent either way: 104.25
        // can rise to 104.77 in one step.
        const double move = static_cast<double>(static_cast<int>(prtNext(portfolio.state) % 1001) - 500) / 100000.0;
        double moved = std::round(position.last * (1.0 + move) * 100.0) / 100.0;
        // Rounding to cents can swallow a small move, as when 19.95 rises by 0.02 percent. The
        // extra cent makes sure that a chosen position does change.
        if (moved == position.last) moved += 0.01;
        position.last = moved;
    }
    char timestamp[32];
    // The clock follows the step count, not real time: step 61 shows minute 31 and second 01.
    // After 1800 steps it starts again at minute 30.
    std::snprintf(timestamp, sizeof timestamp, "20261229 14:%02d:%02d", 30 + portfolio.steps / 60 % 30, portfolio.steps % 60);
    prtParameters(out, portfolio.key, {benchmarkName, benchmarkLid, aggr1, aggr2, session, timestamp});

    const bool benchmark = !benchmarkLid.empty();
    // The order here has to match the prtCell calls in the row loop below; nothing but position
    // ties a cell to its column.
    std::vector<PrtColumn> columns = {
        {"Name", "Short Name", kPrtString},
        {"MktVal", "Market Value", kPrtReal},
        {"%Port", "Weight", kPrtReal},
        {"P&L", "Profit & Loss", kPrtChange},
        {"CTR(P)", "CTR(P)", kPrtChange},
        {"Pos", "(security)Position", kPrtReal},
        {"Price", "(security)Price", kPrtPrice},
        {"%Px Chg", "(security)% Price Change", kPrtChange},
        {"Curr", "(security)Currency", kPrtString},
    };
    if (benchmark) {
        columns.push_back({"Bmk Wgt", "(benchmark)Weight", kPrtReal});
        columns.push_back({"Act Wgt", "(benchmark)Active Weight", kPrtChange});
    }
    for (const PrtColumn hidden : {PrtColumn{"Depth", "(hidden)Depth", kPrtInt}, PrtColumn{"Row", "(hidden)Row", kPrtInt},
                                   PrtColumn{"IsExc", "(hidden)IsExc", kPrtString}, PrtColumn{"Security", "(hidden)Security", kPrtString},
                                   PrtColumn{"GrossWgt", "(hidden)Gross Weight", kPrtReal}})
        columns.push_back(hidden);
    prtColumnModel(out, "PRT_COLUMNS", columns);
    prtTable(out, "PRT", "PRT_COLUMNS");

    // The tree in pre-order: the total, then sectors and industries (when aggregated), positions.
    struct Node {
        std::string name;
        int depth = 0;
        std::vector<std::size_t> positions;  // indices of the positions below
        // Set for position rows and null for the total and groups. It points into the portfolio's
        // vector, which doesn't change while the reply is built.
        const Position* position = nullptr;
    };
    std::vector<Node> nodes;
    std::vector<std::size_t> all(portfolio.positions.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    // The total is always there, even for a portfolio without positions. The growth portfolio as
    // first set up gives 16 rows: the total, 3 sectors, 4 industries and 8 positions.
    nodes.push_back({"TOTAL", 0, all, nullptr});
    const auto positionNode = [&](std::size_t index, int depth) { nodes.push_back({portfolio.positions[index].shortName, depth, {index}, &portfolio.positions[index]}); };
    if (portfolio.aggregated) {
        // Groups keep the order in which they first appear among the positions; nothing is sorted.
        std::vector<std::string> sectors;
        for (const auto& p : portfolio.positions)
            if (std::find(sectors.begin(), sectors.end(), p.sector) == sectors.end()) sectors.push_back(p.sector);
        for (const auto& sector : sectors) {
            Node sectorNode{sector, 1, {}, nullptr};
            std::vector<std::string> industries;
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (portfolio.positions[i].sector != sector) continue;
                sectorNode.positions.push_back(i);
                if (std::find(industries.begin(), industries.end(), portfolio.positions[i].industry) == industries.end())
                    industries.push_back(portfolio.positions[i].industry);
            }
            // Added before its industries, and each industry before its positions, which gives the
            // pre-order that the row depths rely on.
            nodes.push_back(sectorNode);
            for (const auto& industry : industries) {
                Node industryNode{industry, 2, {}, nullptr};
                // Matches the sector too, so an industry name that occurs in two sectors stays two
                // separate groups.
                for (std::size_t i = 0; i < all.size(); ++i)
                    if (portfolio.positions[i].sector == sector && portfolio.positions[i].industry == industry) industryNode.positions.push_back(i);
                nodes.push_back(industryNode);
                for (const auto index : industryNode.positions) positionNode(index, 3);
            }
        }
    } else {
        for (const auto index : all) positionNode(index, 1);
    }

    double total = 0;
    for (const auto& p : portfolio.positions) total += p.quantity * p.last;
    // A made-up weight from 1.00 to 9.99, fixed by ticker and benchmark: it stays the same from
    // request to request and changes with another benchmark.
    const auto benchmarkWeight = [&](const Position& p) {
        return static_cast<double>(prtSeed(p.ticker + benchmarkLid) % 900) / 100.0 + 1.0;
    };
    prtDataStart(out, "PRT", {}, static_cast<std::int32_t>(nodes.size()));
    int rowId = 1;
    for (const auto& node : nodes) {
        double value = 0, pnl = 0, bmk = 0;
        // A position's node lists its own index, so the same sums serve the total, the groups and
        // single positions.
        for (const auto index : node.positions) {
            const auto& p = portfolio.positions[index];
            value += p.quantity * p.last;
            pnl += p.quantity * (p.last - p.cost);
            bmk += benchmarkWeight(p);
        }
        // Guards against dividing by zero when the portfolio is empty or all its quantities are
        // zero.
        const double weight = total > 0 ? value / total * 100.0 : 0;
        const double ctr = total > 0 ? pnl / total * 100.0 : 0;
        const Position* p = node.position;
        // Only position rows get a link, such as "security:ABC US Equity"; the others pass an
        // empty name.
        prtRowStart(out, p ? "security:" + p->ticker : std::string(), p ? p->shortName : std::string(),
                    static_cast<std::int32_t>(columns.size()));
        prtCell(out, node.name, 0);
        prtCell(out, prtNumber(value, 2), value);
        prtCell(out, prtNumber(weight, 2, false, false), weight);
        prtCell(out, prtNumber(pnl, 2, true), pnl);
        prtCell(out, prtNumber(ctr, 2, true, false), ctr);
        if (p) {
            // The open price never moves, so the change covers all steps so far: from 104.25 to
            // 104.77 it shows "+0.50%".
            const double change = p->open > 0 ? (p->last - p->open) / p->open * 100.0 : 0;
            prtCell(out, prtNumber(p->quantity, 0), p->quantity);
            prtCell(out, prtNumber(p->last, 2, false, false), p->last);
            prtCell(out, prtNumber(change, 2, true, false) + "%", change);
            prtCell(out, p->currency, 0);
        } else {
            // Blank cells stand in for position, price, price change and currency, which keeps the
            // later cells under their columns.
            for (int i = 0; i < 4; ++i) prtCell(out, "", 0);
        }
        if (benchmark) {
            prtCell(out, prtNumber(bmk, 2, false, false), bmk);
            prtCell(out, prtNumber(weight - bmk, 2, true, false), weight - bmk);
        }
        prtCell(out, std::to_string(node.depth), node.depth);
        // Ids count rows within this reply, from 1, so they shift when rows above disappear.
        prtCell(out, std::to_string(rowId), rowId);
        // An exception marks the position alone: the client leaves flagged rows out.
        prtCell(out, p && p->exception ? "1" : "0", 0);
        prtCell(out, p ? p->ticker : std::string(), 0);
        prtCell(out, prtNumber(weight, 2, false, false), weight);
        ++rowId;
    }
    return out.take();
}

}  // namespace testgateway
