#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "src/company/Model/F2CFDocument.h"

// The documents a filings list or widget shows, in order, and whether a further page may exist
// (set by the owner). One section.
class F2CFDocumentFlatModel {
public:
    F2CFDocumentFlatModel() = default;
    explicit F2CFDocumentFlatModel(std::vector<F2CFDocument> documents) : documentList_(std::move(documents)) {}

    const std::vector<F2CFDocument>& documentList() const { return documentList_; }
    std::size_t totalNumberOfItems() const { return documentList_.size(); }
    std::size_t numberOfSections() const { return 1; }
    std::size_t numberOfRowsInSection(std::size_t) const { return documentList_.size(); }
    // The document of `row`, none past the end (the list's loading row).
    const F2CFDocument* itemAtRow(std::size_t row) const { return row < documentList_.size() ? &documentList_[row] : nullptr; }
    void addDocuments(const std::vector<F2CFDocument>& documents) {
        documentList_.insert(documentList_.end(), documents.begin(), documents.end());
    }
    bool hasMore() const { return hasMore_; }
    void setHasMore(bool hasMore) { hasMore_ = hasMore; }

private:
    std::vector<F2CFDocument> documentList_;
    bool hasMore_ = false;
};
