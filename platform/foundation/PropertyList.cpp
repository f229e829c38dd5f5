/*
 * Converts between Value trees and property-list bytes through libplist, and parses the text form
 * of strings tables by hand. Reading goes from a file or buffer to plistRead, which picks the
 * binary or XML parser, and then to plistToValue, which copies the libplist tree into a Value.
 * Writing runs the other way: plistFromValue builds a tree, write serialises it, and writeFile
 * puts the bytes on disk. Trees are held in PlistNode, so they are freed when a conversion throws
 * halfway. Bad input and failed system calls come out as PropertyListError, which tryReadFile
 * turns into an empty result.
 */
#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <fcntl.h>
#include <plist/plist.h>
#include <unistd.h>

namespace platform {

namespace {

// plist_free takes a node with everything below it, so a node that a container has adopted must be
// released from its PlistNode first, or it would be freed twice.
struct PlistNodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistNodeDeleter>;

// Strings, keys and iterators that libplist 2.2 hands out are plain malloc'd memory.
struct PlistMallocFree {
    void operator()(void* p) const { std::free(p); }
};
using PlistMallocPtr = std::unique_ptr<char, PlistMallocFree>;

constexpr std::string_view kPlistBinaryMagic = "bplist00";

// Builds the tree recursively, and the caller owns the returned root. A null at any depth throws,
// and unwinding frees the containers built so far.
PlistNode plistFromValue(const Value& value) {
    using Type = Value::Type;
    switch (value.type()) {
        case Type::Null: throw PropertyListError("a property list cannot hold a null value");
        case Type::Bool: return PlistNode(plist_new_bool(value.boolValue() ? 1 : 0));
        case Type::Integer:
            // libplist keeps every integer as 64 bits; negative numbers travel as their two's
            // complement and are written back with their sign.
            return PlistNode(plist_new_uint(static_cast<std::uint64_t>(value.intValue())));
        case Type::Real: return PlistNode(plist_new_real(value.doubleValue()));
        case Type::String: return PlistNode(plist_new_string(value.string()->c_str()));
        case Type::Data: {
            const Data& bytes = *value.data();
            // An empty vector may give a null data pointer, so libplist is handed a valid pointer
            // with length 0 instead.
            const char* begin = bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data());
            return PlistNode(plist_new_data(begin, bytes.size()));
        }
        case Type::Date: {
            // libplist 2.2 takes whole seconds and microseconds of the same sign; its range is
            // that of int32 seconds around 2001, so far-off dates are clamped to it.
            double t = value.date()->sinceReferenceDate();
            constexpr double kMin = std::numeric_limits<std::int32_t>::min();
            constexpr double kMax = std::numeric_limits<std::int32_t>::max();
            // This test has to precede the clamp: fmax passes over a NaN and returns the other
            // operand, so a NaN date would turn into the earliest one instead of the reference
            // date.
            if (std::isnan(t)) t = 0;
            t = std::fmin(std::fmax(t, kMin), kMax);
            // Truncation toward zero gives both parts the same sign: -1.5 becomes -1 second and
            // -500000 microseconds.
            double whole = std::trunc(t);
            auto usec = static_cast<std::int32_t>(std::lround((t - whole) * 1e6));
            auto sec = static_cast<std::int64_t>(whole);
            // Rounding can reach a full second: 1.9999999 splits into 1 and 0.9999999, which
            // rounds to 1000000 microseconds, and is carried to 2 seconds and 0 microseconds.
            if (usec >= 1000000) {
                usec -= 1000000;
                ++sec;
            } else if (usec <= -1000000) {
                usec += 1000000;
                --sec;
            }
            sec = std::clamp<std::int64_t>(sec, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
            return PlistNode(plist_new_date(static_cast<std::int32_t>(sec), usec));
        }
        case Type::Array: {
            PlistNode array(plist_new_array());
            for (const auto& item : *value.arrayPtr()) {
                // The child stays owned here until it is complete; release() then passes it to the
                // array, which frees it from there on. The dictionary case below works the same
                // way.
                PlistNode child = plistFromValue(item);
                plist_array_append_item(array.get(), child.release());
            }
            return array;
        }
        case Type::Dictionary: {
            PlistNode dict(plist_new_dict());
            for (const auto& [key, item] : *value.dictionaryPtr()) {
                PlistNode child = plistFromValue(item);
                plist_dict_set_item(dict.get(), key.c_str(), child.release());
            }
            return dict;
        }
    }
    throw PropertyListError("unknown value type");
}

// Copies the node and everything below it into a Value. The node is only borrowed: the caller
// keeps ownership and may free the tree once this returns.
Value plistToValue(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            std::uint64_t u = 0;
            plist_get_uint_val(node, &u);
            // Undoes the cast made when writing: the 64 bits of 0xFFFFFFFFFFFFFFFE come back as
            // -2. Unsigned values of 2^63 and above therefore also read as negative.
            return Value(static_cast<std::int64_t>(u));
        }
        // Value has no type for a UID, so it becomes a plain integer and would be written back as
        // one.
        case PLIST_UID: {
            std::uint64_t u = 0;
            plist_get_uid_val(node, &u);
            return Value(static_cast<std::int64_t>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            std::uint64_t length = 0;
            const char* s = plist_get_string_ptr(node, &length);
            // The pointer belongs to the node, so the text is copied. Passing the length keeps any
            // zero bytes inside the string.
            return Value(std::string(s ? s : "", s ? length : 0));
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            if (!bytes || length == 0) return Value(Data{});
            const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
            return Value(Data(begin, begin + length));
        }
        case PLIST_DATE: {
            // libplist 2.2 gives the seconds truncated toward zero and the microseconds
            // without their sign.
            std::int32_t sec = 0;
            std::int32_t usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // The sign of the fraction is taken from the seconds: -1 with 500000 microseconds
            // gives -1.5.
            double fraction = std::fabs(static_cast<double>(usec)) / 1e6;
            double t = sec < 0 ? sec - fraction : sec + fraction;
            return Value(Date::fromReferenceDate(t));
        }
        case PLIST_ARRAY: {
            Value::Array items;
            items.reserve(plist_array_get_size(node));
            plist_array_iter rawIter = nullptr;
            plist_array_new_iter(node, &rawIter);
            // The iterator is a separate allocation that freeing the tree does not release;
            // holding it here also frees it when a nested item throws.
            std::unique_ptr<void, PlistMallocFree> iter(rawIter);
            while (true) {
                plist_t item = nullptr;
                plist_array_next_item(node, iter.get(), &item);
                // libplist leaves the item null once the array is exhausted, which is the only way
                // out of this loop.
                if (!item) break;
                items.push_back(plistToValue(item));
            }
            return Value(std::move(items));
        }
        case PLIST_DICT: {
            Value::Dictionary entries;
            plist_dict_iter rawIter = nullptr;
            plist_dict_new_iter(node, &rawIter);
            std::unique_ptr<void, PlistMallocFree> iter(rawIter);
            while (true) {
                char* rawKey = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iter.get(), &rawKey, &item);
                // Each step allocates a new copy of the key, so it is taken into ownership before
                // anything can leave the loop.
                PlistMallocPtr key(rawKey);
                if (!item) break;
                // If a key occurs twice, the later entry wins.
                entries.insert_or_assign(std::string(key ? key.get() : ""), plistToValue(item));
            }
            return Value(std::move(entries));
        }
        case PLIST_NONE: break;
    }
    // Reached for PLIST_NONE and for any node type that has no case above.
    throw PropertyListError("property list holds a node of unknown type");
}

