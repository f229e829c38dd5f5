#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;

// One home-screen summary of an older installation, as its row in the summaries table held it.
class KXASummaryRecord {
public:
    // The selection of a summary; 1 and 2 count as selected.
    enum SelectionType : std::int32_t { NS = 0, S = 1, SA = 2, LS = 3, LNS = 4 };
    using Ptr = std::shared_ptr<KXASummaryRecord>;
    using Collection = std::vector<Ptr>;

    // From the statement's current row: command, user title, selection, can-delete, sort order.
    static Ptr create(sqlite3_stmt* statement);
    static Ptr create(std::string command, std::string userTitle, SelectionType selection, bool canDelete,
                      std::int32_t sortOrder);
    // The code text of the selection ("NS", "S", "SA", "LS", "LNS"); empty for another value.
    static std::string name(SelectionType selection);

    KXASummaryRecord(std::string command, std::string userTitle, SelectionType selection, bool canDelete,
                     std::int32_t sortOrder)
        : command_(std::move(command)), userTitle_(std::move(userTitle)), selection_(selection),
          canDelete_(canDelete), sortOrder_(sortOrder) {}
    virtual ~KXASummaryRecord() = default;

    const std::string& command() const { return command_; }
    const std::string& userTitle() const { return userTitle_; }
    SelectionType selection() const { return selection_; }
    bool canDelete() const { return canDelete_; }
    std::int32_t sortOrder() const { return sortOrder_; }

private:
    std::string command_;
    std::string userTitle_;
    SelectionType selection_;
    bool canDelete_;
    std::int32_t sortOrder_;
};
