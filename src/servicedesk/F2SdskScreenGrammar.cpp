#include "src/servicedesk/F2SdskScreenGrammar.h"

#include <cstdint>
#include <cstdio>
#include <deque>

#include "src/foundation/logging/KXConsole.h"

// The payload is read in two layers, as the screen's grammar is written: a scanner that turns the
// bytes into tokens (a code byte, and the operands that code announces), and a predictive parser
// over those tokens. Lists are loops, so nothing nests on the stack; all state lives in one
// ScreenParse per call.

namespace {

enum class TokenKind { End, Code, String, Number, Emphasis, ZeroLead, ErrorLead };

struct Token {
    TokenKind kind = TokenKind::End;
    int code = 0;           // Code: the byte
    std::string text;       // String: the bytes up to the first zero byte
    std::int32_t number = 0;  // Number
    bool emphasis = false;  // Emphasis
};

constexpr int kSlash = '/';

class ScreenScanner {
public:
    ScreenScanner(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    Token next() {
        if (queue_.empty()) scan();
        Token token = std::move(queue_.front());
        queue_.pop_front();
        return token;
    }

private:
    void push(Token token) { queue_.push_back(std::move(token)); }
    void pushEnd() { push(Token{}); }
    void pushCode(int code) {
        if (code == 0) {
            pushEnd();
            return;
        }
        Token token;
        token.kind = TokenKind::Code;
        token.code = code;
        push(std::move(token));
    }
    bool atEnd() const { return position_ >= size_; }
    // The byte at the position, or the zero that ends the payload.
    int readByte() { return atEnd() ? 0 : bytes_[position_++]; }
    int peekByte() const { return atEnd() ? 0 : bytes_[position_]; }

    void scanString() {
        if (size_ - position_ < 2 || atEnd()) {
            position_ = size_;
            pushEnd();
            return;
        }
        const std::size_t length = (static_cast<std::size_t>(bytes_[position_]) << 8) | bytes_[position_ + 1];
        position_ += 2;
        if (length > size_ - position_) {
            // Only the length is consumed; the input ends here.
            pushEnd();
            return;
        }
        Token token;
        token.kind = TokenKind::String;
        const auto* start = reinterpret_cast<const char*>(bytes_ + position_);
        std::size_t cut = 0;
        while (cut < length && start[cut] != '\0') ++cut;
        token.text.assign(start, cut);
        position_ += length;
        push(std::move(token));
    }

    void scanNumber() {
        if (size_ - position_ < 4 || atEnd()) {
            position_ = size_;
            pushEnd();
            return;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | bytes_[position_ + i];
        position_ += 4;
        Token token;
        token.kind = TokenKind::Number;
        token.number = static_cast<std::int32_t>(value);
        push(std::move(token));
    }

    void scanTextElement() {
        Token emphasis;
        emphasis.kind = TokenKind::Emphasis;
        emphasis.emphasis = readByte() != 0;
        push(std::move(emphasis));
        pushCode(readByte());  // alignment
        pushCode(readByte());  // type
        scanString();
        scanString();
    }

    void scanCommand() {
        if (peekByte() != kSlash) return;
        ++position_;
        pushCode(kSlash);
        scanString();
    }

    void scanHeader() {
        headerRead_ = true;
        // The lead: any digits, read without a value (only "all zeros" matters).
        bool digits = false;
        bool nonZero = false;
        while (!atEnd() && bytes_[position_] >= '0' && bytes_[position_] <= '9') {
            digits = true;
            nonZero = nonZero || bytes_[position_] != '0';
            ++position_;
        }
        pushCode(readByte());  // the separator
        if (digits && !nonZero) {
            pushCode(readByte());  // the form byte
            scanNumber();
            scanNumber();
            Token lead;
            lead.kind = TokenKind::ZeroLead;
            queue_.push_front(std::move(lead));
            return;
        }
        scanString();
        pushEnd();
        Token lead;
        lead.kind = TokenKind::ErrorLead;
        queue_.push_front(std::move(lead));
    }

    void scan() {
        if (!headerRead_) {
            scanHeader();
            return;
        }
        const int code = readByte();
        pushCode(code);
        switch (code) {
            case 20:
            case 46:
                scanString();
                scanString();
                break;
            case 21:
                scanString();
                scanString();
                scanString();
                break;
            case 36:
            case 54:
            case 56:
                scanString();
                break;
            case 26:
            case 29:
            case 40:
            case 43:
                scanTextElement();
                break;
            case 52:
                scanCommand();
                scanCommand();
                break;
            case 55:
            case 57:
            case 58:
                scanCommand();
                break;
            default:
                break;
        }
    }

    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool headerRead_ = false;
    std::deque<Token> queue_;
};

struct SyntaxError {};
struct NoScreen {};

class ScreenParse {
public:
    ScreenParse(const unsigned char* bytes, std::size_t size) : scanner_(bytes, size) { advance(); }

    std::string reply() {
        if (lookahead_.kind == TokenKind::ZeroLead) {
            advance();
            expectCode('|');
            if (isCode('[')) throw NoScreen{};
            expectCode('Z');
            const std::int32_t hash = expectNumber();
            const std::int32_t version = expectNumber();
            std::string screen;
            do {
                if (!screen.empty()) screen += ',';
                screen += element();
            } while (lookahead_.kind != TokenKind::End);
            return "{\"hash\":" + std::to_string(hash) + ",\"version\":" + std::to_string(version) + ",\"screen\":[" + screen + "]}";
        }
        if (lookahead_.kind != TokenKind::ErrorLead) throw SyntaxError{};
        advance();
        expectCode('|');
        std::string message = expectString();
        if (lookahead_.kind != TokenKind::End) throw SyntaxError{};
        return "{\"error\":" + message + "}";
    }

private:
    void advance() { lookahead_ = scanner_.next(); }
    bool isCode(int code) const { return lookahead_.kind == TokenKind::Code && lookahead_.code == code; }
    void expectCode(int code) {
        if (!isCode(code)) throw SyntaxError{};
        advance();
    }
    std::string expectString() {
        if (lookahead_.kind != TokenKind::String) throw SyntaxError{};
        std::string json = jsonForString(lookahead_.text);
        advance();
        return json;
    }
    std::int32_t expectNumber() {
        if (lookahead_.kind != TokenKind::Number) throw SyntaxError{};
        const std::int32_t value = lookahead_.number;
        advance();
        return value;
    }

    std::string element() {
        if (lookahead_.kind != TokenKind::Code) throw SyntaxError{};
        const int code = lookahead_.code;
        advance();
        switch (code) {
            case 20: {
                std::string key = expectString();
                std::string heading = expectString();
                return "{\"class\":\"heading\",\"key\":" + key + ",\"heading\":" + heading + "}";
            }
            case 21: {
                std::string key = expectString();
                std::string name = expectString();
                std::string value = expectString();
                return "{\"class\":\"field\",\"key\":" + key + ",\"name\":" + name + ",\"value\":" + value + "}";
            }
            case 24: return "{\"class\":\"horizontal_rule\"}";
            case 25: return "{\"class\":\"backend_request\"}";
            case 26: return "{\"class\":\"text\",\"text\":" + textElement() + "}";
            case 27: {
                std::string texts;
                bool first = true;
                while (isCode(29)) {
                    advance();
                    if (!first) texts += ',';
                    first = false;
                    texts += textElement();
                }
                expectCode(28);
                return "{\"class\":\"texts\",\"texts\":[" + texts + "]}";
            }
            case 36: return "{\"class\":\"screen_title\",\"title\":" + expectString() + "}";
            case 40: return "{\"class\":\"text_cmd\",\"text_cmd\":" + textCommand() + "}";
            case 41: {
                std::string list;
                bool first = true;
                while (isCode(43)) {
                    advance();
                    if (!first) list += ',';
                    first = false;
                    list += textCommand();
                }
                expectCode(42);
                return "{\"class\":\"text_cmds\",\"text_cmds\":[" + list + "]}";
            }
            case 50: {
                std::string rows;
                bool first = true;
                while (isCode(52)) {
                    advance();
                    if (!first) rows += ',';
                    first = false;
                    rows += row();
                }
                expectCode(51);
                return "{\"class\":\"table_rows\",\"table_rows\":[" + rows + "]}";
            }
            default: throw SyntaxError{};
        }
    }

    std::string textElement() {
        if (lookahead_.kind != TokenKind::Emphasis) throw SyntaxError{};
        const bool emphasis = lookahead_.emphasis;
        advance();
        const char* align = isCode(30) ? "left" : isCode(31) ? "right" : isCode(32) ? "center" : nullptr;
        if (!align) throw SyntaxError{};
        advance();
        const char* type = isCode(33) ? "text" : isCode(34) ? "date" : isCode(35) ? "phone" : nullptr;
        if (!type) throw SyntaxError{};
        advance();
        std::string key = expectString();
        std::string text = expectString();
        return std::string("{\"emphasize\":") + (emphasis ? "true" : "false") + ",\"align\":\"" + align + "\",\"type\":\"" + type +
               "\",\"key\":" + key + ",\"text\":" + text + "}";
    }

    std::string textCommand() {
        std::string text = textElement();
        expectCode(44);
        std::string menu;
        bool first = true;
        while (isCode(46)) {
            advance();
            std::string menuText = expectString();
            std::string commandText = expectString();
            if (!first) menu += ',';
            first = false;
            menu += "{\"menu_text\":" + menuText + ",\"cmd_text\":" + commandText + "}";
        }
        expectCode(45);
        return "{\"text\":" + text + ",\"cmds\":[" + menu + "]}";
    }

    // The optional command: "/" and its string, or "none".
    std::string command() {
        if (!isCode(kSlash)) return "\"none\"";
        advance();
        return expectString();
    }

    std::string row() {
        std::string rowCommand = command();
        std::string cells;
        bool first = true;
        while (!isCode(53)) {
            if (!first) cells += ',';
            first = false;
            cells += cell();
        }
        advance();
        return "{\"kestrolan_command\":" + rowCommand + ",\"cells\":[" + cells + "]}";
    }

    std::string cell() {
        std::string cellCommand = command();
        std::string head = "{\"kestrolan_command\":" + cellCommand + ",";
        if (isCode(54)) {
            advance();
            std::string header = expectString();
            expectCode(55);
            return head + "\"header\":" + header + "}";
        }
        if (isCode(56)) {
            advance();
            std::string text = expectString();
            expectCode(57);
            return head + "\"cell\":" + text + "}";
        }
        if (isCode(58)) {
            advance();
            return head + "\"null\":\"null\"}";
        }
        throw SyntaxError{};
    }

    ScreenScanner scanner_;
    Token lookahead_;
};

}  // namespace

std::string jsonForString(std::string_view text) {
    std::string json;
    json.reserve(text.size() + 2);
    json += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) break;
        switch (byte) {
            case '\t': json += "%09"; break;
            case '\n': json += "%0A"; break;
            case '"': json += "%22"; break;
            case '\\': json += "%5C"; break;
            default:
                if (byte < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    json += '"';
    return json;
}

std::optional<std::string> jsonWithPayload(const char* bytes, int length) {
    if (!bytes || length < 0) length = 0;
    ScreenParse parse(reinterpret_cast<const unsigned char*>(bytes ? bytes : ""), static_cast<std::size_t>(length));
    try {
        return parse.reply();
    } catch (const NoScreen&) {
        return std::nullopt;
    } catch (const SyntaxError&) {
        KXLOG_WARN(KXConsoleCategory::LOG, "syntax error");
        return std::nullopt;
    }
}
