#pragma once

// A small encoder of the binary view replies (big-endian ints and doubles, one-byte bools, texts
// with a 16-bit length), written with the request writer, for the column, table and parameter
// tests and their fuzz seeds.

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

namespace viewlib_test {

class Wire {
public:
    Wire& i32(int value) {
        buffer_.putBin(value);
        return *this;
    }
    Wire& flag(bool value) {
        buffer_.putBinBool(value);
        return *this;
    }
    Wire& byte(unsigned char value) {
        buffer_.put(static_cast<char>(value));
        return *this;
    }
    Wire& dbl(double value) {
        buffer_.putBin(std::bit_cast<long long>(value));
        return *this;
    }
    Wire& utf(const std::string& text) {
        buffer_.putBin(static_cast<short>(text.size())).put(text);
        return *this;
    }
    Wire& raw(const std::string& bytes) {
        buffer_.put(bytes);
        return *this;
    }

    // Column model pieces: a leaf (isGroup byte 0, type first) and the head of a group.
    Wire& column(int type, const std::string& name, const std::string& description = "") {
        return flag(false).i32(type).utf(name).utf(description);
    }
    Wire& group(const std::string& name, bool hideChildHeaders, int count) {
        return flag(true).utf(name).flag(hideChildHeaders).i32(count);
    }
    Wire& modelHead(const std::string& key, int freezeColumn, bool modelFlag, int count) {
        return utf(key).i32(freezeColumn).flag(modelFlag).i32(count);
    }

    // A link list: name and value pairs, then the empty name.
    Wire& links(const std::vector<std::pair<std::string, std::string>>& entries) {
        for (const auto& [name, value] : entries) utf(name).utf(value);
        return utf("");
    }
    // A row: links, attribute byte, incremental byte 0, cell count, cells.
    Wire& row(const std::vector<std::pair<std::string, double>>& cells,
              const std::vector<std::pair<std::string, std::string>>& rowLinks = {}, unsigned char attribute = 0) {
        links(rowLinks).byte(attribute).flag(false).i32(static_cast<int>(cells.size()));
        for (const auto& [text, value] : cells) utf(text).dbl(value);
        return *this;
    }
    // A row group; an empty link name writes no value.
    Wire& rowGroup(const std::string& name, int startRowFromOne, int numRows, const std::string& linkName = "",
                   const std::string& linkValue = "") {
        utf(name).utf(linkName);
        if (!linkName.empty()) utf(linkValue);
        return i32(startRowFromOne).i32(numRows);
    }

    // A parameter entry's common fields.
    Wire& parameterHead(const std::string& key, int type, bool visible = true, const std::string& label = "Label",
                        const std::string& description = "Description", bool extraFlag = false) {
        return utf(key).utf(label).utf(description).i32(type).flag(visible).flag(extraFlag);
    }

    std::string bytes() const { return buffer_.toString(); }
    std::size_t size() const { return buffer_.storedData().size(); }

private:
    ByteBuffer buffer_{64};
};

// Bytes kept alive for the reader over them.
struct WireBytes {
    std::string bytes;

    explicit WireBytes(const Wire& wire) : bytes(wire.bytes()) {}
    explicit WireBytes(std::string raw) : bytes(std::move(raw)) {}

    Unmarshaller reader() const {
        return Unmarshaller(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // The first `length` bytes only: a reply cut short.
    WireBytes truncated(std::size_t length) const { return WireBytes(bytes.substr(0, length)); }
};

}  // namespace viewlib_test
