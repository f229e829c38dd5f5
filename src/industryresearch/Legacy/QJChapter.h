#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class F2QJChapter;
class QJBit;

// A chapter of the older reader: a title and its bits in page order. Made without a title it has
// no list at all (zero bits, no title): the chapter viewer's empty placeholder.
class QJChapter {
public:
    using Bits = std::vector<std::shared_ptr<QJBit>>;

    static std::shared_ptr<QJChapter> create() { return std::make_shared<QJChapter>(); }
    static std::shared_ptr<QJChapter> initWithTitle(std::string title);
    // Takes a copy of the list.
    static std::shared_ptr<QJChapter> initWithTitle(std::string title, const Bits& bits);

    // The first bit of that story id (exact), else -1.
    std::int32_t bitIndexForStoryID(const std::string& storyID) const;
    // The first bit of that image id, else -1 (bits without exhibit share theirs).
    std::int32_t bitIndexForImageID(std::int32_t imageID) const;
    void addBit(std::shared_ptr<QJBit> bit);

    const std::optional<std::string>& title() const { return title_; }
    const Bits& bits() const;

private:
    std::optional<std::string> title_;
    std::optional<Bits> bits_;
};

// A chapter of the current model as the older reader's: new bits, no replies.
std::shared_ptr<QJChapter> legacyChapter(const F2QJChapter& chapter);
