/*
 * Constructs a page as a collection view with clipping on, so items placed past its edges do not
 * show over neighbouring pages.
 */
#include "src/theme/F2PagedView/F2PagedViewPage.h"

std::shared_ptr<F2PagedViewPage> F2PagedViewPage::create(const platform::ui::Rect& frame, std::string reuseIdentifier) {
    return std::make_shared<F2PagedViewPage>(frame, std::move(reuseIdentifier));
}

F2PagedViewPage::F2PagedViewPage(const platform::ui::Rect& frame, std::string reuseIdentifier)
    : F2PageCollectionView(frame), m_reuseIdentifier(std::move(reuseIdentifier)) {
    setClipsToBounds(true);
}
