#include "src/diagnostics/autolog/AutoLoggingParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <vector>

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"

namespace AutoLoggingParser {

std::string truncateUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = maxBytes;
    // Step back over continuation bytes so that no character is cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

namespace {

enum class Tok {
    End, Match, Regex, Level, Count, Interval, And, Or, Xor, Then, Not,
    Error, Warn, Info, Debug, All, On, Off, Number, S, M, H, D, String,
    LParen, RParen, Pipe, Colon, Comma, Dot
};

struct Keyword {
    const char* text;
    Tok token;
};

// In the order that breaks ties between equal lengths.
constexpr std::array<Keyword, 21> kKeywords{{
    {"MATCH", Tok::Match}, {"REGEX", Tok::Regex}, {"LEVEL", Tok::Level}, {"COUNT", Tok::Count},
    {"INTERVAL", Tok::Interval}, {"AND", Tok::And}, {"OR", Tok::Or}, {"XOR", Tok::Xor},
    {"THEN", Tok::Then}, {"NOT", Tok::Not}, {"ERROR", Tok::Error}, {"WARN", Tok::Warn},
    {"INFO", Tok::Info}, {"DEBUG", Tok::Debug}, {"ALL", Tok::All}, {"ON", Tok::On},
    {"OFF", Tok::Off}, {"S", Tok::S}, {"M", Tok::M}, {"H", Tok::H}, {"D", Tok::D},
}};

// The text of a ".*<text>.*" pattern whose text is plain (no character that is special in a
// pattern); none otherwise.
std::optional<std::string> containedText(const std::string& pattern) {
    if (pattern.size() < 4 || pattern.compare(0, 2, ".*") != 0 || pattern.compare(pattern.size() - 2, 2, ".*") != 0) return std::nullopt;
    std::string text = pattern.substr(2, pattern.size() - 4);
    if (text.find_first_of("\\^$.|?*+()[]{}#") != std::string::npos) return std::nullopt;
    return text;
}

// The parse stacks' bound. A rule under kMaxRuleBytes holds fewer tokens than this, so only a
// longer limit would ever reach it.
constexpr std::size_t kMaxParseDepth = 10000;

struct Failure {
    std::string message;
};

// The scanner and the parser over one rule text; the position bookkeeping follows the text's lines
// for the error report.
class RuleParser {
public:
    explicit RuleParser(std::string_view text) : text_(text) {}

    std::unique_ptr<ParseInfo> parse() {
        next();
        auto info = std::make_unique<ParseInfo>();
        if (tok_ == Tok::On) {
            info->onOff = 1;
        } else if (tok_ == Tok::Off) {
            info->onOff = 0;
        } else {
            syntaxError();
        }
        next();
        expect(Tok::Colon);
        info->tree = expression();
        expect(Tok::Colon);
        info->interval = duration();
        expect(Tok::Comma);
        info->holdOff = duration();
        if (tok_ != Tok::End) syntaxError();
        return info;
    }

    // The report of the error at the last token.
    std::string errorText(const std::string& message) const {
        std::size_t lineEnd = text_.find('\n', lineStart_);
        std::string_view line = text_.substr(lineStart_, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart_);
        std::size_t tokenStart = column_ >= tokenLength_ ? column_ - tokenLength_ : 0;
        std::string token(text_.substr(std::min(text_.size(), lineStart_ + tokenStart), tokenLength_));
        std::string out = message + " on line " + std::to_string(lineNumber_) + ", at or near '" + token + "':\n" + std::string(line) + "\n";
        out += std::string(tokenStart, ' ') + std::string(tokenLength_, '^') + "\n";
        return out;
    }

private:
    [[noreturn]] static void syntaxError() { throw Failure{"Syntax error"}; }

    void expect(Tok token) {
        if (tok_ != token) syntaxError();
        next();
    }

    void advance(std::size_t n) {
        pos_ += n;
        column_ += n;
    }

