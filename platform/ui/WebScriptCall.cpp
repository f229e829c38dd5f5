/*
 * Parses one script statement, either a call such as `f(1, "a")` or an assignment of a string or
 * number literal, into a WebScriptCall; nothing is evaluated. A reader walks the text once from
 * left to right, and its helpers share one position, each taking up where the last one stopped.
 * The first mismatch makes the whole parse fail, so a caller gets a complete statement or none.
 * The accessors at the end then fetch arguments by index and kind, giving nothing when either does
 * not fit.
 */
#include "platform/ui/WebScriptCall.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/text/Utf16.h"

namespace platform::ui {

namespace {

class WebScriptCallReader {
public:
    // The text is viewed, not copied, so it must outlive the reader.
    explicit WebScriptCallReader(std::string_view text) : text_(text) {}

    std::optional<WebScriptCall> read() {
        WebScriptCall call;
        skipBlanks();
        if (!readName(call.name)) return std::nullopt;
        skipBlanks();
        if (take('=')) {
            // One assignment of a literal: a string or a number.
            skipBlanks();
            // Other right-hand sides end in readNumber, which needs a digit: `a = true` and `a =
            // [1]` fail there, and so does `a == 1`, whose second `=` is still unread.
            WebScriptCall::Argument value;
            if (peek() == '"' || peek() == '\'') {
                std::string text;
                if (!readString(text)) return std::nullopt;
                value = std::move(text);
            } else {
                double number = 0;
                if (!readNumber(number)) return std::nullopt;
                value = number;
            }
            // The flag alone tells `a = 1` from `a(1)`: both give the name `a` and one argument,
            // 1.
            call.assignment = true;
            call.arguments.push_back(std::move(value));
            return finish(std::move(call));
        }
        if (!take('(')) return std::nullopt;
        skipBlanks();
        // The empty list is settled before the loop, so inside it an argument must follow each
        // comma: `f()` passes, while `f(1,)` fails when readArgument meets the `)`.
        if (!take(')')) {
            for (;;) {
                skipBlanks();
                WebScriptCall::Argument argument;
                if (!readArgument(argument)) return std::nullopt;
                call.arguments.push_back(std::move(argument));
                skipBlanks();
                if (take(')')) break;
                if (!take(',')) return std::nullopt;
            }
        }
        return finish(std::move(call));
    }

private:
    static constexpr int kMaxDepth = 64;

    // Takes at most one semicolon, then insists that the text is used up. For `f();g()` the
    // position stops at 4 of 7, so the statement is refused rather than cut short.
    std::optional<WebScriptCall> finish(WebScriptCall call) {
        skipBlanks();
        take(';');
        skipBlanks();
        if (pos_ != text_.size()) return std::nullopt;
        return call;
    }

    // Matches a whole word only: `nullable` does not pass for `null`, because a name character
    // follows. On failure the position stays put, so the next word can be tried from the same
    // place.
    bool takeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        const std::size_t after = pos_ + word.size();
        if (after < text_.size() && nameChar(text_[after])) return false;
        pos_ = after;
        return true;
    }

    // A JSON value: true, false, null, a number, a string (either quote), an object or an array.
    bool readValue(Value& value, int depth) {
        // Bounds the recursion, and with it the stack that nested input can use. The outermost
        // value has depth 0, so 65 nested arrays are read and a 66th is refused.
        if (depth > kMaxDepth) return false;
        skipBlanks();
        if (takeWord("true")) {
            value = Value(true);
            return true;
        }
        if (takeWord("false")) {
            value = Value(false);
            return true;
        }
        if (takeWord("null")) {
            value = Value();
            return true;
        }
        if (peek() == '"' || peek() == '\'') {
            std::string text;
            if (!readString(text)) return false;
            value = Value(std::move(text));
            return true;
        }
        if (take('[')) {
            Value::Array items;
            skipBlanks();
            if (!take(']')) {
                for (;;) {
                    Value item;
                    if (!readValue(item, depth + 1)) return false;
                    items.push_back(std::move(item));
                    skipBlanks();
                    if (take(']')) break;
                    if (!take(',')) return false;
                }
            }
            value = Value(std::move(items));
            return true;
        }
        if (take('{')) {
            Value::Dictionary members;
            skipBlanks();
            if (!take('}')) {
                for (;;) {
                    skipBlanks();
                    // Keys take double quotes only, though string values may use either kind. The
                    // check also ensures that readString starts on a quote.
                    if (peek() != '"') return false;
                    std::string key;
                    if (!readString(key)) return false;
                    skipBlanks();
                    if (!take(':')) return false;
                    Value member;
                    if (!readValue(member, depth + 1)) return false;
                    // A repeated key keeps its last value: `{"a":1,"a":2}` gives 2.
                    members.insert_or_assign(std::move(key), std::move(member));
                    skipBlanks();
                    if (take('}')) break;
                    if (!take(',')) return false;
                }
            }
            value = Value(std::move(members));
            return true;
        }
        // Whatever matched nothing above lands here, so an unknown word fails for want of a digit.
        double number = 0;
        if (!readNumber(number)) return false;
        value = Value(number);
        return true;
    }

    static bool nameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
    static bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9'); }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool atEnd() const { return pos_ >= text_.size(); }
    // Gives a NUL at the end, which is no quote, digit or bracket, so callers can compare without
    // checking bounds first.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool take(char c) {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    void skipBlanks() {
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
    }