Value plistRead(const char* bytes, std::size_t size) {
    // Tested before the bytes are touched, since empty input may come with a null pointer.
    if (size == 0) throw PropertyListError("empty property list");
    // libplist takes the length as 32 bits; a larger size would be cut by the casts below and only
    // part of the input parsed.
    if (size > std::numeric_limits<std::uint32_t>::max()) throw PropertyListError("property list too large");
    plist_t raw = nullptr;
    bool binary = std::string_view(bytes, size).starts_with(kPlistBinaryMagic);
    if (binary) {
        plist_from_bin(bytes, static_cast<std::uint32_t>(size), &raw);
    } else {
        plist_from_xml(bytes, static_cast<std::uint32_t>(size), &raw);
    }
    // The parsers' return codes are not consulted: raw is still null when nothing could be parsed,
    // and that is what counts as malformed.
    PlistNode root(raw);
    if (!root) throw PropertyListError(binary ? "malformed binary property list" : "malformed XML property list");
    return plistToValue(root.get());
}

// Reads errno, so call it directly after the failing system call, before a close or unlink can
// overwrite it.
std::string plistErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// --- .strings tables ----------------------------------------------------------------------

class StringsTableParser {
public:
    // Keeps a view, not a copy: the text must outlive the parser.
    explicit StringsTableParser(std::string_view text) : text_(text) {}

