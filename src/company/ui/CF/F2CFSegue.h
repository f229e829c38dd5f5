#pragma once

#include <functional>
#include <memory>

struct F2CFDocument;
struct F2CFDocumentListParameters;
class F2Segue;

// The ways into the filings screens, all on the "Company Filings" app.
class F2CFSegue {
public:
    enum DocumentType : int { Filing = 0, Summary = 1, Redline = 2, ExtraPdf = 3 };
    F2CFSegue() = delete;

    // The list as the root of the app's own stack: the last viewed security's filings when it is
    // an equity, else an empty list that asks nothing.
    static std::shared_ptr<F2Segue> launchSegue();
    // Pushes a list screen for the parameters on the stack it runs on.
    static std::shared_ptr<F2Segue> documentListWithParameters(const F2CFDocumentListParameters& parameters);
    // Pushes the document viewer for one kind of the filing (the entry made and queued on first use,
    // a failed download retried).
    static std::shared_ptr<F2Segue> viewDocument(const F2CFDocument& document, int type);
};
