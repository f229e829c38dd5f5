/*
 * Keeps the rows a user has run, grouped by heading with the latest run first, and mirrors them to
 * a key-value store under one key per context. The constructor loads the stored form; addRows,
 * removeRows and removeAllRows change sections_ and then call saveChanges, which sorts, trims,
 * drops empty sections, stores the result and rebuilds sortedSectionKeys_. The index-based readers
 * go through that key list, so it has to be rebuilt after a change to the set of headings.
 */
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/ThreadChecker.h"
#include "platform/foundation/Value.h"
#include "platform/text/Strings.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"

namespace {
bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return platform::text::compare(a, b, platform::text::CompareOptions::caseInsensitive) == 0;
}
}  // namespace

std::shared_ptr<F2RecentAutoCompleteModel> F2RecentAutoCompleteModel::create(std::shared_ptr<F2KeyValueStore> storage,
                                                                             const std::string& contextName) {
    // The context name is part of the key, so models with different contexts keep separate lists
    // in the same store.
    return std::make_shared<F2RecentAutoCompleteModel>(Passkey(), std::move(storage), kStorageKeyPrefix + contextName);
}

F2RecentAutoCompleteModel::F2RecentAutoCompleteModel(const Passkey&, std::shared_ptr<F2KeyValueStore> storage,
                                                     std::string storageKey)
    : storage_(std::move(storage)), storageKey_(std::move(storageKey)) {
    // Without a store the model still works, but its rows live in memory alone.
    if (storage_) {
        const platform::Value stored = storage_->contextWithName(storageKey_);
        // An entry that is not a dictionary is passed over, and the model starts empty.
        if (const auto* headings = stored.dictionaryPtr()) {
            for (const auto& [heading, rows] : *headings) {
                const auto* list = rows.arrayPtr();
                if (!list) continue;  // not ours: another version's or a damaged entry
                std::vector<std::shared_ptr<F2AutoCompleteRow>> section;
                for (const auto& row : *list) {
                    // Entries of the wrong shape are skipped one by one, so a damaged row does not
                    // cost the rest of its section.
                    if (F2AutoCompleteRow::isStoredRow(row)) section.push_back(F2AutoCompleteRow::createFromValue(row));
                }
                // As at save: a heading with nothing readable under it is not listed.
                if (!section.empty()) sections_.emplace(heading, std::move(section));
            }
        }
    }
    updateSortedSectionKeys();
    // Also trims a stored section that is over the limit. This affects memory only; the store is
    // rewritten at the next saveChanges.
    sortRows();
}

F2RecentAutoCompleteModel::~F2RecentAutoCompleteModel() = default;

void F2RecentAutoCompleteModel::addRows(const std::vector<std::shared_ptr<F2AutoCompleteRow>>& rows) {
    platform::assertMainThread("F2RecentAutoCompleteModel::addRows");
    for (const auto& row : rows) {
        if (!row) continue;
        auto& section = ensureSectionExists(row->sectionHeading());
        // Within a heading, the command line identifies a search, whatever its case: running "abc
        // us" after "ABC US" updates the one entry instead of adding a second.
        const auto found = findRowMatchingRunLine(row->runLine(), section);
        if (!found) {
            // The caller's own object is stamped and kept, not a copy, so later changes to it show
            // up in this list.
            row->updateLastRun();
            section.push_back(row);
        } else {
            // Newer details replace the stored ones, but a row without a description is taken as
            // the poorer one and does not blank them. The object test skips copying a row onto
            // itself, as when an entry of this list is run again.
            if (found != row && !row->userDescription().empty()) {
                found->setSectionHeading(row->sectionHeading());
                found->setKeyword(row->keyword());
                found->setUserDescription(row->userDescription());
                found->setCountry(row->country());
                found->setType(row->type());
                found->setIndustry(row->industry());
                found->setRunLine(row->runLine());
            }
            // Stamps the stored row, so that its run count carries on rather than starting over
            // with the new object.
            found->updateLastRun();
        }
    }
    // Once for the whole batch, as each save sorts and writes all sections.
    saveChanges();
}

void F2RecentAutoCompleteModel::addRow(const std::shared_ptr<F2AutoCompleteRow>& row) { addRows({row}); }

void F2RecentAutoCompleteModel::removeRows(const std::vector<std::shared_ptr<F2AutoCompleteRow>>& rows) {
    platform::assertMainThread("F2RecentAutoCompleteModel::removeRows");
    for (const auto& row : rows) {
        if (!row) continue;
        // A plain lookup, unlike addRows: removing from an unknown heading must not create a
        // section.
        const auto found = sections_.find(row->sectionHeading());
        if (found == sections_.end()) continue;
        auto& section = found->second;
        // Compares by hash, so the caller may pass an equal row built elsewhere. A section emptied
        // here stays in the map until saveChanges drops it.
        section.erase(std::remove_if(section.begin(), section.end(),
                                     [&](const auto& candidate) { return candidate->isEqual(*row); }),
                      section.end());
    }
    saveChanges();
}

void F2RecentAutoCompleteModel::removeRow(const std::shared_ptr<F2AutoCompleteRow>& row) { removeRows({row}); }