    // Reads entries until only white space and comments remain, so blank text gives an empty
    // dictionary. For example, a = b; "c"; yields a → b and c → c. A repeated key keeps its last
    // value.
    Value parse() {
        Value::Dictionary table;
        while (true) {
            skipTrivia();
            if (atEnd()) break;
            std::string key = token();
            skipTrivia();
            std::string value;
            if (peek() == '=') {
                ++pos_;
                skipTrivia();
                value = token();
                skipTrivia();
            } else {
                value = key;
            }
            // At the end of the text peek() gives a zero character, so a last entry without its
            // semicolon fails here too.
            if (peek() != ';') fail("expected ';'");
            ++pos_;
            table.insert_or_assign(std::move(key), Value(std::move(value)));
        }
        return Value(std::move(table));
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    [[noreturn]] void fail(const std::string& what) const {
        // The line of the last thing read, not of the white space skipped after it.
        std::string_view before = text_.substr(0, std::min(pos_, text_.size()));
        std::size_t end = before.find_last_not_of(" \t\r\n\f\v");
        before = before.substr(0, end == std::string_view::npos ? 0 : end + 1);
        std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        throw PropertyListError("strings table line " + std::to_string(line) + ": " + what);
    }

    void skipTrivia() {
        while (!atEnd()) {
            char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (text_.substr(pos_).starts_with("//")) {
                std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(pos_).starts_with("/*")) {
                std::size_t end = text_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) fail("unterminated comment");
                pos_ = end + 2;
            } else {
                break;
            }
        }
    }

    static bool isBareChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
               c == '.' || c == '/' || c == ':' || c == '-';
    }

    // Returns an empty string only for a pair of quotes. A bare word needs at least one character,
    // which also guarantees that parse() moves forward with each entry.
    std::string token() {
        if (peek() == '"') return quoted();
        std::size_t start = pos_;
        while (!atEnd() && isBareChar(text_[pos_])) ++pos_;
        if (pos_ == start) fail(atEnd() ? "unexpected end of text" : "expected a string");
        return std::string(text_.substr(start, pos_ - start));
    }

    // Encodes one code point in one to four bytes; U+00E9 becomes C3 A9. The caller has already
    // replaced lone surrogates, and a joined pair reaches at most U+10FFFF.
    static void appendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Up to four hex digits after \U; none at all is an error.
    std::uint32_t hexUnit() {
        std::uint32_t unit = 0;
        int digits = 0;
        while (digits < 4 && !atEnd()) {
            char c = text_[pos_];
            int v = (c >= '0' && c <= '9') ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            // Fewer than four digits are accepted: \U41 followed by a semicolon gives 0x41, and
            // the semicolon is left for the caller. After four digits, a further one is ordinary
            // text.
            if (v < 0) break;
            unit = unit * 16 + static_cast<std::uint32_t>(v);
            ++pos_;
            ++digits;
        }
        if (digits == 0) fail("expected hex digits after \\U");
        return unit;
    }

    // Expects pos_ on the opening quote and leaves it just past the closing one. Characters other
    // than a backslash or quote are copied byte by byte, so UTF-8 sequences and line breaks pass
    // through unchanged.
    std::string quoted() {
        ++pos_;  // opening quote
        std::string out;
        while (true) {
            if (atEnd()) fail("unterminated string");
            char c = text_[pos_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) fail("unterminated string");
            char e = text_[pos_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'v': out += '\v'; break;
                case 'U':
                case 'u': {
                    std::uint32_t unit = hexUnit();
                    // Code points above U+FFFF are written as two escapes, a high and a low
                    // surrogate.
                    if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_).size() >= 3 && text_[pos_] == '\\' &&
                        (text_[pos_ + 1] == 'U' || text_[pos_ + 1] == 'u')) {
                        std::size_t save = pos_;
                        pos_ += 2;
                        std::uint32_t low = hexUnit();
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            // For \UD83D\UDE00: 0x3D shifted left by 10 is 0xF400, plus 0x10000
                            // and 0x200 gives U+1F600.
                            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                            break;
                        }
                        // The second escape was no low surrogate, so it is put back and read again
                        // on its own: \UD83D\U0041 gives U+FFFD and then A.
                        pos_ = save;
                    }
                    // A surrogate on its own has no valid UTF-8 form and becomes the replacement
                    // character.
                    appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
                    break;
                }
                default: out += e;  // \" \\ \' and anything else stand for themselves
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

