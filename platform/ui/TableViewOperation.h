#pragma once

#include <bitset>
#include <cstddef>

namespace platform::ui {

// The optional operations of a table's delegate and data source whose absence a caller must tell
// apart from an answer (the default bodies answer like the platform, which looks the same as an
// implementation that happens to answer so).
enum class TableViewOperation : std::size_t {
    WillSelect,
    DidSelect,
    WillDeselect,
    HeightForHeader,
    HeightForFooter,
    ViewForHeader,
    ViewForFooter,
    TitleForHeader,
    TitleForFooter,
    MoveRow,
    Count
};

// Which optional operations reached their default body. The default bodies of the operations
// above mark themselves here, so `responds` answers no for an operation once its default has run;
// a subclass that overrides an operation never reaches the mark. A caller that must know asks
// right after the call (the answer cannot change afterwards: an object keeps its class).
class TableViewOperationMarks {
public:
    bool marked(TableViewOperation op) const { return marks_.test(static_cast<std::size_t>(op)); }
    void mark(TableViewOperation op) const { marks_.set(static_cast<std::size_t>(op)); }

private:
    mutable std::bitset<static_cast<std::size_t>(TableViewOperation::Count)> marks_;
};

}  // namespace platform::ui