void F2RecentAutoCompleteModel::removeAllRows() {
    // The save that follows writes an empty dictionary over the stored rows, so they do not return
    // at the next load.
    sections_.clear();
    saveChanges();
}

void F2RecentAutoCompleteModel::saveChanges() {
    // Comes first because it also trims: what is stored below is then already in order and within
    // the limit.
    sortRows();
    // A heading whose last row went would otherwise stay listed with nothing under it.
    for (auto at = sections_.begin(); at != sections_.end();) {
        // erase returns the next element; advancing an iterator that was just erased would be
        // undefined.
        at = at->second.empty() ? sections_.erase(at) : std::next(at);
    }
    if (storage_) {
        platform::Value::Dictionary stored;
        // The full set is written each time, not just the change. Rows are used without a null
        // test, since neither loading nor addRows puts a null row in a section.
        for (const auto& [heading, rows] : sections_) {
            platform::Value::Array list;
            list.reserve(rows.size());
            for (const auto& row : rows) list.push_back(row->toValue());
            stored.emplace(heading, platform::Value(std::move(list)));
        }
        storage_->updateContext(storageKey_, platform::Value(std::move(stored)));
    }
    // Has to follow the dropping of empty sections, or their headings would still be listed. It
    // runs without a store as well.
    updateSortedSectionKeys();
}

void F2RecentAutoCompleteModel::sortRows() {
    for (auto& [heading, rows] : sections_) {
        // Descending by time, so the latest run comes first; rows with equal stamps keep their
        // order.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a->lastRunTimeStamp() > b->lastRunTimeStamp();
        });
        // Cutting after the sort drops the rows whose last run is oldest.
        if (rows.size() > kMaxRowsPerSection) rows.resize(kMaxRowsPerSection);
    }
}

void F2RecentAutoCompleteModel::updateSortedSectionKeys() {
    sortedSectionKeys_.clear();
    for (const auto& [heading, rows] : sections_) sortedSectionKeys_.push_back(heading);
    // The map orders headings by byte, which puts "Zebra" before "apple"; this order ignores case
    // and puts "apple" first. Headings that differ in case alone remain separate sections, in map
    // order.
    std::stable_sort(sortedSectionKeys_.begin(), sortedSectionKeys_.end(), [](const auto& a, const auto& b) {
        return platform::text::compare(a, b, platform::text::CompareOptions::caseInsensitive) < 0;
    });
}

std::shared_ptr<F2AutoCompleteRow> F2RecentAutoCompleteModel::findRowMatchingRunLine(
    const std::string& runLine, const std::vector<std::shared_ptr<F2AutoCompleteRow>>& rows) {
    for (const auto& row : rows) {
        if (row && equalIgnoringCase(row->runLine(), runLine)) return row;
    }
    return nullptr;
}

std::vector<std::shared_ptr<F2AutoCompleteRow>>& F2RecentAutoCompleteModel::ensureSectionExists(
    const std::string& heading) {
    // Creates an empty section for a new heading. Its key is not listed until
    // updateSortedSectionKeys runs, so a caller that changes sections has to finish with
    // saveChanges.
    return sections_[heading];
}

const std::vector<std::shared_ptr<F2AutoCompleteRow>>* F2RecentAutoCompleteModel::section(std::size_t index) const {
    if (index >= sortedSectionKeys_.size()) return nullptr;
    const auto found = sections_.find(sortedSectionKeys_[index]);
    // Points into the map, so it must not be kept across a change: saveChanges may erase the
    // section.
    return found == sections_.end() ? nullptr : &found->second;
}

std::size_t F2RecentAutoCompleteModel::numberOfRowsInSection(std::size_t index) const {
    const auto* rows = section(index);
    return rows ? rows->size() : 0;
}

std::string F2RecentAutoCompleteModel::titleForSection(std::size_t index) const {
    if (index >= sortedSectionKeys_.size()) return {};
    // For display: a heading "Functions" is shown as "RECENT FUNCTIONS". headingForSection gives
    // the unchanged heading, which is the one that matches sections_.
    return "RECENT " + platform::text::toUpper(sortedSectionKeys_[index]);
}

std::string F2RecentAutoCompleteModel::headingForSection(std::size_t index) const {
    return index < sortedSectionKeys_.size() ? sortedSectionKeys_[index] : std::string();
}

std::shared_ptr<F2AutoCompleteRow> F2RecentAutoCompleteModel::rowAtPath(std::size_t index, std::size_t row) const {
    const auto* rows = section(index);
    return rows && row < rows->size() ? (*rows)[row] : nullptr;
}

std::optional<std::string> F2RecentAutoCompleteModel::titleForRowAtPath(std::size_t index, std::size_t row) const {
    const auto found = rowAtPath(index, row);
    if (!found) return std::nullopt;
    return found->userDescription();
}

std::optional<std::vector<std::shared_ptr<F2AutoCompleteRow>>> F2RecentAutoCompleteModel::rowsForSectionIndex(
    std::size_t index) const {
    const auto* rows = section(index);
    if (!rows) return std::nullopt;
    // Returns a copy of the list, so a caller can hand it to removeRows without the loop there
    // running over the section it is erasing from.
    return *rows;
}
