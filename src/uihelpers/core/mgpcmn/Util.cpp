/*
 * Checks an address in a single pass with a small state machine: `next` maps the current state and
 * one byte to the following state or a rejection, and `isValidEmail` drives it and judges where it
 * ended.
 */
#include "src/uihelpers/core/mgpcmn/Util.h"

namespace KestrolanLP::mgpcmn::V3 {

namespace {

bool isAsciiAlnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool isAtom(unsigned char c) {
    if (isAsciiAlnum(c)) return true;
    switch (c) {
        case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-':
        case '/': case '=': case '?': case '^': case '_': case '`': case '{': case '|': case '}': case '~':
            return true;
        default:
            return false;
    }
}

bool isLabel(unsigned char c) { return isAsciiAlnum(c) || c == '_'; }

constexpr int kRejected = -1;

// States: 0 start, 1 in an atom, 2 in a quoted string, 3 after a backslash, 4 after the closing
// quote, 5 after a full stop, 6 at the start of a domain label, 7 in a label, 8 after a hyphen.
int next(int state, unsigned char c, bool lenient, int& labels) {
    switch (state) {
        case 0:
            if (isAtom(c)) return 1;
            if (c == '"') return 2;
            if (c == '.' && lenient) return 1;
            return kRejected;
        case 1:
            if (c == '@') return 6;
            if (c == '.') return 5;
            if (isAtom(c)) return 1;
            return kRejected;
        case 2:
            if (c == '\\') return 3;
            if (c == '"') return 4;
            if (c == '\r') return kRejected;
            return 2;
        case 3:
            return 2;
        case 4:
            if (c == '@') return 6;
            if (c == '.') return 5;
            return kRejected;
        case 5:
            if (isAtom(c)) return 1;
            if (c == '"') return 2;
            if (c == '@' && lenient) return 6;
            if (c == '.') return 5;
            return kRejected;
        case 6:
            if (isAsciiAlnum(c)) return 7;
            return kRejected;
        case 7:
            if (c == '-') return 8;
            if (c == '.') {
                ++labels;
                return 6;
            }
            if (isLabel(c)) return 7;
            return kRejected;
        case 8:
            if (isLabel(c)) return 7;
            if (c == '-') return 8;
            return kRejected;
        default:
            return kRejected;
    }
}

}  // namespace

bool Util::isValidEmail(std::string_view address, int& errorPosition, bool lenient) {
    errorPosition = 1;
    int state = 0;
    int labels = 1;
    for (std::size_t i = 0; i < address.size(); ++i) {
        state = next(state, static_cast<unsigned char>(address[i]), lenient, labels);
        if (state == kRejected) return false;
        // Byte i passed, so the next suspect is i + 2 counted from 1: in "a b" the "a" sets 2, and
        // the space is rejected there.
        errorPosition = static_cast<int>(i) + 2;
    }
    // Only state 7 is a finished label: "a@b." ends in 6 and "a@b-" in 8. "a@b" ends in 7 but has
    // one label, so it fails too.
    if (address.empty() || state != 7 || labels < 2) return false;
    errorPosition = 0;
    return true;
}

}  // namespace KestrolanLP::mgpcmn::V3
