/*
 * Searches a small fixed set of demo research reports and writes the hits as '|' separated text.
 * answer records the request, looks up the scripted mode and either fails in the chosen way or
 * lets answerFor filter, cut and format the reports. The same table feeds installDocuments, which
 * gives the document server a small body for each report with a usable document id, so the ids in
 * a reply can be fetched there. The table never changes, so the mutex guards only the recorded
 * requests and the mode.
 */
#include "testing/gateway/research/ResearchServices.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "testing/gateway/DocumentServer.h"

namespace testgateway {

namespace {

// The newest story of the news corpus (2026-12-18T09:30:00Z), as the news list services date it.
constexpr long kNewest = 1797586200;

std::string researchUpper(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char may hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Puts the length in bytes in front, so "RSE" becomes "3|RSE" and a reader can take the text whole
// even if it contains '|'.
std::string researchCounted(const std::string& text) { return std::to_string(text.size()) + "|" + text; }

// A report's ticker as the service sends it: the company's parse key without its yellow key
// (the list's ticker button adds " Equity" to open the quote).
std::string researchTicker(const std::string& company) {
    constexpr std::string_view kEquity = " Equity";
    if (company.size() > kEquity.size() && company.compare(company.size() - kEquity.size(), kEquity.size(), kEquity) == 0)
        return company.substr(0, company.size() - kEquity.size());
    return company;
}

// A company criterion names the report's company by parse key ("ABC US Equity") or ticker ("ABC").
bool researchCompanyMatches(const std::string& criterion, const std::string& company) {
    const std::string wanted = researchUpper(criterion);
    const std::string have = researchUpper(company);
    // The added space makes a ticker match as a whole word: "ABC" finds "ABC US Equity", but "AB"
    // does not. rfind with position 0 tests only the start of the text.
    return wanted == have || have.rfind(wanted + " ", 0) == 0;
}

}  // namespace

std::shared_ptr<ResearchServices> ResearchServices::create() { return std::make_shared<ResearchServices>(); }

const std::vector<ResearchServices::Report>& ResearchServices::reports() {
    // Allocated once and never freed, so pointers into it stay valid even during shutdown. The
    // rows run from newest to oldest, and answerFor neither sorts nor reorders, so a new row must
    // go in at its place by age.
    static const std::vector<Report>* const all = new std::vector<Report>{
        {"RSCHDEMO0001", "ABC US Equity", "PRIME", "ABC Motors: margins recover as new models ship", "Kestrel Securities", "BUY",
         "RSCHDOC-ABC-1", 12, 7, true, false, 600},
        {"RSCHDEMO0002", "ABC US Equity", "PRIME", "ABC Motors: capital markets day takeaways", "Harbour Research", "HOLD",
         "RSCHDOC-ABC-2", 1, 12, true, true, 1800},
        {"RSCHDEMO0003", "ABC US Equity", "THIRD", "ABC Motors: supplier checks point to a strong quarter", "Northgate Partners", "",
         "0", 0, 3, false, false, 3600},
        {"RSCHDEMO0004", "XYZ US Equity", "PRIME", "XYZ Foods upgraded on pricing power", "Kestrel Securities", "OUTPERFORM",
         "RSCHDOC-XYZ-1", 12, 7, false, false, 7200},
        {"RSCHDEMO0005", "XYZ US Equity", "PRIME", "XYZ Foods: input costs ease into next year", "Harbour Research", "NEUTRAL", "", 1, 12,
         false, true, 28800},
        {"RSCHDEMO0006", "XYZ US Equity", "THIRD", "XYZ Foods: sector note on private labels", "Northgate Partners", "SELL",
         "RSCHDOC-XYZ-2", 12, 3, false, false, 86400},
    };
    return *all;
}

// Compares the id exactly, case included, and returns null when there is no such report. The
// pointer is into the static table, so the caller must not free it.
const ResearchServices::Report* ResearchServices::reportWithSuid(const std::string& suid) {
    for (const auto& report : reports())
        if (suid == report.suid) return &report;
    return nullptr;
}

// A report 600 seconds older than the newest story gets 1797586200 - 600 = 1797585600.
long ResearchServices::publishedAt(const Report& report) { return kNewest - report.secondsBeforeNewest; }

void ResearchServices::installDocuments(DocumentServer& server) {
    for (const auto& report : reports()) {
        const std::string id = report.docid;
        // Both an empty id and "0" mean that the report has no document, so nothing is registered
        // for it.
        if (id.empty() || id == "0") continue;
        DocumentServer::Document document;
        document.body = "%PDF-1.4\n% demo research report " + id + "\n" + report.headline + "\n%%EOF\n";
        if (id == "RSCHDOC-ABC-2") document.failTimes = 2;
        server.setDocument(id, std::move(document));
    }
}

void ResearchServices::setMode(Mode mode) {
    std::lock_guard lock(researchMutex_);
    mode_ = mode;
}

std::vector<std::string> ResearchServices::requests() const {
    std::lock_guard lock(researchMutex_);
    return requests_;
}

std::optional<std::string> ResearchServices::answer(const std::string& body, const Criteria& criteria, std::size_t count,
                                                    const std::set<std::string>& read) {
    // The mode is copied under the lock and the reply built after it is released, which is fine
    // because answerFor touches only the constant table and its arguments.
    Mode mode;
    {
        std::lock_guard lock(researchMutex_);
        requests_.push_back(body);
        mode = mode_;
    }
    switch (mode) {
    case Mode::Silent: return std::nullopt;
    case Mode::Error: return std::string("1|Research unavailable");
    case Mode::Truncated: {
        const std::string full = answerFor(criteria, count, read);
        // Cuts the normal reply at half its bytes, wherever that falls, so it may end in the
        // middle of a field while the headline count at the front still states the full number.
        return full.substr(0, full.size() / 2);
    }
    case Mode::Answer: break;
    }
    return answerFor(criteria, count, read);
}

// Several COMPANY criteria are alternatives, while the other known criteria must all hold. COMPANY
// "ABC" and "XYZ" with RSCHTYPE "PRIME" therefore finds four reports. A criterion with an unknown
// name filters nothing but still appears in the echoed query.
std::string ResearchServices::answerFor(const Criteria& criteria, std::size_t count, const std::set<std::string>& read) {
    if (count == 0) return "1|Bad multi-search request";
    std::vector<const Report*> matches;
    for (const auto& report : reports()) {
        bool ok = true;
        bool anyCompany = false, companyMatched = false;
        for (const auto& [name, value] : criteria) {
            if (name == "COMPANY") {
                anyCompany = true;
                companyMatched = companyMatched || researchCompanyMatches(value, report.company);
            } else if (name == "RSCHTYPE") {
                // Unlike the other filters, this one compares case exactly; "ALL" lets every type
                // through.
                ok = ok && (value == "ALL" || value == report.researchType);
            } else if (name == "KEYWORD") {
                ok = ok && researchUpper(report.headline).find(researchUpper(value)) != std::string::npos;
            } else if (name == "BROKER") {
                ok = ok && researchUpper(report.broker) == researchUpper(value);
            }
        }
        if (ok && (!anyCompany || companyMatched)) matches.push_back(&report);
    }
    // Keeps the first, and so the newest, matches. NUMHEADLINES below is the number after this
    // cut, not the total found.
    if (matches.size() > count) matches.resize(count);
    std::string query = "RSE";
    // One COMPANY criterion "ABC" gives "RSE COMPANY:ABC", sent with its length as "15|RSE
    // COMPANY:ABC".
    for (const auto& [name, value] : criteria) query += " " + name + ":" + value;
    std::string reply = "0|NUMHEADLINES|" + std::to_string(matches.size()) + "|SQRL|" + researchCounted(query);
    for (const auto* r : matches) {
        // A report counts as read if the table says so or if its id is in the caller's set; the
        // set cannot make a report unread.
        const bool isRead = r->read || read.count(r->suid) > 0;
        // Only the headline carries a length. The other fields go out as they are and must not
        // contain '|'; an empty one leaves two bars side by side, as in "|RATING||WIRENUM|".
        reply += "|SUID|" + std::string(r->suid) + "|WIRE|RSCH|HEADLINE|" + researchCounted(r->headline) + "|DATETIME|" +
                 std::to_string(publishedAt(*r)) + "|WEB|NO|BEST|" + (r->best ? "YES" : "NO") + "|READ|" +
                 (isRead ? "YES" : "NO") + "|DOCID|" + r->docid + "|BROKER|" + r->broker + "|RATING|" + r->rating + "|WIRENUM|" +
                 std::to_string(r->wireNumber) + "|PAGES|" + std::to_string(r->pages) + "|ANALYST|A. Demo|TICKER|" + researchTicker(r->company);
    }
    return reply;
}

}  // namespace testgateway
