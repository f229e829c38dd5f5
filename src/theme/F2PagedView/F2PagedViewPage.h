/*
 * Adds a page index and a reuse identifier to the collection view; both are plain stored values
 * that do not affect the layout.
 */
#pragma once

#include <string>

#include "src/theme/F2PagedView/F2PageCollectionView.h"

// One page of a paged view; it clips what it holds.
class F2PagedViewPage : public F2PageCollectionView {
public:
    static std::shared_ptr<F2PagedViewPage> create(const platform::ui::Rect& frame, std::string reuseIdentifier = {});
    F2PagedViewPage(const platform::ui::Rect& frame, std::string reuseIdentifier);

    long pageIndex() const { return m_pageIndex; }
    void setPageIndex(long index) { m_pageIndex = index; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }

private:
    // Stays 0 until setPageIndex is called; reloading the paged view does not set it.
    long m_pageIndex = 0;
    std::string m_reuseIdentifier;
};
