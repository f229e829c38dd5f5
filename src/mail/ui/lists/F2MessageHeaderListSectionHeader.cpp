/*
 * Turns a message filter into the text, view and height of a section header. Up to two lines are
 * collected, the person's first and the similar subject's second, and their number decides the
 * height.
 */
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeader.h"

#include <string>
#include <vector>

#include "src/mail/lists/F2MessageMatcher.h"
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeaderView.h"

std::shared_ptr<F2MessageHeaderListSectionHeader> F2MessageHeaderListSectionHeader::headerWithMessageFilter(const F2MessageFilter& filter,
                                                                                                         double width) {
    std::vector<std::string> lines;
    if (const auto& person = filter.personage()) {
        // Stays null for a single folder that is neither INBOX nor OUTBOX. The person then adds no
        // line, and the check below keeps std::string from being built from null.
        const char* label = nullptr;
        const auto folders = filter.folders();
        if (folders.size() >= 2) {
            label = "FROM AND TO";
        } else if (const auto folder = filter.folder()) {
            if (folder->mailboxId() == "INBOX") label = "FROM";
            if (folder->mailboxId() == "OUTBOX") label = "TO";
        }
        if (label) lines.push_back(std::string(label) + ": " + person->displayName().value_or(""));
    }
    if (const auto& subject = filter.similarSubject()) {
        if (const auto matcher = F2MessageMatcher::matcherForSimilarSubject(*subject)) {
            if (const auto title = matcher->title()) lines.push_back(*title);
        }
    }
    if (lines.empty()) return nullptr;
    // The empty case has returned above, so size() - 1 cannot wrap; two lines give 30 + 15 = 45.
    const double height = 30 + 15 * static_cast<double>(lines.size() - 1);
    auto view = F2MessageHeaderListSectionHeaderView::create({0, 0, width, height});
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    view->setText(text);
    return std::make_shared<F2MessageHeaderListSectionHeader>(std::move(view), height);
}