    // Reads the next token into tok_ (End at the end of the text).
    void next() {
        for (;;) {
            if (pos_ >= text_.size()) {
                // The last real token stays the one an error at the end points at.
                tok_ = Tok::End;
                return;
            }
            char c = text_[pos_];
            if (c == '\n') {
                ++pos_;
                ++lineNumber_;
                lineStart_ = pos_;
                column_ = 0;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
                advance(1);
                continue;
            }
            if (std::isdigit(static_cast<unsigned char>(c))) {
                std::size_t end = pos_;
                std::int64_t value = 0;
                while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) {
                    value = std::min<std::int64_t>(value * 10 + (text_[end] - '0'), std::numeric_limits<std::int32_t>::max());
                    ++end;
                }
                number_ = value;
                return produce(Tok::Number, end - pos_);
            }
            if (c == '"') {
                std::size_t end = pos_ + 1;
                bool closed = false;
                while (end < text_.size()) {
                    char s = text_[end];
                    if (s == '"') {
                        closed = true;
                        break;
                    }
                    if (s == '\\') {
                        if (end + 1 >= text_.size() || text_[end + 1] == '\n') break;
                        end += 2;
                        continue;
                    }
                    ++end;
                }
                if (closed) {
                    string_ = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
                    return produce(Tok::String, end + 1 - pos_);
                }
                advance(1);  // an unmatched quote is skipped
                continue;
            }
            switch (c) {
            case '(': return produce(Tok::LParen, 1);
            case ')': return produce(Tok::RParen, 1);
            case '|': return produce(Tok::Pipe, 1);
            case ':': return produce(Tok::Colon, 1);
            case ',': return produce(Tok::Comma, 1);
            case '.': return produce(Tok::Dot, 1);
            default: break;
            }
            const Keyword* best = nullptr;
            std::size_t bestLength = 0;
            for (const auto& keyword : kKeywords) {
                std::size_t length = std::char_traits<char>::length(keyword.text);
                if (length <= bestLength || pos_ + length > text_.size()) continue;
                bool same = true;
                for (std::size_t i = 0; i < length && same; ++i) {
                    same = std::toupper(static_cast<unsigned char>(text_[pos_ + i])) == keyword.text[i];
                }
                if (same) {
                    best = &keyword;
                    bestLength = length;
                }
            }
            if (best) return produce(best->token, bestLength);
            advance(1);  // any other character is skipped
        }
    }

    void produce(Tok token, std::size_t length) {
        tok_ = token;
        tokenLength_ = length;
        advance(length);
    }

    std::int32_t duration() {
        if (tok_ != Tok::Number) syntaxError();
        std::int64_t value = number_;
        next();
        std::int64_t unit = 0;
        switch (tok_) {
        case Tok::S: unit = 1; break;
        case Tok::M: unit = 60; break;
        case Tok::H: unit = 3600; break;
        case Tok::D: unit = 86400; break;
        default: syntaxError();
        }
        next();
        return static_cast<std::int32_t>(std::min<std::int64_t>(value * unit, std::numeric_limits<std::int32_t>::max()));
    }

    // Operators bind THEN < OR = XOR < AND < NOT, the two-operand ones grouping from the left. The
    // expression is parsed with explicit stacks rather than by recursion, so that nesting as deep
    // as the length limit allows costs heap, not the calling thread's stack.
    enum class Pending { Open, Not, And, Or, Xor, Then };

    static int binding(Pending op) {
        switch (op) {
        case Pending::Then: return 1;
        case Pending::Or:
        case Pending::Xor: return 2;
        case Pending::And: return 3;
        case Pending::Not: return 4;
        case Pending::Open: break;
        }
        return 0;
    }

    static ParseTreeNode::Type nodeType(Pending op) {
        switch (op) {
        case Pending::And: return ParseTreeNode::And;
        case Pending::Or: return ParseTreeNode::Or;
        case Pending::Xor: return ParseTreeNode::Xor;
        default: return ParseTreeNode::Then;
        }
    }

    struct Stacks {
        std::vector<Pending> operators;
        std::vector<std::unique_ptr<ParseTreeNode>> operands;

        // Applies the operator on top to its operands.
        void reduce() {
            Pending op = operators.back();
            operators.pop_back();
            if (op == Pending::Not) {
                // NOT flips the root it applies to, so that NOT NOT cancels out.
                operands.back()->negated = operands.back()->negated ? 0 : 1;
                return;
            }
            auto right = std::move(operands.back());
            operands.pop_back();
            auto left = std::move(operands.back());
            operands.pop_back();
            operands.push_back(createNode(nodeType(op), std::move(left), std::move(right)));
        }

        // Applies every operator above the innermost "(" that binds at least as tightly as `level`.
        void reduceDownTo(int level) {
            while (!operators.empty() && operators.back() != Pending::Open && binding(operators.back()) >= level) reduce();
        }
    };

