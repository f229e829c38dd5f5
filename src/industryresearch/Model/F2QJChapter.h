/*
 * Carries a chapter's id, title and ordered bits from the reply reader to the delegates. It is
 * made without bits, which are then appended one by one or replaced as a whole.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

class F2QJBit;

// A research chapter of an industry: its id, title and bits (exhibits) in order.
class F2QJChapter {
public:
    using Bits = std::vector<std::shared_ptr<F2QJBit>>;

    static std::shared_ptr<F2QJChapter> initWithChapterId(std::string chapterId, std::string title) {
        auto chapter = std::make_shared<F2QJChapter>();
        chapter->chapterId_ = std::move(chapterId);
        chapter->title_ = std::move(title);
        return chapter;
    }

    const std::string& chapterId() const { return chapterId_; }
    void setChapterId(std::string v) { chapterId_ = std::move(v); }
    const std::string& title() const { return title_; }
    void setTitle(std::string v) { title_ = std::move(v); }
    const Bits& bits() const { return bits_; }
    void setBits(Bits v) { bits_ = std::move(v); }
    // Null is not filtered out here, so code that walks bits() has to test each entry, as
    // legacyChapter() does.
    void addBit(std::shared_ptr<F2QJBit> bit) { bits_.push_back(std::move(bit)); }

private:
    std::string chapterId_;
    std::string title_;
    Bits bits_;
};
