#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testgateway {

class DocumentServer;

// The demo research of the older multi-search (application 70, function 5, command word "RSE";
// the news list services hand such searches here, see docs/research.md): broker reports of
// "ABC US Equity" and "XYZ US Equity" (none of "ABC Index") in two research types ("PRIME" and
// "THIRD"; "ALL" both), with every key a research header reads: page counts 0, 1 and 12, document
// ids empty, "0" or real (documents of the document server, "RSCHDOC-ABC-2" failing twice), read
// and best mixed, brokers, ratings and broker wire numbers. Each report is a story of its own
// ("RSCHDEMO0001" to "RSCHDEMO0006"), which the story services serve with the report's headline, so a
// report opens as itself. Criteria honoured: COMPANY (parse key or ticker), RSCHTYPE, KEYWORD
// (in the headline), BROKER; COUNT cuts the list, newest first.
// Scripting: a truncated reply, an error reply, or silence; every body is recorded.
class ResearchServices {
public:
    enum class Mode { Answer, Truncated, Error, Silent };
    using Criteria = std::vector<std::pair<std::string, std::string>>;

    struct Report {
        const char* suid;
        const char* company;  // parse key
        const char* researchType;
        const char* headline;
        const char* broker;
        const char* rating;
        const char* docid;
        int pages;
        int wireNumber;
        bool best;
        bool read;
        long secondsBeforeNewest;
    };

    static std::shared_ptr<ResearchServices> create();
    static const std::vector<Report>& reports();
    // The report whose story that is, or none.
    static const Report* reportWithSuid(const std::string& suid);
    // When the report's story was published (seconds since 1970), as its headline is dated.
    static long publishedAt(const Report& report);
    // The report documents (PDF bytes), one of them failing its first two requests.
    static void installDocuments(DocumentServer& server);

    void setMode(Mode mode);
    std::vector<std::string> requests() const;
    // The reply to a research search (none: silence). `read` holds the stories the user read.
    std::optional<std::string> answer(const std::string& body, const Criteria& criteria, std::size_t count,
                                      const std::set<std::string>& read);
    // The reply as the service answers it, without scripting or recording.
    static std::string answerFor(const Criteria& criteria, std::size_t count, const std::set<std::string>& read);

private:
    mutable std::mutex researchMutex_;  // guards mode_ and requests_
    Mode mode_ = Mode::Answer;
    std::vector<std::string> requests_;
};

}  // namespace testgateway
