#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/dataservices/Request/F2Pair.h"

// One research bit (exhibit): its story id, picture, data function and links, each link a pair of
// its title (key) and its command text (value); any text may be absent.
class F2QJBit {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<F2QJBit> initWithSuid(Text suid, std::int32_t imageId, Text pictureLink, Text dataFunction,
                                                 F2Pair::Array links);

    const Text& suid() const { return suid_; }
    void setSuid(Text v) { suid_ = std::move(v); }
    std::int32_t imageId() const { return imageId_; }
    void setImageId(std::int32_t v) { imageId_ = v; }
    const Text& pictureLink() const { return pictureLink_; }
    void setPictureLink(Text v) { pictureLink_ = std::move(v); }
    const Text& dataFunction() const { return dataFunction_; }
    void setDataFunction(Text v) { dataFunction_ = std::move(v); }
    const F2Pair::Array& links() const { return links_; }
    void setLinks(F2Pair::Array v) { links_ = std::move(v); }

    // The title and the command of the link at the index; none past the end or for a non-text.
    Text titleForLinkAtIndex(std::size_t index) const;
    Text commandForLinkAtIndex(std::size_t index) const;

private:
    Text suid_;
    std::int32_t imageId_ = 0;
    Text pictureLink_;
    Text dataFunction_;
    F2Pair::Array links_;
};
