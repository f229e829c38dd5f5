#include "src/foundation/kxcpplib/viewlib/Row.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/DataCellBlock.h"

namespace {
// Cells are made in blocks of at most this many.
constexpr int kRowReserveCap = 256;
}  // namespace

// One read's rows as read: every text (cells' and links') appended to one buffer, each cell as
// where its text is, its value and type. Only appended to while the read runs; read afterwards.
struct RowStore {
    struct Cell {
        std::uint32_t text;
        std::uint32_t size;
        double value;
    };
    struct Text {
        std::uint32_t at;
        std::uint32_t size;
    };
    // A copy of the reply's bytes from where the read began (`read` in the reply, `readSize` of
    // them), then any text read from elsewhere.
    std::string texts;
    const unsigned char* read = nullptr;
    std::size_t readSize = 0;
    // The cells as read, in one buffer that doubles as it fills: the read makes room for a row's
    // cells without initialising it, then writes each cell once.
    struct CellList {
        std::unique_ptr<Cell[]> cells;
        std::size_t used = 0, room = 0;

        std::size_t size() const { return used; }
        std::size_t capacity() const { return room; }
        const Cell* data() const { return cells.get(); }
        const Cell& operator[](std::size_t index) const { return cells[index]; }
        void clear() { used = 0; }
        void reserve(std::size_t wanted) {
            if (wanted <= room) return;
            auto grown = std::make_unique_for_overwrite<Cell[]>(wanted);
            if (used > 0) std::memcpy(grown.get(), cells.get(), used * sizeof(Cell));
            cells = std::move(grown);
            room = wanted;
        }
        // Room for `more` cells past the end (counted in once written: `used += written`).
        Cell* makeRoom(std::size_t more) {
            if (room - used < more) reserve(std::max(used + more, 2 * room));
            return cells.get() + used;
        }
        void push_back(const Cell& cell) { *makeRoom(1) = cell; ++used; }
    };
    CellList cells;
    std::vector<Text> links;  // each a name, then its value
    // The column types of typed rows, one list for each change of them (a table's rows share one).
    std::vector<Column::Type> types;
    std::size_t lastTypes = kUntyped;
    static constexpr std::size_t kUntyped = static_cast<std::size_t>(-1);

    std::size_t placeTypes(const std::vector<Column::Type>& columnTypes) {
        if (lastTypes != kUntyped && types.size() - lastTypes == columnTypes.size() &&
            (columnTypes.empty() ||
             std::memcmp(columnTypes.data(), types.data() + lastTypes, columnTypes.size() * sizeof(Column::Type)) == 0))
            return lastTypes;
        lastTypes = types.size();
        types.insert(types.end(), columnTypes.begin(), columnTypes.end());
        return lastTypes;
    }

    // A text read: where it is in the copy, or else a copy of its own.
    Text place(std::string_view text) {
        const auto at = reinterpret_cast<std::uintptr_t>(text.data()), from = reinterpret_cast<std::uintptr_t>(read);
        if (read != nullptr && at >= from && at - from + text.size() <= readSize)
            return {static_cast<std::uint32_t>(at - from), static_cast<std::uint32_t>(text.size())};
        const Text placed{static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(text.size())};
        texts.append(text);
        return placed;
    }
    std::string_view text(std::uint32_t at, std::uint32_t size) const { return std::string_view(texts).substr(at, size); }
};

namespace {

// Stores given back by their last row are kept for the next read (a screen reads the same table
// again at every refresh): their buffers keep their size, so a read of a table as large as the
// last one neither grows them nor faults their memory in again. A few are kept, each up to a cap.
class RowStorePool {
public:
    static constexpr std::size_t kKept = 4;
    static constexpr std::size_t kKeptBytes = 32u << 20;

    static RowStorePool& shared() {
        static auto* pool = new RowStorePool();  // never destroyed: stores may be given back at exit
        return *pool;
    }

    RowStore* take() {
        {
            std::lock_guard lock(mutex_);
            if (!free_.empty()) {
                RowStore* store = free_.back().release();
                free_.pop_back();
                return store;
            }
        }
        return new RowStore();
    }

    void give(RowStore* given) {
        std::unique_ptr<RowStore> store(given);
        const std::size_t bytes = store->texts.capacity() + store->cells.capacity() * sizeof(RowStore::Cell) +
                                  store->links.capacity() * sizeof(RowStore::Text);
        if (bytes > kKeptBytes) return;
        store->texts.clear();
        store->read = nullptr;
        store->readSize = 0;
        store->cells.clear();
        store->links.clear();
        store->types.clear();
        store->lastTypes = RowStore::kUntyped;
        std::lock_guard lock(mutex_);
        if (free_.size() < kKept) free_.push_back(std::move(store));
    }

private:
    std::mutex mutex_;  // guards free_
    std::vector<std::unique_ptr<RowStore>> free_;
};

}  // namespace

