#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

class F2AutoCompleteRow;
class F2KeyValueStore;

// The heading under which features file the securities they add themselves.
inline constexpr const char* kF2RecentAutoCompleteModelSectionHeadingSecurities = "SECURITIES";

// The autocomplete results a user ran, per context name ("AutoComplete" for the search screens,
// "QuoteSearch" for the quote's recent securities), grouped by heading, newest first, at most 100
// per heading. Kept in the user's key-value store: the context "F2RecentAutoCompleteModel<name>"
// holds heading → array of stored rows (F2AutoCompleteRow::toValue). Loads once, writes through on
// every change. Main thread.
class F2RecentAutoCompleteModel {
public:
    static constexpr const char* kStorageKeyPrefix = "F2RecentAutoCompleteModel";
    static constexpr std::size_t kMaxRowsPerSection = 100;

    // initWithUserContext:contextName: with the user context's key-value store. A null store
    // gives a model that keeps its rows in memory only.
    static std::shared_ptr<F2RecentAutoCompleteModel> create(std::shared_ptr<F2KeyValueStore> storage,
                                                             const std::string& contextName);

    const std::string& storageKey() const { return storageKey_; }

    // Merges each run row into the section of its heading: a row with the same run line (case
    // ignored) is stamped, and takes the new row's texts when the new row has a description; an
    // unknown run line is stamped and added. Then saves.
    void addRows(const std::vector<std::shared_ptr<F2AutoCompleteRow>>& rows);
    void addRow(const std::shared_ptr<F2AutoCompleteRow>& row);
    // Removes the rows equal to each (a heading without a section is ignored), then saves.
    void removeRows(const std::vector<std::shared_ptr<F2AutoCompleteRow>>& rows);
    void removeRow(const std::shared_ptr<F2AutoCompleteRow>& row);
    void removeAllRows();
    // Sorts and cuts the sections, drops the empty ones, writes them and sorts the headings.
    void saveChanges();
    // Each section newest first (by lastRunTimeStamp), cut to 100 rows.
    void sortRows();
    // Headings in alphabetical order, case ignored.
    void updateSortedSectionKeys();
    // The first row whose runLine equals `runLine` with case ignored, else null.
    static std::shared_ptr<F2AutoCompleteRow> findRowMatchingRunLine(
        const std::string& runLine, const std::vector<std::shared_ptr<F2AutoCompleteRow>>& rows);
    // The section of the heading, made empty when missing (it joins the order at the next save).
    std::vector<std::shared_ptr<F2AutoCompleteRow>>& ensureSectionExists(const std::string& heading);

    std::size_t numberOfSections() const { return sortedSectionKeys_.size(); }
    std::size_t numberOfRowsInSection(std::size_t section) const;
    // "RECENT <HEADING>"; empty for an index past the last section.
    std::string titleForSection(std::size_t section) const;
    // The heading as stored; empty past the last section.
    std::string headingForSection(std::size_t section) const;
    std::optional<std::string> titleForRowAtPath(std::size_t section, std::size_t row) const;
    std::shared_ptr<F2AutoCompleteRow> rowAtPath(std::size_t section, std::size_t row) const;
    // None past the last section.
    std::optional<std::vector<std::shared_ptr<F2AutoCompleteRow>>> rowsForSectionIndex(std::size_t section) const;
    const std::vector<std::string>& sortedSectionKeys() const { return sortedSectionKeys_; }

    struct Passkey;
    F2RecentAutoCompleteModel(const Passkey&, std::shared_ptr<F2KeyValueStore> storage, std::string storageKey);
    ~F2RecentAutoCompleteModel();

private:
    const std::vector<std::shared_ptr<F2AutoCompleteRow>>* section(std::size_t index) const;

    const std::shared_ptr<F2KeyValueStore> storage_;
    const std::string storageKey_;
    std::map<std::string, std::vector<std::shared_ptr<F2AutoCompleteRow>>> sections_;
    std::vector<std::string> sortedSectionKeys_;
};

struct F2RecentAutoCompleteModel::Passkey {
private:
    Passkey() = default;
    friend class F2RecentAutoCompleteModel;
};
