#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class DocumentServer;
class TestGateway;

// The demo company-filings service, application kApplicationId (docs/company.md):
// {"searchRequest": {"parsekeys": [...], "keywords": [...], "pageOffset": N, "pageSize": N,
// "startDate": T, "endDate": T, "formFilters": [...]}} is answered {"searchResponse":
// {"cfDocuments": [...]}} with the page of the demo filings of "ABC US Equity" (kDocumentCount
// documents over the seven form codes and five years, newest first) that match every given word
// (in the form type, source or company name, case-insensitive), the period and the form codes.
// Other securities have no filings.
//
// Scripting (every request until changed): "error" (an {"error"} answer), "badElements" (the page
// with one element without "docId" and one with "sizeInBytes" as text in front), "silent" (no
// answer); empty for none.
class FilingsServices : public std::enable_shared_from_this<FilingsServices> {
public:
    static constexpr std::int32_t kApplicationId = 351;
    static constexpr int kDocumentCount = 60;
    static constexpr const char* kSecurity = "ABC US Equity";

    static std::shared_ptr<FilingsServices> install(TestGateway& gateway);

    // The demo filings' documents ("CF_", "CS_", "CR_", "CP_" + id) on the document server; the
    // newest filing fails its first download.
    static void installDocuments(DocumentServer& server);
    // The id of the demo filing at `index` (0 is the newest).
    static std::string documentId(int index);

    std::vector<std::string> requests() const;
    void setFault(std::string fault);
    // Seconds since 1970 the demo filings' dates count back from; the system clock when unset.
    void setClock(std::function<std::int64_t()> clock);

    std::optional<std::string> answer(const std::string& body);

    struct Passkey;
    explicit FilingsServices(const Passkey&);

private:
    std::int64_t now() const;

    mutable std::mutex mFilingsMutex;  // guards every field below
    std::vector<std::string> mRequests;
    std::string mFault;
    std::function<std::int64_t()> mClock;
};

struct FilingsServices::Passkey {
private:
    Passkey() = default;
    friend class FilingsServices;
};

}  // namespace testgateway
