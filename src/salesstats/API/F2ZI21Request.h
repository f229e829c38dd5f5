#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/dataservices/Request/F2TransactionRequest.h"

class F2Pair;
class F2TransactionPipeDelimitedArgs;
class F2TransactionResponse;
struct F2ZI21TableData;

// Told of a page's result, always on the main thread.
class F2ZI21RequestDelegate {
public:
    virtual ~F2ZI21RequestDelegate() = default;
    virtual void response(const std::shared_ptr<F2TransactionResponse>& response, const std::shared_ptr<F2ZI21TableData>& tableData) {
        (void)response;
        (void)tableData;
    }
    virtual void error(std::int32_t code, const std::string& message) {
        (void)code;
        (void)message;
    }
};

// The sales-statistics pages of application 111: areas (function 4), the teams of one area (5)
// and the orders of one team (2, twenty to a page), for the week (from Saturday) or month that
// holds a date. Each operation returns the request it despatched; its reply names it.
class F2ZI21Request : public F2TransactionRequest {
public:
    static constexpr std::int32_t kApplicationId = 111;
    static constexpr const char* kDefaultError = "Unable to fetch ZI21 data.";
    using Columns = std::vector<std::string>;
    using Delegate = std::weak_ptr<F2ZI21RequestDelegate>;

    static std::string weekType() { return "WEEK"; }
    static std::string monthType() { return "MONTH"; }
    // 00:00 UTC of the Saturday that starts the date's week, or of the first of its month.
    static platform::Date requestDateForDate(platform::Date date, const std::string& dateType);
    // "yyyy-MM-dd" of the date in UTC.
    static std::string formatDay(platform::Date date);

    static std::shared_ptr<F2ZI21Request> getTopPage(const std::string& dateType, platform::Date date, bool applyCancels, bool summary,
                                                     Columns columns, Delegate delegate);
    static std::shared_ptr<F2ZI21Request> getRegionPage(const std::string& dateType, platform::Date date, bool applyCancels,
                                                        const std::string& globalRegionId, bool summary, Columns columns, Delegate delegate);
    static std::shared_ptr<F2ZI21Request> getTeamPage(const std::string& dateType, platform::Date date, std::int32_t pageNumber, bool applyCancels,
                                                      const std::string& globalRegionId, const std::string& salesTeam, bool summary,
                                                      Columns columns, Delegate delegate);

    // The arguments of one page, not despatched (the builder's first three steps).
    static std::shared_ptr<F2TransactionPipeDelimitedArgs> argsFor(std::int32_t functionId, const std::string& dateType, platform::Date date,
                                                                   std::int32_t pageNumber, std::int32_t rowsPerPage, bool applyCancels,
                                                                   const std::optional<std::string>& globalRegionId,
                                                                   const std::optional<std::string>& salesTeam);

    // Reads a reply's pairs into table data; an "ErrorCode" that is not 0 gives none.
    struct Parsed {
        std::shared_ptr<F2ZI21TableData> table;
        bool failed = false;
    };
    static Parsed parsePairs(const std::vector<std::pair<std::string, std::string>>& pairs, bool summary, bool applyCancels,
                             const Columns& columns, const std::string& dateType);

    // Delegate calls on the main thread (at once when already there).
    static void dispatch(Delegate delegate, std::shared_ptr<F2TransactionResponse> response, std::shared_ptr<F2ZI21TableData> tableData);
    static void dispatchError(Delegate delegate, std::int32_t code, std::optional<std::string> message);

private:
    static std::shared_ptr<F2ZI21Request> getHelper(std::int32_t functionId, const std::string& dateType, platform::Date date,
                                                    std::int32_t pageNumber, std::int32_t rowsPerPage, bool applyCancels,
                                                    const std::optional<std::string>& globalRegionId,
                                                    const std::optional<std::string>& salesTeam, bool summary, Columns columns,
                                                    Delegate delegate);
};
