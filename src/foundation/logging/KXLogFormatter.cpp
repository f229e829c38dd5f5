#include "src/foundation/logging/KXLogFormatter.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// One conversion directive being read: flags, width, precision, conversion.
struct KXLogConversion {
    std::string flags;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    bool wideLength = false;  // l, ll, j, z, t, q: the value keeps its full width
    char conversion = 0;
};

class KXLogFormatRun {
public:
    KXLogFormatRun(std::string_view format, std::span<const KXLogArgument> arguments)
        : format_(format), arguments_(arguments) {}

    std::string run() {
        out_.reserve(format_.size() + 16 * arguments_.size());
        std::size_t i = 0;
        while (i < format_.size()) {
            const std::size_t percent = format_.find('%', i);
            if (percent == std::string_view::npos) {
                out_.append(format_.substr(i));
                break;
            }
            out_.append(format_.substr(i, percent - i));
            i = convert(percent);
        }
        return std::move(out_);
    }

private:
    const KXLogArgument& next() {
        static const KXLogArgument missing;
        if (nextArgument_ >= arguments_.size()) return missing;
        return arguments_[nextArgument_++];
    }

    static long long asSigned(const KXLogArgument& a) {
        switch (a.kind()) {
            case KXLogArgument::Kind::Signed: return a.signedValue();
            case KXLogArgument::Kind::Unsigned: return static_cast<long long>(a.unsignedValue());
            case KXLogArgument::Kind::Real: {
                const double d = a.realValue();
                if (!(d == d)) return 0;
                if (d >= 9.2e18) return std::numeric_limits<long long>::max();
                if (d <= -9.2e18) return std::numeric_limits<long long>::min();
                return static_cast<long long>(d);
            }
            default: return 0;
        }
    }

    static unsigned long long asUnsigned(const KXLogArgument& a, bool wideLength) {
        if (a.kind() == KXLogArgument::Kind::Signed) {
            // A negative int printed unsigned shows its own width, as a C vararg would.
            if (!wideLength && a.integerSize() <= 4) {
                return static_cast<unsigned int>(static_cast<int>(a.signedValue()));
            }
            return static_cast<unsigned long long>(a.signedValue());
        }
        if (a.kind() == KXLogArgument::Kind::Unsigned) {
            if (!wideLength && a.integerSize() <= 4) return static_cast<unsigned int>(a.unsignedValue());
            return a.unsignedValue();
        }
        return static_cast<unsigned long long>(asSigned(a));
    }

    static double asReal(const KXLogArgument& a) {
        switch (a.kind()) {
            case KXLogArgument::Kind::Real: return a.realValue();
            case KXLogArgument::Kind::Signed: return static_cast<double>(a.signedValue());
            case KXLogArgument::Kind::Unsigned: return static_cast<double>(a.unsignedValue());
            default: return 0;
        }
    }

    std::string spec(const KXLogConversion& c, const char* length, char conversion) const {
        std::string s = "%" + c.flags;
        if (c.width >= 0) s += std::to_string(c.width);
        if (c.precision >= 0) s += "." + std::to_string(c.precision);
        s += length;
        s += conversion;
        return s;
    }