namespace {
std::shared_ptr<RowStore> takeStore() {
    return std::shared_ptr<RowStore>(RowStorePool::shared().take(), [](RowStore* done) { RowStorePool::shared().give(done); });
}
}  // namespace

namespace {

// A row's head as read: its attribute, incremental flag and cell count (its links go to the store).
struct RowHead {
    unsigned char attribute = 0;
    bool incremental = false;
    int cellCount = 0;
    std::size_t links = 0;
};

// Reads a row's head straight from the reader's bytes when they are all there: the links (each a
// name, then its value, up to an empty name), the attribute, the incremental flag (true only for
// the byte 1) and the big-endian cell count. False, with nothing read and nothing kept, when the
// bytes end early or a length is negative: the reader then reads the head itself and reports
// what is wrong.
bool rowReadHead(Unmarshaller& reader, RowStore& kept, RowHead& head) {
    const unsigned char* const start = reader.current();
    const unsigned char* at = start;
    const unsigned char* const end = start + reader.remaining();
    const std::size_t linksBefore = kept.links.size(), textsBefore = kept.texts.size();
    const auto text = [&](std::string_view& out) {
        if (end - at < 2) return false;
        const std::size_t length = (static_cast<std::size_t>(at[0]) << 8) | at[1];
        if ((length & 0x8000) != 0 || static_cast<std::size_t>(end - at) - 2 < length) return false;
        out = std::string_view(reinterpret_cast<const char*>(at + 2), length);
        at += 2 + length;
        return true;
    };
    head.links = 0;
    for (;;) {
        std::string_view name, value;
        if (!text(name)) break;
        if (name.empty()) {
            if (end - at < 6) break;
            head.attribute = at[0];
            head.incremental = at[1] == 1;
            head.cellCount = static_cast<int>((static_cast<std::uint32_t>(at[2]) << 24) |
                                              (static_cast<std::uint32_t>(at[3]) << 16) |
                                              (static_cast<std::uint32_t>(at[4]) << 8) | at[5]);
            at += 6;
            reader.skipBytes(static_cast<int>(at - start));
            return true;
        }
        if (!text(value)) break;
        kept.links.push_back(kept.place(name));
        kept.links.push_back(kept.place(value));
        ++head.links;
    }
    kept.links.resize(linksBefore);
    kept.texts.resize(textsBefore);
    return false;
}

}  // namespace

std::shared_ptr<RowStore> Row::newStore(const Unmarshaller& reader) {
    auto store = takeStore();
    const std::size_t size = reader.remaining();
    store->read = reader.current();
    store->readSize = size;
    store->texts.assign(reinterpret_cast<const char*>(reader.current()), size);
    // At most this many cells: each takes ten bytes of the reply at least.
    store->cells.reserve(std::min(size / 10, RowStorePool::kKeptBytes / 2 / sizeof(RowStore::Cell)));
    return store;
}

// A row's cells and links once made. The cells in order: a row's cells usually fit the first
// block; a very wide row continues in further blocks.
struct RowParts {
    DataCellBlock firstCells{0};
    std::vector<DataCellBlock> moreCells;
    std::vector<std::shared_ptr<DataCell>> dataCells;
    std::vector<std::string> links;
};

std::shared_ptr<Row> Row::createRow() { return std::make_shared<Row>(PrivateTag()); }

// A row as an element of a block.
struct RowSlot : Row {
    RowSlot() : Row(PrivateTag()) {}
};

namespace {
// Rows made together, and the store they read into.
struct RowBlock {
    explicit RowBlock(std::size_t count, std::shared_ptr<RowStore> kept)
        : store(std::move(kept)), rows(std::make_unique<RowSlot[]>(count)) {}
    std::shared_ptr<RowStore> store;
    std::unique_ptr<RowSlot[]> rows;
};
}  // namespace

std::vector<std::shared_ptr<Row>> Row::createRows(std::size_t count, const std::shared_ptr<RowStore>& store) {
    std::vector<std::shared_ptr<Row>> made;
    if (count == 0) return made;
    made.reserve(count);
    const auto block = std::make_shared<RowBlock>(count, store);
    for (std::size_t i = 0; i < count; ++i) {
        RowSlot& row = block->rows[i];
        row.store_ = block->store.get();
        made.emplace_back(block, &row);
    }
    return made;
}

Row::Row(PrivateTag) {}

Row::~Row() = default;