Value PropertyList::read(const Data& bytes) {
    return plistRead(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Value PropertyList::read(std::string_view bytes) { return plistRead(bytes.data(), bytes.size()); }

// The tree is built first, so a value that cannot be represented throws before any output exists.
// The serialised buffer belongs to libplist: it is copied into the result and then returned
// through the matching free function.
Data PropertyList::write(const Value& value, Format format) {
    PlistNode root = plistFromValue(value);
    char* raw = nullptr;
    std::uint32_t length = 0;
    Data out;
    if (format == Format::Binary) {
        plist_to_bin(root.get(), &raw, &length);
        if (!raw) throw PropertyListError("cannot write binary property list");
        out.assign(reinterpret_cast<std::uint8_t*>(raw), reinterpret_cast<std::uint8_t*>(raw) + length);
        plist_to_bin_free(raw);
    } else {
        plist_to_xml(root.get(), &raw, &length);
        if (!raw) throw PropertyListError("cannot write XML property list");
        out.assign(reinterpret_cast<std::uint8_t*>(raw), reinterpret_cast<std::uint8_t*>(raw) + length);
        plist_to_xml_free(raw);
    }
    return out;
}

Value PropertyList::readFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw PropertyListError(plistErrnoText("cannot open", path));
    std::string bytes;
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before close(), which may change errno.
            std::string message = plistErrnoText("cannot read", path);
            ::close(fd);
            throw PropertyListError(message);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    try {
        // Parse errors know nothing of the file, so its path is put in front of their text.
        return read(std::string_view(bytes));
    } catch (const PropertyListError& e) {
        throw PropertyListError(path.string() + ": " + e.what());
    }
}

// Only PropertyListError is swallowed; other exceptions, such as running out of memory, still
// reach the caller.
std::optional<Value> PropertyList::tryReadFile(const std::filesystem::path& path) {
    try {
        return readFile(path);
    } catch (const PropertyListError&) {
        return std::nullopt;
    }
}

void PropertyList::writeFile(const std::filesystem::path& path, const Value& value, Format format) {
    // Serialised before the disk is touched: if the value cannot be written, the existing file
    // stays as it was and no temporary is left.
    Data bytes = write(value, format);

    // The counter keeps threads of this process apart and the process id keeps processes apart,
    // giving names such as .Info.plist.tmp-4242-0.
    static std::atomic<unsigned> temporaryCounter{0};
    // The temporary must sit in the target's own folder because rename() cannot cross file
    // systems. A bare file name has no parent path and means the current folder.
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Appended piece by piece: from `"." + std::string&&` g++ 12 at -O3 infers a copy of unbounded
        // size and fails the Release build with a false warning.
        std::string name = ".";
        name += path.filename().string();
        name += ".tmp-";
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(temporaryCounter.fetch_add(1));
        temporary = folder / name;
        // O_EXCL refuses a file that already exists, for example one left by an earlier process
        // with the same id; the loop then tries the next number. Any other error ends the attempts
        // at once.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw PropertyListError(plistErrnoText("cannot create a temporary file for", path));

    // Removes the temporary and throws, so no call to it returns. The message comes first because
    // close() and unlink() may change errno.
    auto abandon = [&](const std::string& what) {
        std::string message = plistErrnoText(what, path);
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw PropertyListError(message);
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon("cannot write");
        // write() may take fewer bytes than offered; the loop carries on from where it stopped.
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that the new name does not come to stand for contents that
    // have not reached the disk.
    if (::fsync(fd) != 0) abandon("cannot flush");
    int closed = ::close(fd);
    // The descriptor is given up even when close() reports an error, so it is cleared to keep
    // abandon() from closing it a second time.
    fd = -1;
    if (closed != 0) abandon("cannot close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) abandon("cannot replace");
}

// Tells the forms apart by their first characters. Anything that looks like neither kind of
// property list goes to the text parser, so empty text gives an empty dictionary here, where
// read() would throw.
Value PropertyList::readStrings(std::string_view text) {
    if (text.starts_with("bplist")) return read(text);
    std::string_view body = text;
    // A UTF-8 byte order mark is no token character, and the text parser would reject it as the
    // start of the first key.
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    std::size_t firstNonSpace = body.find_first_not_of(" \t\r\n");
    if (firstNonSpace != std::string_view::npos &&
        (body.substr(firstNonSpace).starts_with("<?xml") || body.substr(firstNonSpace).starts_with("<plist"))) {
        // The leading white space is dropped because an XML declaration is only allowed at the
        // very start of a document.
        return read(body.substr(firstNonSpace));
    }
    return StringsTableParser(body).parse();
}

}  // namespace platform