    void push(Stacks& stacks, Pending op) {
        if (stacks.operators.size() + stacks.operands.size() >= kMaxParseDepth) throw Failure{"memory exhausted"};
        stacks.operators.push_back(op);
    }

    std::unique_ptr<ParseTreeNode> expression() {
        Stacks stacks;
        for (;;) {
            // An operand: any NOT and "(" before a leaf.
            while (tok_ == Tok::Not || tok_ == Tok::LParen) {
                push(stacks, tok_ == Tok::Not ? Pending::Not : Pending::Open);
                next();
            }
            stacks.operands.push_back(leaf());
            // Then the closing parentheses after it, and an operator or the expression's end.
            while (tok_ == Tok::RParen) {
                stacks.reduceDownTo(0);
                if (stacks.operators.empty()) syntaxError();
                stacks.operators.pop_back();
                next();
            }
            Pending op;
            switch (tok_) {
            case Tok::And: op = Pending::And; break;
            case Tok::Or: op = Pending::Or; break;
            case Tok::Xor: op = Pending::Xor; break;
            case Tok::Then: op = Pending::Then; break;
            default:
                stacks.reduceDownTo(0);
                if (!stacks.operators.empty()) syntaxError();  // a "(" left open
                return std::move(stacks.operands.back());
            }
            stacks.reduceDownTo(binding(op));
            push(stacks, op);
            next();
        }
    }

    std::unique_ptr<ParseTreeNode> leaf() {
        expect(Tok::Match);
        expect(Tok::LParen);
        expect(Tok::Regex);
        expect(Tok::Colon);
        if (tok_ != Tok::String) syntaxError();
        auto node = createNode(ParseTreeNode::Leaf, nullptr, nullptr);
        if (string_.size() > kMaxPatternBytes) throw Failure{"Pattern too long (maximum value is " + std::to_string(kMaxPatternBytes) + ")"};
        node->leaf->pattern = string_;
        node->leaf->containedText = containedText(string_);
        try {
            auto regex = platform::text::Regex::create(string_);
            regex->setWorkLimit(kPatternWorkLimit);
            node->leaf->regex = std::move(regex);
        } catch (const platform::text::RegexError&) {
            throw Failure{"Invalid regular expression"};
        }
        next();
        if (tok_ == Tok::RParen) {
            next();
            return node;
        }
        expect(Tok::Comma);
        expect(Tok::Count);
        expect(Tok::Colon);
        if (tok_ != Tok::Number) syntaxError();
        if (number_ > kMaxCount) throw Failure{"Count too high (maximum value is " + std::to_string(kMaxCount) + ")"};
        node->leaf->count = static_cast<std::int32_t>(number_);
        next();
        expect(Tok::Comma);
        expect(Tok::Level);
        expect(Tok::Colon);
        std::int32_t mask = level();
        while (tok_ == Tok::Pipe) {
            next();
            mask |= level();
        }
        node->leaf->levelMask = mask;
        expect(Tok::RParen);
        return node;
    }

    std::int32_t level() {
        std::int32_t mask = 0;
        switch (tok_) {
        case Tok::Error: mask = 2; break;
        case Tok::Warn: mask = 4; break;
        case Tok::Info: mask = 8; break;
        case Tok::Debug: mask = 16; break;
        case Tok::All: mask = 30; break;
        default: syntaxError();
        }
        next();
        return mask;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    std::size_t column_ = 0;
    int lineNumber_ = 1;
    std::size_t tokenLength_ = 0;
    Tok tok_ = Tok::End;
    std::int64_t number_ = 0;
    std::string string_;
};

}  // namespace

std::unique_ptr<ParseInfo> parseRule(std::string_view ruleText, const std::string& ruleName, const ErrorSink& sink) {
    auto report = [&](const std::string& text) {
        if (sink) sink(truncateUtf8(text, kMaxErrorBytes), ruleName);
    };
    if (ruleText.size() >= kMaxRuleBytes) {
        std::size_t lineEnd = ruleText.find('\n');
        report("Rule too large on line 1, at or near '':\n" + std::string(ruleText.substr(0, lineEnd)) + "\n\n");
        return nullptr;
    }
    RuleParser parser(ruleText);
    try {
        return parser.parse();
    } catch (const Failure& failure) {
        report(parser.errorText(failure.message));
        return nullptr;
    }
}

}  // namespace AutoLoggingParser
