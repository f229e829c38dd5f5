/*
 * Keeps one shared segues object; `shared` returns an owning pointer, which stays valid for its
 * holder after the slot is replaced.
 */
#include "src/news/ui/Slots/F2NewsSegues.h"

namespace {
std::shared_ptr<F2NewsSegues>& newsSeguesSlot() {
    static std::shared_ptr<F2NewsSegues> segues;
    return segues;
}
}  // namespace

void F2NewsSegues::setShared(std::shared_ptr<F2NewsSegues> segues) { newsSeguesSlot() = std::move(segues); }
std::shared_ptr<F2NewsSegues> F2NewsSegues::shared() { return newsSeguesSlot(); }