    // A name, or a dotted path of names ("window.scrollTo").
    bool readName(std::string& name) {
        if (atEnd() || !nameStart(text_[pos_])) return false;
        std::size_t start = pos_;
        for (;;) {
            while (!atEnd() && nameChar(text_[pos_])) ++pos_;
            // A dot is taken only when a name can start after it. In `a.(1)` the name ends at `a`,
            // and the unread dot then makes read() fail.
            if (pos_ + 1 < text_.size() && text_[pos_] == '.' && nameStart(text_[pos_ + 1])) {
                ++pos_;
                continue;
            }
            break;
        }
        name.assign(text_.substr(start, pos_ - start));
        return true;
    }

    // Top-level strings and numbers are stored as plain std::string and double, which is where
    // string() and number() look; only the other kinds become a Value. The letters t, f and n
    // merely choose the branch, and readValue checks the full word.
    bool readArgument(WebScriptCall::Argument& argument) {
        if (peek() == '"' || peek() == '\'') {
            std::string value;
            if (!readString(value)) return false;
            argument = std::move(value);
            return true;
        }
        if (peek() == '{' || peek() == '[' || peek() == 't' || peek() == 'f' || peek() == 'n') {
            Value value;
            if (!readValue(value, 0)) return false;
            argument = std::move(value);
            return true;
        }
        double number = 0;
        if (!readNumber(number)) return false;
        argument = number;
        return true;
    }

    // The form is checked by hand before strtod sees it, since strtod alone would also take `inf`,
    // `nan`, hex and a leading plus. `-12.5e3` gives -12500; `.5` and `1.` are refused.
    bool readNumber(double& number) {
        std::size_t start = pos_;
        take('-');
        if (!digit(peek())) return false;
        while (digit(peek())) ++pos_;
        if (take('.')) {
            if (!digit(peek())) return false;
            while (digit(peek())) ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (!take('+')) take('-');
            if (!digit(peek())) return false;
            while (digit(peek())) ++pos_;
        }
        // strtod needs a terminated string, which a view does not promise.
        std::string literal(text_.substr(start, pos_ - start));
        errno = 0;
        number = std::strtod(literal.c_str(), nullptr);
        // Refuses overflow: `1e999` comes back from strtod as infinity.
        return std::isfinite(number);
    }

    // Each digit shifts the earlier ones up four bits: `00E9` goes 0, 0, 0xE, 0xE9.
    bool readHex4(std::uint32_t& value) {
        if (text_.size() - pos_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_++];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    bool readUnicodeEscape(std::string& out) {
        std::uint32_t unit = 0;
        if (!readHex4(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        std::u16string units(1, static_cast<char16_t>(unit));
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!take('\\') || !take('u') || !readHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            units += static_cast<char16_t>(low);
        }
        out += platform::text::fromUtf16(units);
        return true;
    }

    // A string in double or single quotes; the other quote stands for itself.
    bool readString(std::string& out) {
        // Skips the opening quote unchecked, so callers must have peeked at it.
        const char quote = text_[pos_++];
        while (!atEnd()) {
            // Plain characters go over in runs (a message's body is one long string).
            const std::size_t run = pos_;
            while (pos_ < text_.size() && text_[pos_] != quote && text_[pos_] != '\\' && static_cast<unsigned char>(text_[pos_]) >= 0x20) ++pos_;
            // The unsigned cast in the scan keeps bytes from 0x80 up, as in UTF-8 text, from
            // looking like control characters where char is signed.
            out.append(text_.data() + run, pos_ - run);
            if (atEnd()) break;
            char c = text_[pos_++];
            if (c == quote) return true;
            // Raw control characters, line breaks among them, must be written as escapes.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) return false;
            char e = text_[pos_++];
            switch (e) {
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                case '\'': out += '\''; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'v': out += '\v'; break;
                case 'a': out += '\a'; break;
                case '?': out += '?'; break;
                case 'u':
                    if (!readUnicodeEscape(out)) return false;
                    break;
                // An unlisted escape such as `\x` fails the parse instead of being kept as
                // written.
                default: return false;
            }
        }
        // Reached when the text ends before the closing quote.
        return false;
    }

    std::string_view text_;
    // Only moves forward and never passes the end of the text, which the substr calls and the
    // subtraction in readHex4 rely on.
    std::size_t pos_ = 0;
};

}  // namespace

// The result holds its own copies of names and strings, so the statement may go away afterwards.
std::optional<WebScriptCall> WebScriptCall::parse(std::string_view statement) { return WebScriptCallReader(statement).read(); }

// The pointer leads into `arguments` and holds only while that vector is left unchanged. For an
// assignment, index 0 is the literal on the right.
const std::string* WebScriptCall::string(std::size_t index) const {
    if (index >= arguments.size()) return nullptr;
    return std::get_if<std::string>(&arguments[index]);
}

// Returning an optional keeps an argument of 0 distinct from a missing one.
std::optional<double> WebScriptCall::number(std::size_t index) const {
    if (index >= arguments.size()) return std::nullopt;
    if (const double* n = std::get_if<double>(&arguments[index])) return *n;
    return std::nullopt;
}

// Finds only true, false, null, arrays and objects: for `f("a", null)`, index 0 gives a null
// pointer, while index 1 gives a pointer to an empty Value.
const Value* WebScriptCall::value(std::size_t index) const {
    if (index >= arguments.size()) return nullptr;
    return std::get_if<Value>(&arguments[index]);
}

}  // namespace platform::ui
