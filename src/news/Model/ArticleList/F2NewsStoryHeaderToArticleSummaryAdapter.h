/*
 * Answers article-summary calls by forwarding them to the story header it shares ownership of.
 * Nothing is cached, so a later call shows the header's current state, and the header must not be
 * null because the forwarding calls dereference it. Some names differ between the two sides: the
 * title is the headline, for example.
 */
#pragma once

#include <memory>

#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/OldNews/F2NewsArticleSummaryProtocol.h"

// A story header seen through the older article-summary protocol.
class F2NewsStoryHeaderToArticleSummaryAdapter : public F2NewsArticleSummaryProtocol {
public:
    explicit F2NewsStoryHeaderToArticleSummaryAdapter(std::shared_ptr<F2NewsStoryHeaderProtocol> header)
        : m_header(std::move(header)) {}

    std::string link() const override { return m_header->link(); }
    std::string title() const override { return m_header->headline(); }
    std::optional<platform::Date> publicationDate() const override { return m_header->publicationDate(); }
    bool isKzExclusive() const override { return m_header->isKestrolanNewsExclusive(); }
    std::string wire() const override { return m_header->wire(); }
    bool isWeb() const override { return m_header->isWebWire(); }
    const std::shared_ptr<F2NewsStoryHeaderProtocol>& header() const { return m_header; }

private:
    std::shared_ptr<F2NewsStoryHeaderProtocol> m_header;
};