Unmarshaller& Row::unmarshal(Unmarshaller& reader, int expectedCells, const std::vector<Column::Type>& columnTypes,
                             const std::shared_ptr<RowStore>& store) {
    // A row is read once; read again, it holds what the second read gave.
    if (!store) {
        ownStore_ = takeStore();
        store_ = ownStore_.get();
    } else if (store.get() != store_) {
        ownStore_ = store;
        store_ = store.get();
    }
    cellCount_ = 0;
    linkCount_ = 0;
    // Cells and links made from an earlier read are let go, so that they are made from this one.
    parts_.reset();
    dataCellsMade_.store(false, std::memory_order_release);
    linksMade_.store(false, std::memory_order_release);
    RowStore& kept = *store_;
    try {
        firstLink_ = kept.links.size();
        RowHead head;
        if (rowReadHead(reader, kept, head)) {
            linkCount_ = head.links;
        } else {
            for (;;) {
                const std::string_view name = reader.readUTFView();
                if (name.empty()) break;
                const std::string_view value = reader.readUTFView();
                kept.links.push_back(kept.place(name));
                kept.links.push_back(kept.place(value));
                ++linkCount_;
            }
            head.attribute = reader.readByte();
            head.incremental = reader.readBool();
            head.cellCount = reader.readInt();
        }
        rowAttribute_ = head.attribute;
        if (head.incremental) throw ParsingException("Row:unmarshal: Incremental rows are not currently supported", "");
        const int cellCount = head.cellCount;
        if (expectedCells != -1 && cellCount != expectedCells) {
            throw ParsingException("Row:unmarshal: Number of cells does not match expected number of columns", "");
        }
        const bool typed = expectedCells >= 0 && columnTypes.size() == static_cast<std::size_t>(expectedCells);
        // The store grows with what is read, so a count the data does not back allocates nothing
        // before the reads fail.
        firstCell_ = kept.cells.size();
        typesAt_ = typed ? kept.placeTypes(columnTypes) : RowStore::kUntyped;
        int done = 0;
        // Cells whose bytes are all there are read straight from them (a length, the text, the
        // value); the reader itself reads the rest, and reports what is wrong with it.
        {
            const unsigned char* const start = reader.current();
            const unsigned char* at = start;
            const unsigned char* const end = start + reader.remaining();
            // Whether these bytes are within the store's copy (a table's read): then each text is
            // where it is, and nothing is asked per cell.
            const auto from = reinterpret_cast<std::uintptr_t>(kept.read), first = reinterpret_cast<std::uintptr_t>(start);
            const bool inCopy = kept.read != nullptr && first >= from && first - from + reader.remaining() <= kept.readSize;
            // A cell takes ten bytes at least: room for the cells these bytes can hold, no more.
            const int fit = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(cellCount, 0)),
                                                                   reader.remaining() / 10));
            RowStore::Cell* const out = kept.cells.makeRoom(static_cast<std::size_t>(fit));
            for (; done < fit; ++done) {
                // Long texts use up the bytes faster than ten a cell: the length itself may be
                // cut off by the end of the reply.
                if (end - at < 2) break;
                const std::size_t length = (static_cast<std::size_t>(at[0]) << 8) | at[1];
                if ((length & 0x8000) != 0 || static_cast<std::size_t>(end - at) < 2 + length + 8) break;
                const RowStore::Text text =
                    inCopy ? RowStore::Text{static_cast<std::uint32_t>(at + 2 - kept.read), static_cast<std::uint32_t>(length)}
                           : kept.place(std::string_view(reinterpret_cast<const char*>(at + 2), length));
                std::uint64_t bits;
                std::memcpy(&bits, at + 2 + length, sizeof bits);
                if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
                out[done] = {text.at, text.size, std::bit_cast<double>(bits)};
                at += 2 + length + 8;
            }
            kept.cells.used += static_cast<std::size_t>(done);
            cellCount_ = done;
            reader.skipBytes(static_cast<int>(at - start));
        }
        for (; done < cellCount; ++done) {
            RowStore::Text text;
            double value = 0;
            try {
                text = kept.place(reader.readUTFView());
                value = reader.readDouble();
            } catch (const IOException& e) {
                throw ParsingException("DataCell:unmarshal " + e.reason(), "");
            }
            kept.cells.push_back({text.at, text.size, value});
            ++cellCount_;
        }
    } catch (const IOException& e) {
        throw ParsingException("Row:unmarshal: " + e.reason(), "");
    }
    return reader;
}

