/*
 * Fills a bit and reads its links' titles and commands as optional text. Both link getters go
 * through the same checks, so a caller may pass an index without testing it first: with two links,
 * index 2 gives no text.
 */
#include "src/industryresearch/Model/F2QJBit.h"

std::shared_ptr<F2QJBit> F2QJBit::initWithSuid(Text suid, std::int32_t imageId, Text pictureLink, Text dataFunction,
                                               F2Pair::Array links) {
    auto bit = std::make_shared<F2QJBit>();
    bit->suid_ = std::move(suid);
    bit->imageId_ = imageId;
    bit->pictureLink_ = std::move(pictureLink);
    bit->dataFunction_ = std::move(dataFunction);
    bit->links_ = std::move(links);
    return bit;
}

F2QJBit::Text F2QJBit::titleForLinkAtIndex(std::size_t index) const {
    // A null link in the list counts as absent too. The range test must come first, as it guards
    // the element access.
    if (index >= links_.size() || !links_[index]) return std::nullopt;
    if (const auto* text = links_[index]->key().string()) return *text;
    return std::nullopt;
}

F2QJBit::Text F2QJBit::commandForLinkAtIndex(std::size_t index) const {
    if (index >= links_.size() || !links_[index]) return std::nullopt;
    // string() gives a null pointer when the value isn't text; the text is copied out, so the
    // result doesn't depend on the link's lifetime.
    if (const auto* text = links_[index]->value().string()) return *text;
    return std::nullopt;
}
