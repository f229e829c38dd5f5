#pragma once

#include <memory>

#include "src/mail/lists/F2MessageFilter.h"

class F2MessageHeaderListSectionHeaderView;

// What heads the message section of a list filtered by a person ("FROM: ", "TO: ", "FROM AND TO: "
// and the name) or a similar subject (the matcher's title): the view and its height, 30 points for
// one line and 15 more per further line. None for a filter that names neither.
class F2MessageHeaderListSectionHeader {
public:
    static std::shared_ptr<F2MessageHeaderListSectionHeader> headerWithMessageFilter(const F2MessageFilter& filter, double width);
    F2MessageHeaderListSectionHeader(std::shared_ptr<F2MessageHeaderListSectionHeaderView> view, double height)
        : view_(std::move(view)), height_(height) {}

    const std::shared_ptr<F2MessageHeaderListSectionHeaderView>& view() const { return view_; }
    double height() const { return height_; }

private:
    const std::shared_ptr<F2MessageHeaderListSectionHeaderView> view_;
    const double height_;
};