namespace {

std::mutex rowPartsMutex;  // guards the making of every row's cells and links

// Runs `make` once for the flag, whatever the threads asking; later calls cost one load.
template <class Make>
void rowMakeOnce(std::atomic<bool>& made, Make&& make) {
    if (made.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(rowPartsMutex);
    if (made.load(std::memory_order_relaxed)) return;
    make();
    made.store(true, std::memory_order_release);
}

}  // namespace

namespace {
const std::vector<std::string> kRowNoLinks;
const std::vector<std::shared_ptr<DataCell>> kRowNoCells;
}  // namespace

const std::vector<std::string>& Row::links() const {
    rowMakeOnce(linksMade_, [this] {
        if (!store_ || linkCount_ == 0) return;
        if (!parts_) parts_ = std::make_unique<RowParts>();
        std::vector<std::string>& links_ = parts_->links;
        links_.reserve(linkCount_);
        for (std::size_t i = 0; i < linkCount_; ++i) {
            const RowStore::Text& name = store_->links[firstLink_ + 2 * i];
            const RowStore::Text& value = store_->links[firstLink_ + 2 * i + 1];
            std::string link;
            link.reserve(name.size + 1 + value.size);
            link.append(store_->text(name.at, name.size)).append(1, ';').append(store_->text(value.at, value.size));
            links_.push_back(std::move(link));
        }
    });
    // Read without the lock: set before the flag, and never again once set.
    return store_ && linkCount_ > 0 && parts_ ? parts_->links : kRowNoLinks;
}

std::string Row::link() const { return links().empty() ? std::string() : links().front(); }

const std::vector<std::shared_ptr<DataCell>>& Row::dataCells() const {
    rowMakeOnce(dataCellsMade_, [this] {
        if (!store_ || cellCount_ == 0) return;
        if (!parts_) parts_ = std::make_unique<RowParts>();
        DataCellBlock& firstCells_ = parts_->firstCells;
        std::vector<DataCellBlock>& moreCells_ = parts_->moreCells;
        std::vector<std::shared_ptr<DataCell>>& dataCells_ = parts_->dataCells;
        dataCells_.reserve(static_cast<std::size_t>(cellCount_));
        const auto* read = store_->cells.data() + firstCell_;
        const Column::Type* types = typesAt_ == RowStore::kUntyped ? nullptr : store_->types.data() + typesAt_;
        for (int done = 0; done < cellCount_;) {
            const auto size = static_cast<std::size_t>(std::min(cellCount_ - done, kRowReserveCap));
            const DataCellBlock& block =
                firstCells_.size() == 0 ? (firstCells_ = DataCellBlock(size)) : moreCells_.emplace_back(size);
            for (std::size_t at = 0; at < block.size(); ++at, ++done, ++read) {
                DataCell& cell = block[at];
                cell.displayString_.assign(store_->text(read->text, read->size));
                cell.numericValue_ = read->value;
                cell.type_ = types != nullptr ? types[done] : Column::DEFAULT;
                dataCells_.push_back(block.share(at));
            }
        }
    });
    return store_ && cellCount_ > 0 && parts_ ? parts_->dataCells : kRowNoCells;
}

std::string_view Row::cellText(int index) const {
    // Once made, the cells hold the texts (and may have been given others).
    if (!store_ || dataCellsMade_.load(std::memory_order_acquire)) return dataCellAt(index)->displayString();
    if (index < 0 || index >= cellCount_) throw std::out_of_range("Row::cellText");
    const RowStore::Cell& cell = store_->cells[firstCell_ + static_cast<std::size_t>(index)];
    return store_->text(cell.text, cell.size);
}

std::size_t Row::differingCells(const Row& other, int* out) const {
    if (other.cellCount_ != cellCount_) throw std::invalid_argument("Row::differingCells");
    std::size_t count = 0;
    const bool raw = store_ && !dataCellsMade_.load(std::memory_order_acquire);
    const bool otherRaw = other.store_ && !other.dataCellsMade_.load(std::memory_order_acquire);
    if (raw && otherRaw) {
        const RowStore::Cell* mine = &store_->cells[firstCell_];
        const RowStore::Cell* theirs = &other.store_->cells[other.firstCell_];
        const char* myTexts = store_->texts.data();
        const char* theirTexts = other.store_->texts.data();
        for (int i = 0; i < cellCount_; ++i) {
            const RowStore::Cell& a = mine[i];
            const RowStore::Cell& b = theirs[i];
            if (a.size != b.size || std::memcmp(myTexts + a.text, theirTexts + b.text, a.size) != 0) out[count++] = i;
        }
        return count;
    }
    for (int i = 0; i < cellCount_; ++i)
        if (cellText(i) != other.cellText(i)) out[count++] = i;
    return count;
}

const std::shared_ptr<DataCell>& Row::dataCellAt(int index) const {
    return dataCells().at(static_cast<std::size_t>(index));
}
