/*
 * Records the changes of a batch in call order and later turns them into a map from old rows to
 * new ones. Recording checks nothing: a bad index or a double change surfaces in resolve(), as a
 * std::logic_error. resolve() handles sections first, because the row checks and the row map need
 * to know which sections were inserted, deleted, reloaded or moved. In both passes the explicit
 * inserts and moves claim their places, and what is left fills the gaps in its old order.
 * resolve() changes nothing in the batch, so it can be called again with other counts.
 */
#include "platform/ui/UpdateBatch.h"

#include <map>
#include <stdexcept>

namespace platform::ui {

namespace {

std::string updateBatchNumber(std::size_t n) { return std::to_string(n); }

}  // namespace

// A null answer covers both a path outside the old numbering and a row that has no place to map
// to; a caller that must tell them apart has to check the old counts itself.
std::optional<IndexPath> UpdateBatch::Result::map(const IndexPath& old) const {
    if (old.section() >= rowMap.size()) return std::nullopt;
    const auto& rows = rowMap[old.section()];
    if (old.row() >= rows.size()) return std::nullopt;
    return rows[old.row()];
}

UpdateBatch::UpdateBatch(std::string rowWord, std::string viewName)
    : rowWord_(std::move(rowWord)), viewName_(std::move(viewName)) {}

void UpdateBatch::insertSections(const std::vector<std::size_t>& sections) {
    // The path has one index, which is what makes Item::isSection() true and sends the item to the
    // section pass of resolve().
    for (std::size_t s : sections) items_.push_back({Action::Insert, std::nullopt, IndexPath{s}});
}

void UpdateBatch::deleteSections(const std::vector<std::size_t>& sections) {
    for (std::size_t s : sections) items_.push_back({Action::Delete, IndexPath{s}, std::nullopt});
}

void UpdateBatch::reloadSections(const std::vector<std::size_t>& sections) {
    // Both sides hold the old number. resolve() skips the after side of a reload, since the
    // section's new number follows from the other changes.
    for (std::size_t s : sections) items_.push_back({Action::Reload, IndexPath{s}, IndexPath{s}});
}

void UpdateBatch::moveSection(std::size_t from, std::size_t to) {
    items_.push_back({Action::Move, IndexPath{from}, IndexPath{to}});
}

void UpdateBatch::insertRows(const std::vector<IndexPath>& paths) {
    // Rebuilt from section and row, so the stored path has two indexes and is not taken for a
    // section change.
    for (const auto& p : paths) items_.push_back({Action::Insert, std::nullopt, IndexPath{p.section(), p.row()}});
}

void UpdateBatch::deleteRows(const std::vector<IndexPath>& paths) {
    for (const auto& p : paths) items_.push_back({Action::Delete, IndexPath{p.section(), p.row()}, std::nullopt});
}

void UpdateBatch::reloadRows(const std::vector<IndexPath>& paths) {
    for (const auto& p : paths) {
        IndexPath path{p.section(), p.row()};
        items_.push_back({Action::Reload, path, path});
    }
}

void UpdateBatch::moveRow(const IndexPath& from, const IndexPath& to) {
    items_.push_back({Action::Move, IndexPath{from.section(), from.row()}, IndexPath{to.section(), to.row()}});
}

UpdateBatch::Result UpdateBatch::resolve(const std::vector<std::size_t>& oldCounts,
                                         const std::vector<std::size_t>& newCounts) const {
    const std::size_t oldN = oldCounts.size(), newN = newCounts.size();
    // Throws, so the code below each check may index with the value just checked.
    auto fail = [](const std::string& message) { throw std::logic_error(message); };
    const std::string rows = rowWord_ + "s";

    // Sections.
    std::set<std::size_t> deletedSections, reloadedSections, insertedSections, touchedOld, touchedNew;
    std::map<std::size_t, std::size_t> movedSections;
    for (const auto& item : items_) {
        if (!item.isSection()) continue;
        // An old section may be named once, whatever the action: deleting and reloading section 2
        // in one batch throws here.
        if (item.before) {
            std::size_t s = item.before->section();
            if (s >= oldN) {
                fail("attempt to change section " + updateBatchNumber(s) + ", but there are only " +
                     updateBatchNumber(oldN) + " sections before the update");
            }
            if (!touchedOld.insert(s).second) {
                fail("attempt to perform more than one change on section " + updateBatchNumber(s) + " in one update");
            }
        }
        // A reload is left out because its after side is in the old numbering. With 3 sections,
        // deleting 0 and reloading 2 is valid although only 2 sections remain.
        if (item.after && item.action != Action::Reload) {
            std::size_t s = item.after->section();
            if (s >= newN) {
                fail("attempt to insert section " + updateBatchNumber(s) + " but there are only " +
                     updateBatchNumber(newN) + " sections after the update");
            }
            if (!touchedNew.insert(s).second) {
                fail("attempt to insert or move more than one section to section " + updateBatchNumber(s));
            }
        }
        switch (item.action) {
            case Action::Insert: insertedSections.insert(item.after->section()); break;
            case Action::Delete: deletedSections.insert(item.before->section()); break;
            case Action::Reload: reloadedSections.insert(item.before->section()); break;
            case Action::Move: movedSections[item.before->section()] = item.after->section(); break;
        }
    }
    // Written as two sums so that the unsigned counts cannot wrap below zero. Moves and reloads
    // leave the total alone. Going from 3 sections to 4 with 1 deleted and 2 inserted gives 4 + 1
    // = 3 + 2.
    if (newN + deletedSections.size() != oldN + insertedSections.size()) {
        fail("Invalid update: invalid number of sections. The number of sections contained in the " + viewName_ +
             " after the update (" + updateBatchNumber(newN) + ") must be equal to the number of sections contained in the " +
             viewName_ + " before the update (" + updateBatchNumber(oldN) +
             "), plus or minus the number of sections inserted or deleted (" + updateBatchNumber(insertedSections.size()) +
             " inserted, " + updateBatchNumber(deletedSections.size()) + " deleted).");
    }

    Result result;
    result.sectionMap.assign(oldN, std::nullopt);
    // The inverse of sectionMap; an entry stays empty for an inserted section, and the row steps
    // below use that to recognise one.
    std::vector<std::optional<std::size_t>> newToOld(newN);
    {
        // Inserted and moved sections claim their new places first; the untouched ones then take
        // the free places in order. With 4 sections, 1 deleted and 3 moved to 0, place 0 is taken,
        // so old 0 becomes 1 and old 2 stays 2.
        std::vector<bool> taken(newN, false);
        for (std::size_t s : insertedSections) taken[s] = true;
        for (auto [from, to] : movedSections) {
            taken[to] = true;
            result.sectionMap[from] = to;
            newToOld[to] = from;
        }
        std::size_t next = 0;
        for (std::size_t s = 0; s < oldN; ++s) {
            if (deletedSections.count(s) || movedSections.count(s)) continue;
            while (next < newN && taken[next]) ++next;
            // The count check above leaves as many free places as there are sections to put in
            // them, so this is a guard for the indexing below.
            if (next >= newN) break;
            result.sectionMap[s] = next;
            newToOld[next] = s;
            ++next;
        }
    }

    // Rows.
    std::set<IndexPath> deleted, reloaded, inserted, sources, destinations;
    std::map<IndexPath, IndexPath> moved;
    for (const auto& item : items_) {
        if (item.isSection()) continue;
        if (item.before) {
            const IndexPath& p = *item.before;
            const char* verb = item.action == Action::Move ? "move" : item.action == Action::Reload ? "reload" : "delete";
            if (p.section() >= oldN) {
                fail(std::string("attempt to ") + verb + " " + rowWord_ + " " + updateBatchNumber(p.row()) + " from section " +
                     updateBatchNumber(p.section()) + ", but there are only " + updateBatchNumber(oldN) +
                     " sections before the update");
            }
            // Reads oldCounts by section, so it has to come after the section check.
            if (p.row() >= oldCounts[p.section()]) {
                fail(std::string("attempt to ") + verb + " " + rowWord_ + " " + updateBatchNumber(p.row()) + " from section " +
                     updateBatchNumber(p.section()) + " which only contains " + updateBatchNumber(oldCounts[p.section()]) +
                     " " + rows + " before the update");
            }
            // Deletes, reloads and moves share this set, so an old row can be the source of one
            // change at most.
            if (!sources.insert(p).second) {
                fail("attempt to perform more than one change on " + rowWord_ + " " + updateBatchNumber(p.row()) +
                     " of section " + updateBatchNumber(p.section()) + " in one update");
            }
        }
        if (item.after && item.action != Action::Reload) {
            const IndexPath& p = *item.after;
            // The section is tested first, which keeps newCounts from being read out of range; the
            // message then reports 0 rows for a section that does not exist.
            if (p.section() >= newN || p.row() >= newCounts[p.section()]) {
                std::size_t count = p.section() < newN ? newCounts[p.section()] : 0;
                fail("attempt to insert " + rowWord_ + " " + updateBatchNumber(p.row()) + " into section " +
                     updateBatchNumber(p.section()) + ", but there are only " + updateBatchNumber(count) + " " + rows +
                     " in section " + updateBatchNumber(p.section()) + " after the update");
            }
            if (!destinations.insert(p).second) {
                fail("attempt to insert or move more than one " + rowWord_ + " to " + rowWord_ + " " +
                     updateBatchNumber(p.row()) + " of section " + updateBatchNumber(p.section()));
            }
        }
        switch (item.action) {
            case Action::Insert: inserted.insert(*item.after); break;
            case Action::Delete: deleted.insert(*item.before); break;
            case Action::Reload: reloaded.insert(*item.before); break;
            case Action::Move:
                // A section that is inserted, deleted or reloaded has no row-by-row link between
                // before and after, so a move cannot start or end there. Plain row deletions in a
                // deleted section and insertions into an inserted one are accepted.
                if (deletedSections.count(item.before->section()) || reloadedSections.count(item.before->section()) ||
                    insertedSections.count(item.after->section()) || reloadedSections.count(item.after->section())) {
                    fail("attempt to move " + rowWord_ + " " + updateBatchNumber(item.before->row()) + " of section " +
                         updateBatchNumber(item.before->section()) + " out of or into a section that is inserted, deleted or reloaded");
                }
                moved[*item.before] = *item.after;
                break;
        }
    }

    for (std::size_t ns = 0; ns < newN; ++ns) {
        // Inserted and reloaded sections get new cells throughout, so their counts need not follow
        // from the old ones.
        if (!newToOld[ns] || reloadedSections.count(*newToOld[ns])) continue;
        std::size_t os = *newToOld[ns];
        std::size_t nDeleted = 0, nInserted = 0, movedIn = 0, movedOut = 0;
        for (const auto& p : deleted) nDeleted += p.section() == os;
        for (const auto& p : inserted) nInserted += p.section() == ns;
        for (const auto& [from, to] : moved) {
            // Each end is compared in its own numbering. If section 0 is deleted, old section 1
            // becomes new 0, and a move from {1, 2} to {0, 0} stays inside the section and counts
            // as neither in nor out.
            bool fromHere = from.section() == os, toHere = to.section() == ns;
            if (fromHere && !toHere) ++movedOut;
            if (toHere && !fromHere) ++movedIn;
        }
        // The additions come first, and the deleted and moved-out rows are distinct rows of the
        // old section, so the subtraction cannot go below zero. With 5 rows, 2 inserted, 1 moved
        // in and 3 deleted, 5 are expected.
        std::size_t expected = oldCounts[os] + nInserted + movedIn - nDeleted - movedOut;
        if (newCounts[ns] != expected) {
            fail("Invalid update: invalid number of " + rows + " in section " + updateBatchNumber(ns) + ". The number of " +
                 rows + " contained in an existing section after the update (" + updateBatchNumber(newCounts[ns]) +
                 ") must be equal to the number of " + rows + " contained in that section before the update (" +
                 updateBatchNumber(oldCounts[os]) + "), plus or minus the number of " + rows +
                 " inserted or deleted from that section (" + updateBatchNumber(nInserted) + " inserted, " +
                 updateBatchNumber(nDeleted) + " deleted) and plus or minus the number of " + rows +
                 " moved into or out of that section (" + updateBatchNumber(movedIn) + " moved in, " +
                 updateBatchNumber(movedOut) + " moved out).");
        }
    }

    result.rowMap.resize(oldN);
    for (std::size_t os = 0; os < oldN; ++os) {
        result.rowMap[os].assign(oldCounts[os], std::nullopt);
        // The rows of a deleted or reloaded section keep the nulls just assigned.
        if (!result.sectionMap[os] || reloadedSections.count(os)) continue;
        std::size_t ns = *result.sectionMap[os];
        std::vector<bool> taken(newCounts[ns], false);
        for (const auto& p : inserted) {
            if (p.section() == ns) taken[p.row()] = true;
        }
        for (const auto& [from, to] : moved) {
            if (to.section() == ns) taken[to.row()] = true;
        }
        std::size_t next = 0;
        for (std::size_t row = 0; row < oldCounts[os]; ++row) {
            IndexPath p{os, row};
            if (deleted.count(p) || moved.count(p)) continue;
            while (next < taken.size() && taken[next]) ++next;
            if (next >= taken.size()) break;
            // A reloaded row uses up a place like its neighbours but is listed as fresh instead of
            // mapped. With 4 rows, 1 deleted, one inserted at 0 and 2 reloaded, row 0 maps to 1,
            // place 2 is fresh and row 3 maps to 3.
            if (reloaded.count(p)) {
                result.fresh.insert(IndexPath{ns, next});
            } else {
                result.rowMap[os][row] = IndexPath{ns, next};
            }
            ++next;
        }
    }
    // Has to follow the loop above, whose assign would clear these entries.
    for (const auto& [from, to] : moved) result.rowMap[from.section()][from.row()] = to;
    for (const auto& p : inserted) {
        // Rows put into an inserted section are not listed one by one, as the section's own path,
        // added below, stands for them.
        if (newToOld[p.section()]) result.fresh.insert(p);
    }
    for (std::size_t ns = 0; ns < newN; ++ns) {
        if (!newToOld[ns] || reloadedSections.count(*newToOld[ns])) result.fresh.insert(IndexPath{ns});
    }
    return result;
}

}  // namespace platform::ui
