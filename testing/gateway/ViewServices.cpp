/*
 * Answers text requests for server-defined views with an error text or with "0|" followed by
 * binary view data. install() registers one shared instance for three application ids, and the
 * handler passes each body to answer(), which parses and records it, then picks a scripted reply,
 * an error, or a market, details or quote view. The view functions append to a ViewServicesWriter
 * strictly in wire order. The ids share the recorded requests, scripts, walks and last answer;
 * mViewMutex guards these, and answer() holds it from start to finish.
 */
#include "testing/gateway/ViewServices.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <optional>

#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/PrambleServices.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/ViewServicesWriter.h"

namespace testgateway {

namespace {

// The column model is written under this key and a table refers to it by the same key, so both
// places must use one text.
constexpr const char* kViewServicesColumnModelKey = "QUOTE_COLUMNS";
constexpr const char* kViewServicesTableKey = "QUOTE";
constexpr const char* kViewServicesParameterKey = "security";
constexpr const char* kViewServicesDefaultSecurity = "ABC US Equity";
constexpr std::int32_t kViewServicesTextParameter = 4;
constexpr std::int32_t kViewServicesStringColumn = 1;
constexpr std::int32_t kViewServicesPriceColumn = 4;
// Both the limit declared in the parameter definition and the one answer() enforces for the quote
// view, in bytes.
constexpr std::size_t kViewServicesMaxSecurity = 64;
// The security the demo does not know: its quote view fails with code 6.
constexpr const char* kViewServicesUnknownSecurity = "BAD US Equity";

std::vector<std::uint8_t> viewServicesText(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Code 6 with "Unknown security" gives "6|Unknown security|". Success answers start with "0|" and
// go on in binary.
std::vector<std::uint8_t> viewServicesError(int code, const std::string& message) {
    return viewServicesText(std::to_string(code) + "|" + message + "|");
}

// The request body: '|' fields, free texts as counted fields ("<length>|<bytes>|").
class ViewServicesBodyReader {
public:
    // Keeps a reference, not a copy, so the body must outlive the reader.
    explicit ViewServicesBodyReader(const std::string& body) : body_(body) {}

    // Reads up to the next '|' and steps over it. A last field without its '|' is refused and
    // leaves the position unchanged.
    std::optional<std::string> plain() {
        const std::size_t end = body_.find('|', position_);
        if (end == std::string::npos) return std::nullopt;
        std::string field = body_.substr(position_, end - position_);
        position_ = end + 1;
        return field;
    }
    std::optional<long> number() {
        auto field = plain();
        // At most nine characters, so the value stays below 10^9 and std::stol cannot overflow
        // even where long has 32 bits.
        if (!field || field->empty() || field->size() > 9) return std::nullopt;
        // A leading minus must be followed by a digit: "-5" gives -5, while "-" alone gives
        // nothing.
        std::size_t start = (*field)[0] == '-' ? 1 : 0;
        if (start == field->size()) return std::nullopt;
        for (std::size_t i = start; i < field->size(); ++i) {
            if ((*field)[i] < '0' || (*field)[i] > '9') return std::nullopt;
        }
        return std::stol(*field);
    }
    // For "8|security|" number() takes the 8, the next eight bytes are the content and the ninth
    // must be '|'. The length ends the text, not the separator, so the content may itself hold
    // '|'.
    std::optional<std::string> counted() {
        auto length = number();
        if (!length || *length < 0) return std::nullopt;
        // plain() leaves position_ no further than the end of the body, so the subtraction below
        // cannot wrap; size is below 10^9, so size + 1 cannot overflow either.
        const auto size = static_cast<std::size_t>(*length);
        // The content and its closing separator.
        if (body_.size() - position_ < size + 1 || body_[position_ + size] != '|') return std::nullopt;
        std::string content = body_.substr(position_, size);
        position_ += size + 1;
        return content;
    }
    bool atEnd() const { return position_ == body_.size(); }

private:
    const std::string& body_;
    std::size_t position_ = 0;
};

// Name, version, the one text parameter and its argument.
void viewServicesWriteParameters(ViewServicesWriter& out, const std::string& security,
                                 const std::string& viewKey = ViewServices::kQuoteViewKey,
                                 const std::string& parameterKey = kViewServicesParameterKey) {
    out.utf(viewKey);
    out.int32(ViewServices::kQuoteParameterVersion);
    // One parameter definition follows. The second count of 1, further down, starts the arguments,
    // written as pairs of key and value.
    out.int32(1);
    out.utf(parameterKey);
    out.utf("Security");
    out.utf("The security to quote");
    out.int32(kViewServicesTextParameter);
    out.boolean(true);  // visible
    out.boolean(true);  // second flag
    // The quote view is held to the same 1 to 64 range: answer() refuses an empty security and one
    // of 65 bytes.
    out.int32(1);       // minLength
    out.int32(static_cast<std::int32_t>(kViewServicesMaxSecurity));
    out.utf("");  // any character
    out.int32(1);
    out.utf(parameterKey);
    out.utf(security);
}

// One column model: label (fixed) and value of `valueType`.
void viewServicesWriteLabelValueColumns(ViewServicesWriter& out, std::int32_t valueType) {
    // The details and the quote view share this model and differ in the type of the value column:
    // text for the first, price for the second. Their rows carry a double after each text in both
    // cases.
    out.int32(1);
    out.utf(kViewServicesColumnModelKey);
    out.int32(1);  // the label column stays fixed
    out.boolean(false);
    // Two columns, each as flag, type, name and description. Every row must then write two cells
    // in this order.
    out.int32(2);
    out.boolean(false);
    out.int32(kViewServicesStringColumn);
    out.utf("Label");
    out.utf("Field");
    out.boolean(false);
    out.int32(valueType);
    out.utf("Value");
    out.utf("Field value");
}

// The security's details: label and value rows in two groups; the peers and the index link to
// their quotes.
std::vector<std::uint8_t> viewServicesDetailsView(const std::string& security) {
    ViewServicesWriter out("0|");
    viewServicesWriteParameters(out, security, ViewServices::kDetailsViewKey, ViewServices::kDetailsParameterKey);
    viewServicesWriteLabelValueColumns(out, kViewServicesStringColumn);
    out.int32(1);
    out.utf(ViewServices::kDetailsViewKey);
    // A table is its key, a text, link pairs closed by an empty text, another text and the key of
    // its column model. The quote view writes the same order with one link pair.
    out.utf("");
    out.utf("");  // no table links
    out.utf("");
    out.utf(kViewServicesColumnModelKey);

    struct Row {
        std::string label;
        std::string value;
        std::string link;
    };
    const std::vector<Row> rows = {
        {"Name", "Example Corp", ""},
        {"Exchange", "New York", ""},
        {"Sector", "Technology", ""},
        {"Industry", "Software", ""},
        {"Index", "ABC Index", "security:ABC Index"},
        {"Peer", "DEF US Equity", "security:DEF US Equity"},
        {"Peer", "GHI US Equity", "security:GHI US Equity"},
    };
    out.int32(1);
    out.utf(ViewServices::kDetailsViewKey);
    out.boolean(false);  // full
    // Each group is name, link, 1-based first row and row count: rows 1 to 4 are Company, rows 5
    // to 7 are Related. Adding a row means adjusting these numbers by hand.
    out.int32(2);
    out.utf("Company");
    out.utf("");
    out.int32(1);
    out.int32(4);
    out.utf("Related");
    out.utf("");
    out.int32(5);
    out.int32(3);
    out.int32(static_cast<std::int32_t>(rows.size()));
    for (const auto& row : rows) {
        // Links are pairs of target and shown text, ended by an empty text. A row without a link
        // must write the end mark alone, since an empty target would itself end the list and shift
        // all that follows.
        if (!row.link.empty()) {
            out.utf(row.link);
            out.utf(row.value);
        }
        out.utf("");  // end of the links
        out.byte(0);
        out.boolean(false);
        out.int32(2);
        out.utf(row.label);
        out.real(0);
        out.utf(row.value);
        out.real(0);
    }
    return out.take();
}

std::string viewServicesMoney(double value) {
    char text[32];
    // Two decimals in every case, so 101.2 becomes "101.20". This rounds the text alone; the quote
    // rows carry the double beside it.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::uint64_t viewServicesSeed(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    // The unsigned type keeps bytes above 127 from being sign-extended into the upper bits of the
    // hash. The multiplication wraps modulo 2^64, so a security gets the same seed on every run.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace

// std::make_shared needs a public constructor; install() supplies the Passkey, whose default
// constructor is private to ViewServices.
ViewServices::ViewServices(const Passkey&) {}

std::shared_ptr<ViewServices> ViewServices::install(TestGateway& gateway) {
    auto services = std::make_shared<ViewServices>(Passkey{});
    // One instance answers for all three ids, so a scripted answer goes to whichever id asks next.
    // The id is captured by value because answer() chooses the view by it.
    for (const std::int32_t applicationId :
         {kApplicationId, MarketViews::kMarketsApplicationId, MarketViews::kMonitorsApplicationId}) {
        gateway.setServiceHandler(
            applicationId, services,
            [applicationId](ViewServices& self, const GatewayFrame& request,
                            const SessionInfo& session) -> std::optional<Reply> {
                Reply reply;
                reply.payload = self.answer(request.bodyText(), session.user, applicationId);
                return reply;
            });
    }
    return services;
}

std::vector<ViewServices::Received> ViewServices::requests() const {
    std::lock_guard lock(mViewMutex);
    return mRequests;
}

// Counts requests that were answered with an error too, since answer() records before it
// validates. A body whose first field is no number counts under function id 0.
std::size_t ViewServices::countRequests(int functionId) const {
    std::lock_guard lock(mViewMutex);
    std::size_t count = 0;
    for (const auto& received : mRequests) {
        if (received.functionId == functionId) ++count;
    }
    return count;
}

// Shares one first-in, first-out queue with scriptPayload(). Each entry serves one request, so two
// calls cover the next two requests.
void ViewServices::scriptError(int code, const std::string& message) {
    std::lock_guard lock(mViewMutex);
    mScripted.push_back(viewServicesError(code, message));
}

void ViewServices::scriptPayload(std::vector<std::uint8_t> payload) {
    std::lock_guard lock(mViewMutex);
    mScripted.push_back(std::move(payload));
}

std::vector<std::uint8_t> ViewServices::lastAnswer() const {
    std::lock_guard lock(mViewMutex);
    return mLastAnswer;
}

// The caller must hold mViewMutex; locking it here again would block answer() on its own lock.
// Each call moves the walk on, so quote requests for one security see successive steps. The
// reference stays valid when other securities are added, because std::map does not move its nodes.
ViewServices::Walk& ViewServices::stepWalk(const std::string& security) {
    // The quote view quotes the security's one demo series, as the quote line does.
    Walk& walk = mWalks[security];
    DemoSeries::step(walk, security, static_cast<std::int64_t>(std::time(nullptr)), mMoves.get());
    return walk;
}

void ViewServices::setPriceMoves(std::shared_ptr<const DemoSeries::Moves> moves) {
    std::lock_guard lock(mViewMutex);
    mMoves = std::move(moves);
}

void ViewServices::setMarketDataLock(const std::shared_ptr<MarketDataLockServices>& lock) {
    std::lock_guard guard(mViewMutex);
    mMarketDataLock = lock;
}

void ViewServices::setSecurityLists(const std::shared_ptr<PrambleServices>& lists) {
    std::lock_guard lock(mViewMutex);
    // The callback holds the list service weakly, so it does not keep it alive. Once the service
    // is gone, or if null was passed, each list yields no additions.
    mMarketViews.monitorViews().setListAdditions([weakLists = std::weak_ptr<PrambleServices>(lists)](const std::string& lid) {
        const auto services = weakLists.lock();
        return services ? services->securitiesOfList(lid) : std::vector<std::string>{};
    });
}

void ViewServices::addUserWithMonitors(const std::string& user) {
    std::lock_guard lock(mViewMutex);
    mMarketViews.monitorViews().addUserWithMonitors(user);
}

int ViewServices::marketViewSteps(const std::string& viewKey) const {
    std::lock_guard lock(mViewMutex);
    return mMarketViews.steps(viewKey);
}

std::vector<std::uint8_t> ViewServices::answer(const std::string& body, const std::string& user,
                                               std::int32_t applicationId) {
    // Held for the whole answer, so concurrent requests are recorded, stepped and matched with
    // scripted answers one at a time.
    std::lock_guard lock(mViewMutex);
    // Every return below goes through this, so lastAnswer() also reports errors and scripted
    // bytes.
    auto give = [this](std::vector<std::uint8_t> payload) {
        mLastAnswer = payload;
        return payload;
    };

    Received received;
    ViewServicesBodyReader reader(body);
    bool wellFormed = false;
    // "2|6|iPhone|12|QUOTE_IPHONE|1|1|8|security|13|ABC US Equity|" reads as function 2, device
    // model, view key, version 1 and one argument pair. A parameters request ends after the view
    // key. Any other function id leaves wellFormed false.
    if (auto function = reader.number()) {
        received.functionId = static_cast<int>(*function);
        auto deviceModel = reader.counted();
        auto viewKey = reader.counted();
        if (deviceModel && viewKey) {
            received.deviceModel = *deviceModel;
            received.viewKey = *viewKey;
            if (received.functionId == kParametersFunctionId) {
                wellFormed = reader.atEnd();
            } else if (received.functionId == kViewAndDataFunctionId) {
                auto version = reader.number();
                auto count = reader.number();
                wellFormed = version && count && *count >= 0;
                // A count larger than the pairs present stops at the first field that is missing,
                // so the body's size bounds the loop. Pairs read until then stay in the record.
                for (long i = 0; wellFormed && i < *count; ++i) {
                    auto key = reader.counted();
                    auto value = reader.counted();
                    if (!key || !value) wellFormed = false;
                    else received.arguments.emplace_back(*key, *value);
                }
                if (wellFormed) {
                    received.version = static_cast<std::int32_t>(*version);
                    wellFormed = reader.atEnd();
                }
            }
        }
    }
    mRequests.push_back(received);

    // A script wins over all checks below and is used up even by a malformed body.
    if (!mScripted.empty()) {
        auto scripted = std::move(mScripted.front());
        mScripted.pop_front();
        return give(std::move(scripted));
    }
    if (!wellFormed) return give(viewServicesError(1, "Malformed request"));
    const bool marketView = mMarketViews.serves(applicationId, received.viewKey);
    // The key "QUOTE" selects the details view on kApplicationId alone; on the other two ids only
    // the market views can claim a key.
    const bool detailsView = applicationId == kApplicationId && received.viewKey == kDetailsViewKey;
    if (!marketView && !detailsView && (applicationId != kApplicationId || received.viewKey != kQuoteViewKey))
        return give(viewServicesError(1, "Unknown view"));
    // Only the data request is refused; a locked user still gets a view's parameters. lock() keeps
    // the service alive during the check and gives null once it is gone, which turns the check
    // off.
    if (received.functionId == kViewAndDataFunctionId) {
        if (auto marketDataLock = mMarketDataLock.lock(); marketDataLock && marketDataLock->isLocked(user))
            return give(viewServicesError(-5, MarketDataLockServices::kLockedMessage));
    }
    if (marketView) {
        ViewServicesWriter out("0|");
        if (received.functionId == kParametersFunctionId) mMarketViews.writeParameters(out, received.viewKey);
        else mMarketViews.writeView(out, received.viewKey, user);
        return give(out.take());
    }

    if (detailsView) {
        std::string security = kViewServicesDefaultSecurity;
        // A later argument replaces an earlier one, and an empty value is passed over. The
        // arguments of a parameters request are not read, so that reply carries the default
        // security.
        for (const auto& [key, value] : received.arguments)
            if (key == kDetailsParameterKey && !value.empty()) security = value;
        if (received.functionId == kParametersFunctionId) {
            ViewServicesWriter out("0|");
            viewServicesWriteParameters(out, security, kDetailsViewKey, kDetailsParameterKey);
            return give(out.take());
        }
        return give(viewServicesDetailsView(security));
    }

    ViewServicesWriter out("0|");
    if (received.functionId == kParametersFunctionId) {
        viewServicesWriteParameters(out, kViewServicesDefaultSecurity);
        return give(out.take());
    }

    std::string security;
    // Unlike in the details view, an empty value counts here: it replaces an earlier one and is
    // refused below, as is a missing argument.
    for (const auto& [key, value] : received.arguments) {
        if (key == kViewServicesParameterKey) security = value;
    }
    if (security.empty() || security.size() > kViewServicesMaxSecurity) {
        return give(viewServicesError(1, "Invalid security"));
    }
    // Refused before stepWalk(), so this security gets no entry in mWalks.
    if (security == kViewServicesUnknownSecurity) return give(viewServicesError(6, "Unknown security"));
    const Walk& walk = stepWalk(security);
    viewServicesWriteParameters(out, security);

    viewServicesWriteLabelValueColumns(out, kViewServicesPriceColumn);

    // One table, linked to the security.
    out.int32(1);
    out.utf(kViewServicesTableKey);
    out.utf("");
    // One link pair, target and shown text; the empty text after it closes the list.
    out.utf("security:" + security);
    out.utf(security);
    out.utf("");  // end of the links
    out.utf("");
    out.utf(kViewServicesColumnModelKey);

    // Its data: the price, the day and the 52 weeks (named groups 0 to 2, as the quote model maps
    // them), then the security rows (a group without a name). Market caps differ between the 52-week
    // group and the security rows: the later row is the one a client keeps.
    struct Row {
        std::string label;
        std::string value;
        double number;
    };
    // The change is rounded to cents first and the percentage is taken from the rounded value:
    // last 101.20 and open 100.00 give "+1.20" and "+1.20%".
    const double change = std::round((walk.last - walk.open) * 100.0) / 100.0;
    const double percent = change / walk.open * 100.0;
    const std::uint64_t seed = viewServicesSeed(security);
    // Fixed per security by its hash: the volume lies between 1,000,000 and 50,999,999, the market
    // cap between 0.5 and 300.4 billion.
    const double volume = static_cast<double>(1000000 + seed % 50000000);
    const double capBillions = static_cast<double>(5 + seed % 3000) / 10.0;
    // The length is tested first, since size() - 6 would wrap for shorter texts. "ABC Index" has
    // nine bytes, so the comparison starts at 3 and matches.
    const bool index = security.size() > 6 && security.compare(security.size() - 6, 6, " Index") == 0;
    char text[48];
    std::snprintf(text, sizeof text, "%+.2f", change);
    const std::string changeText = text;
    std::snprintf(text, sizeof text, "%+.2f%%", percent);
    const std::string percentText = text;
    std::snprintf(text, sizeof text, "%.0f", volume);
    const std::string volumeText = text;
    std::snprintf(text, sizeof text, "%.1fB", capBillions);
    const std::string capText = text;
    // The same cap with 0.01 added and one more decimal: 12.3 gives "12.3B" in the 52-week group
    // and "12.31B" in the last row, so the two can be told apart.
    std::snprintf(text, sizeof text, "%.2fB", capBillions + 0.01);
    const std::string laterCapText = text;
    const std::vector<Row> rows = {
        {"Last", viewServicesMoney(walk.last), walk.last},
        {"Net Chg", changeText, change},
        {"% Chg", percentText, percent},
        {"High", viewServicesMoney(walk.high), walk.high},
        {"Low", viewServicesMoney(walk.low), walk.low},
        {"Volume", volumeText, volume},
        {"Time", "14:35:02", 0},
        {"High", viewServicesMoney(walk.high * 1.2), walk.high * 1.2},
        {"on", "03/14/18", 0},
        {"Low", viewServicesMoney(walk.low * 0.8), walk.low * 0.8},
        {"on", "06/29/18", 0},
        {"P/E", "18.40", 18.4},
        {"Return", "+12.34%", 12.34},
        {"Mkt Cap", capText, capBillions},
        {"Security", security, 0},
        {"SECURITY_TYPE", index ? "EQUITY_INDEX" : "EQUITY", 0},
        {"Name", "Example Corp", 0},
        {"Short Name", "EXAMPLE", 0},
        {"Description", "Example  Corp makes   examples.", 0},
        {"Last", viewServicesMoney(walk.last), walk.last},
        {"Open", viewServicesMoney(walk.open), walk.open},
        {"Time", "14:35:02", 0},
        {"Mkt Cap", laterCapText, capBillions},
    };
    struct Group {
        const char* name;
        std::int32_t start;  // 1-based on the wire
        std::int32_t count;
    };
    // The groups cover the rows without gaps: 3 + 4 + 7 + 9 = 23, and each start is the previous
    // start plus its count. A row added above changes its group's count and every later start.
    const Group groups[] = {{"Price", 1, 3}, {"Today", 4, 4}, {"52 Week", 8, 7}, {"", 15, 9}};
    out.int32(1);
    out.utf(kViewServicesTableKey);
    out.boolean(false);  // full
    out.int32(4);
    for (const auto& group : groups) {
        out.utf(group.name);
        out.utf("");  // no link
        out.int32(group.start);
        out.int32(group.count);
    }
    out.int32(static_cast<std::int32_t>(rows.size()));
    // A row is the end of its links, a byte, a flag, the cell count, then text and double per
    // cell. Labels carry 0 as their number, and so do values that are dates, times or names.
    for (const auto& row : rows) {
        out.utf("");  // no links
        out.byte(0);
        out.boolean(false);
        out.int32(2);
        out.utf(row.label);
        out.real(0);
        out.utf(row.value);
        out.real(row.number);
    }
    return give(out.take());
}

}  // namespace testgateway