    template <typename V>
    void appendPrintf(const std::string& specText, V value) {
        char buffer[512];
        const int n = std::snprintf(buffer, sizeof buffer, specText.c_str(), value);
        if (n < 0) return;
        if (static_cast<std::size_t>(n) < sizeof buffer) {
            out_.append(buffer, static_cast<std::size_t>(n));
            return;
        }
        std::string big(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), specText.c_str(), value);
        big.resize(static_cast<std::size_t>(n));
        out_.append(big);
    }

    void appendText(const KXLogConversion& c, std::string_view text) {
        if (c.precision >= 0 && static_cast<std::size_t>(c.precision) < text.size()) {
            text = text.substr(0, static_cast<std::size_t>(c.precision));
        }
        const bool left = c.flags.find('-') != std::string::npos;
        const std::size_t pad =
            c.width > 0 && static_cast<std::size_t>(c.width) > text.size() ? static_cast<std::size_t>(c.width) - text.size() : 0;
        if (!left) out_.append(pad, ' ');
        out_.append(text);
        if (left) out_.append(pad, ' ');
    }

    int starArgument() {
        const KXLogArgument& a = next();
        const long long v = asSigned(a);
        if (v > 4096) return 4096;  // a width from data never makes a huge line
        if (v < -4096) return -4096;
        return static_cast<int>(v);
    }

    // Reads one conversion starting at the '%' at `start`; returns the index after it.
    std::size_t convert(std::size_t start) {
        std::size_t i = start + 1;
        KXLogConversion c;
        while (i < format_.size() && std::strchr("-+ #0'", format_[i]) != nullptr) {
            if (format_[i] != '\'') c.flags += format_[i];
            ++i;
        }
        if (i < format_.size() && format_[i] == '*') {
            int w = starArgument();
            if (w < 0) {
                c.flags += '-';
                w = -w;
            }
            c.width = w;
            ++i;
        } else {
            int w = -1;
            while (i < format_.size() && format_[i] >= '0' && format_[i] <= '9') {
                w = (w < 0 ? 0 : w) * 10 + (format_[i] - '0');
                if (w > 4096) w = 4096;
                ++i;
            }
            c.width = w;
        }
        if (i < format_.size() && format_[i] == '.') {
            ++i;
            if (i < format_.size() && format_[i] == '*') {
                const int p = starArgument();
                c.precision = p < 0 ? -1 : p;
                ++i;
            } else {
                int p = 0;
                while (i < format_.size() && format_[i] >= '0' && format_[i] <= '9') {
                    p = p * 10 + (format_[i] - '0');
                    if (p > 4096) p = 4096;
                    ++i;
                }
                c.precision = p;
            }
        }
        while (i < format_.size() && std::strchr("hlLqjzt", format_[i]) != nullptr) {
            if (std::strchr("lqjzt", format_[i]) != nullptr) c.wideLength = true;
            ++i;
        }
        if (i >= format_.size()) {
            out_.append(format_.substr(start));  // a lone '%' at the end stays as written
            return format_.size();
        }
        c.conversion = format_[i];
        ++i;

        switch (c.conversion) {
            case '%': out_.push_back('%'); break;
            case '@': {
                const KXLogArgument& a = next();
                appendText(c, a.objectText());
                break;
            }
            case 's':
            case 'S': {
                const KXLogArgument& a = next();
                if (a.kind() == KXLogArgument::Kind::Missing) {
                    appendText(c, "");
                } else if (a.kind() == KXLogArgument::Kind::Text && !a.isNullText()) {
                    appendText(c, a.text());
                } else {
                    appendText(c, a.objectText());
                }
                break;
            }
            case 'd':
            case 'i': appendPrintf(spec(c, "ll", c.conversion), asSigned(next())); break;
            case 'u':
            case 'o':
            case 'x':
            case 'X': {
                const KXLogArgument& a = next();
                appendPrintf(spec(c, "ll", c.conversion), asUnsigned(a, c.wideLength));
                break;
            }
            case 'c':
            case 'C': {
                const KXLogArgument& a = next();
                const char ch = static_cast<char>(asSigned(a));
                appendText(c, a.kind() == KXLogArgument::Kind::Missing ? std::string_view() : std::string_view(&ch, 1));
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A': appendPrintf(spec(c, "", c.conversion), asReal(next())); break;
            case 'p': {
                const KXLogArgument& a = next();
                appendPrintf(spec(c, "", 'p'), a.pointer());
                break;
            }
            case 'n': next(); break;  // writes nothing anywhere
            default: out_.append(format_.substr(start, i - start)); break;
        }
        return i;
    }

    std::string_view format_;
    std::span<const KXLogArgument> arguments_;
    std::size_t nextArgument_ = 0;
    std::string out_;
};

}  // namespace

std::string KXLogFormatter::format(std::string_view format, std::span<const KXLogArgument> arguments) {
    return KXLogFormatRun(format, arguments).run();
}
