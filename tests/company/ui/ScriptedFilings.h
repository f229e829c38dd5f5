/*
 * Stands in for the real requester beneath a real fetcher and provider, so a screen test decides
 * when and how each fetch ends. A request is appended to fetches, and answer() or failFetch()
 * later picks it by its index in request order. Instances come from create(), because provider()
 * needs the self pointer set there.
 */
#pragma once

// A filings requester the screen tests drive by hand: it records each fetch and answers it only
// when told, on the main thread, through the fetch's own task (so a cancelled fetch stays silent).

#include <memory>
#include <string>
#include <vector>

#include "src/company/API/F2CFDocumentListRequester.h"
#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"

namespace company_test {

class ScriptedFilings : public F2CFDocumentListRequesterProtocol {
public:
    struct Fetch {
        F2CFDocumentListParameters parameters;
        bool force = false;
        std::shared_ptr<F2AsyncTaskBlock> task;
        Success success;
        Failure fail;
    };

    std::shared_ptr<F2AsyncTask> requestDocumentListForParameters(const F2CFDocumentListParameters& parameters, bool force,
                                                                  Success success, Failure fail) override {
        auto task = F2AsyncTaskBlock::task();
        // The stored task is the one the caller gets back, so cancelling it also affects a later
        // answer.
        fetches.push_back({parameters, force, task, std::move(success), std::move(fail)});
        return task;
    }

    void answer(std::size_t index, const std::vector<F2CFDocument>& documents) {
        // Entries are never removed here, so an index stays valid; at() throws if that fetch was
        // never requested.
        auto& fetch = fetches.at(index);
        fetch.task->execute([&] { fetch.success(documents, false, platform::Date{}); });
    }
    void failFetch(std::size_t index) {
        auto& fetch = fetches.at(index);
        fetch.task->execute([&] { fetch.fail(platform::Error(F2CFDocumentListRequester::kErrorDomain, 1)); });
    }

    std::shared_ptr<F2CFProvider> provider() {
        return std::make_shared<F2CFProvider>(std::make_shared<F2CFDocumentListFetcher>(self.lock()));
    }

    static std::shared_ptr<ScriptedFilings> create() {
        auto filings = std::make_shared<ScriptedFilings>();
        filings->self = filings;
        return filings;
    }

    // Demo filings: index i uploaded i days before 2014-03-03.
    static std::vector<F2CFDocument> documents(std::size_t count, std::size_t first = 0) {
        std::vector<F2CFDocument> list;
        // Numbering starts at first, so documents(2, 3) gives D3 and D4, which can follow
        // documents(3) without a repeat.
        for (std::size_t i = first; i < first + count; ++i) {
            F2CFDocument d;
            d.docId = "D" + std::to_string(i);
            d.formType = i % 2 ? "10-Q" : "Annual Report";
            d.reportingEntity = "ABC Corp";
            d.companyName = "ABC Corp";
            d.sizeInBytes = 26893;
            d.uploadDate = platform::Date{1393839000.0 - static_cast<double>(i) * 86400};
            d.periodDate = platform::Date{1388534400.0};
            // Flags vary by index: 1, 4 and 7 have a red line, 2 and 6 a transcript, 10 both and 0
            // neither.
            d.hasRedLine = i % 3 == 1;
            d.hasExtraPdfTranscript = i % 4 == 2;
            list.push_back(d);
        }
        return list;
    }

    std::vector<Fetch> fetches;
    // Weak, since a shared pointer to itself would keep the object alive forever.
    std::weak_ptr<ScriptedFilings> self;
};

}  // namespace company_test
