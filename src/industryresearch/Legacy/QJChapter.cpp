/*
 * Keeps a chapter's bits in page order, finds a page by story or image id, and converts a chapter
 * of the current model into this form. The list is optional inside, but bits() hides that, so the
 * searches need no case for a chapter without one.
 */
#include "src/industryresearch/Legacy/QJChapter.h"

#include "src/industryresearch/Legacy/QJBit.h"
#include "src/industryresearch/Model/F2QJBit.h"
#include "src/industryresearch/Model/F2QJChapter.h"

std::shared_ptr<QJChapter> QJChapter::initWithTitle(std::string title) { return initWithTitle(std::move(title), {}); }

std::shared_ptr<QJChapter> QJChapter::initWithTitle(std::string title, const Bits& bits) {
    auto chapter = std::make_shared<QJChapter>();
    chapter->title_ = std::move(title);
    chapter->bits_ = bits;
    return chapter;
}

const QJChapter::Bits& QJChapter::bits() const {
    static const Bits kNone;
    return bits_ ? *bits_ : kNone;
}

std::int32_t QJChapter::bitIndexForStoryID(const std::string& storyID) const {
    const auto& list = bits();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->storyID() == storyID) return static_cast<std::int32_t>(i);
    return -1;
}

// With image ids 0, 42, 42 a search for 42 gives index 1, and a search for 0 gives the first page
// without an exhibit.
std::int32_t QJChapter::bitIndexForImageID(std::int32_t imageID) const {
    const auto& list = bits();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->imageID() == imageID) return static_cast<std::int32_t>(i);
    return -1;
}

void QJChapter::addBit(std::shared_ptr<QJBit> bit) {
    if (!bits_) bits_.emplace();
    bits_->push_back(std::move(bit));
}

std::shared_ptr<QJChapter> legacyChapter(const F2QJChapter& chapter) {
    QJChapter::Bits bits;
    for (const auto& bit : chapter.bits()) {
        // Null bits are dropped, so later ones move up: the third bit of {a, null, b} gets index 1
        // here. Indexes of the two chapters are therefore not interchangeable.
        if (!bit) continue;
        bits.push_back(QJBit::initWithStoryID(bit->suid(), bit->imageId(), bit->pictureLink(), bit->dataFunction(), bit->links()));
    }
    return QJChapter::initWithTitle(chapter.title(), bits);
}
