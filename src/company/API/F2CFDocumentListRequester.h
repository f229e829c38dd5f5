#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "src/company/Model/F2CFDocument.h"

class F2AsyncTask;
class F2DataRequester;
struct F2CFDocumentListParameters;

// What fetches one page of filings. Both callbacks run on the main thread, at most once per
// fetch and only one of them; a cancelled task runs neither.
class F2CFDocumentListRequesterProtocol {
public:
    using Success = std::function<void(const std::vector<F2CFDocument>& documents, bool fromCache, platform::Date date)>;
    using Failure = std::function<void(const platform::Error& error)>;
    virtual ~F2CFDocumentListRequesterProtocol() = default;
    virtual std::shared_ptr<F2AsyncTask> requestDocumentListForParameters(const F2CFDocumentListParameters& parameters,
                                                                          bool force, Success success, Failure fail) = 0;
};

// The product's requester: sends the search on a global queue through a data-requester controller
// with a stale time of 300 s (offline copies kept a day), parses the reply on the delivering
// thread and calls back on the main thread. Errors have the domain "Failed to request document
// list" and the data requester's code (0 bad reply or "error", 1 and 2 transport, 3 locked).
class F2CFDocumentListRequester : public F2CFDocumentListRequesterProtocol {
public:
    static constexpr double kStaleTimeSeconds = 300;
    static constexpr const char* kErrorDomain = "Failed to request document list";

    static std::shared_ptr<F2CFDocumentListRequester> create(std::shared_ptr<F2DataRequester> dataRequester);
    explicit F2CFDocumentListRequester(std::shared_ptr<F2DataRequester> dataRequester);

    std::shared_ptr<F2AsyncTask> requestDocumentListForParameters(const F2CFDocumentListParameters& parameters, bool force,
                                                                  Success success, Failure fail) override;
    const std::shared_ptr<F2DataRequester>& dataRequester() const { return dataRequester_; }

private:
    std::shared_ptr<F2DataRequester> dataRequester_;
};

// The layer between the provider and the requester (another requester may stand in below).
class F2CFDocumentListFetcher {
public:
    explicit F2CFDocumentListFetcher(std::shared_ptr<F2CFDocumentListRequesterProtocol> requester)
        : m_documentListRequester(std::move(requester)) {}
    std::shared_ptr<F2AsyncTask> fetchDocumentListForParameters(const F2CFDocumentListParameters& parameters, bool force,
                                                                F2CFDocumentListRequesterProtocol::Success success,
                                                                F2CFDocumentListRequesterProtocol::Failure fail);

private:
    std::shared_ptr<F2CFDocumentListRequesterProtocol> m_documentListRequester;
};

// The filings provider of the signed-in user, shared by the list screens, the widget and the quote.
class F2CFProvider {
public:
    explicit F2CFProvider(std::shared_ptr<F2CFDocumentListFetcher> fetcher) : m_documentListFetcher(std::move(fetcher)) {}
    std::shared_ptr<F2AsyncTask> getDocumentListForParameters(const F2CFDocumentListParameters& parameters, bool force,
                                                              F2CFDocumentListRequesterProtocol::Success success,
                                                              F2CFDocumentListRequesterProtocol::Failure fail);

private:
    std::shared_ptr<F2CFDocumentListFetcher> m_documentListFetcher;
};
