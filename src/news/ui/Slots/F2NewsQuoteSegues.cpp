/*
 * Stores one quote segue maker and forwards each request to it, giving none while it is empty;
 * setting an empty maker empties the slot again.
 */
#include "src/news/ui/Slots/F2NewsQuoteSegues.h"

namespace F2NewsQuoteSegues {
namespace {
Maker& quoteSegueMaker() {
    static Maker maker;
    return maker;
}
}  // namespace

void setMaker(Maker maker) { quoteSegueMaker() = std::move(maker); }

std::shared_ptr<F2Segue> segueWithParsekey(const std::string& parsekey, bool hardLanding) {
    const auto& maker = quoteSegueMaker();
    return maker ? maker(parsekey, hardLanding) : nullptr;
}
}  // namespace F2NewsQuoteSegues
