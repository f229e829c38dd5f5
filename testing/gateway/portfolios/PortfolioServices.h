#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class MarketDataLockServices;
class TestGateway;
struct Reply;

// The demo portfolio service on application 154 (docs/portfolios.md): the view library's
// parameters (function 1) and view-and-data (function 2) requests in the views' wire format
// (docs/viewlib.md), and the close of a portfolio session (function 101, recorded, "0|"):
//   - "Portfolios": the user's portfolios in two row groups, each row titled by its first cell and
//     linked "view:<key>;<title>";
//   - "PRT GROWTH": positions aggregated by sector, then industry (rows in pre-order: the total,
//     each group followed by the rows below it), with an exception and a position of zero value;
//   - "PRT TICKERLIST:U1001": the positions without aggregation; "PRT TICKERLIST:D2002" (a desk's
//     list, shared) the same positions;
//   - "PRT CLOSED": an empty portfolio, answered with error 102.
// The six view parameters (benchmark name and list id, two aggregations, session id, timestamp)
// come back with every view; a request without a session id opens a session "S-<n>"; with a
// benchmark list id the view carries its "(benchmark)" columns. Prices take a seeded walk step at
// every view request. Tests script the next answers (an error code with text, or silence).
class PortfolioServices : public std::enable_shared_from_this<PortfolioServices> {
public:
    static constexpr std::int32_t kApplicationId = 154;
    static constexpr int kParametersFunctionId = 1;
    static constexpr int kViewAndDataFunctionId = 2;
    static constexpr int kCloseSessionFunctionId = 101;
    static constexpr std::int32_t kParameterVersion = 1;
    static constexpr const char* kListViewKey = "Portfolios";
    static constexpr const char* kGrowthKey = "PRT GROWTH";
    static constexpr const char* kTickerListKey = "PRT TICKERLIST:U1001";
    static constexpr const char* kDeskKey = "PRT TICKERLIST:D2002";
    static constexpr const char* kClosedKey = "PRT CLOSED";

    // Installs the handler for application 154 (held weakly).
    static std::shared_ptr<PortfolioServices> install(TestGateway& gateway);
    // Services without a gateway: tests ask `answer` directly.
    static std::shared_ptr<PortfolioServices> create();

    // The answer to one request body of `user`; nothing while silent.
    std::optional<std::vector<std::uint8_t>> answer(const std::string& body, const std::string& user = {});

    struct Received {
        int functionId = 0;
        std::string viewKey;
        std::vector<std::pair<std::string, std::string>> arguments;
        std::string body;
    };
    std::vector<Received> requests() const;
    // Session ids closed by function 101, in order.
    std::vector<std::string> closedSessions() const;
    // The next request is answered "<code>|<text>|".
    void scriptError(int code, const std::string& text);
    // While silent, requests are recorded and not answered.
    void setSilent(bool silent);
    // View requests answered for that key.
    int steps(const std::string& viewKey) const;
    // The user's "Portfolios" list is empty.
    void addUserWithoutPortfolios(const std::string& user);
    void setMarketDataLock(const std::shared_ptr<MarketDataLockServices>& lock);
    // A portfolio of `count` made-up positions under `key`, aggregated by sector and industry
    // (eight sectors of four industries) like "PRT GROWTH", with the same walk of prices; for
    // benchmarks and large tables.
    void addGeneratedPortfolio(const std::string& key, std::size_t count);
    // Sells every position of `sector` in the portfolio under `key`: later replies leave out the
    // sector's group and its rows (the rows after it take the freed row ids).
    void removeSector(const std::string& key, const std::string& sector);
    // The view-and-data reply of a portfolio to these arguments (none: the portfolio's defaults), as
    // a request gets it (one walk step); empty for an unknown key.
    std::vector<std::uint8_t> viewAndDataReply(const std::string& key, const std::map<std::string, std::string>& arguments = {});

    struct Position {
        std::string ticker;
        std::string shortName;
        std::string sector;
        std::string industry;
        double quantity = 0;
        double cost = 0;
        double open = 0;
        double last = 0;
        std::string currency;
        bool exception = false;
    };

    struct Passkey;
    explicit PortfolioServices(const Passkey&);

private:
    struct Portfolio {
        std::string key;
        bool aggregated = false;
        std::string defaultBenchmarkLid;
        std::string defaultBenchmarkName;
        std::vector<Position> positions;
        std::uint64_t state = 0;
        int steps = 0;
    };
    Portfolio* find(const std::string& viewKey);
    std::vector<std::uint8_t> viewReply(Portfolio& portfolio, const std::map<std::string, std::string>& arguments, bool withTables);
    std::vector<std::uint8_t> listReply(const std::string& user);

    mutable std::mutex mPortfolioMutex;  // guards every field below
    std::vector<Portfolio> mPortfolios;
    std::vector<Received> mRequests;
    std::vector<std::string> mClosedSessions;
    std::deque<std::string> mScripted;
    std::vector<std::string> mUsersWithoutPortfolios;
    bool mSilent = false;
    int mNextSession = 1;
    int mListSteps = 0;
    std::weak_ptr<MarketDataLockServices> mMarketDataLock;
};

struct PortfolioServices::Passkey {
private:
    Passkey() = default;
    friend class PortfolioServices;
};

}  // namespace testgateway
