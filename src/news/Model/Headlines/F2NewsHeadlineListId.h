#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class F2NewsCommandParameters;

// What screens, widgets, records and the download configuration hold to name a headline list:
// an article list id (the stored dictionary of F2NewsArticleListId) or, for a list that lives
// only while the app runs, command parameters. A value: equal when both the article list ids and
// the command parameters are equal (two ids of different commands differ).
//
// Stored as a dictionary: "F2NewsHeadlineListId.encoderVersion" (1), "_articleListId" and, for a
// command, "_commandParameters" (mnemonic, tail, tickers, command text, dates, preference).
class F2NewsHeadlineListId : public platform::Object {
public:
    static constexpr unsigned encoderVersion = 1;
    static constexpr const char* kVersionKey = "F2NewsHeadlineListId.encoderVersion";

    static std::shared_ptr<F2NewsHeadlineListId> createWithArticleListId(platform::Value articleListId);
    static std::shared_ptr<F2NewsHeadlineListId> createWithCommandParameters(std::shared_ptr<F2NewsCommandParameters> parameters);

    // Factory.
    static std::shared_ptr<F2NewsHeadlineListId> headlineListIdForNewsSectionParmeters(const std::string& ticl,
                                                                                      const std::string& contentType);
    static std::shared_ptr<F2NewsHeadlineListId> headlineListIdForNewsPageParmeters(const std::string& ticl, bool isCustomPage);
    // A section whose ticl begins with "PAGE::" names a page (not custom).
    static std::shared_ptr<F2NewsHeadlineListId> headlineListIdForNewsSection(const std::string& ticl,
                                                                             const std::string& contentType);
    static std::shared_ptr<F2NewsHeadlineListId> headlineListIdForCommandParameters(
        std::shared_ptr<F2NewsCommandParameters> parameters) {
        return createWithCommandParameters(std::move(parameters));
    }

    // The stored form, and back: none (logged) for a value that is no dictionary or of another version.
    platform::Value archive() const;
    static std::shared_ptr<F2NewsHeadlineListId> fromArchive(const platform::Value& archive);

    // Null when the id carries none.
    const platform::Value& articleListId() const { return m_articleListId; }
    const std::shared_ptr<F2NewsCommandParameters>& commandParameters() const { return m_commandParameters; }

    bool isEqualToHeadlineListId(const F2NewsHeadlineListId* other) const;
    std::size_t hash() const;
    std::string description() const override;
    // The same article list id and command parameters.
    std::shared_ptr<F2NewsHeadlineListId> copy() const;

    F2NewsHeadlineListId() = default;

private:
    platform::Value m_articleListId;
    std::shared_ptr<F2NewsCommandParameters> m_commandParameters;
};

inline bool operator==(const F2NewsHeadlineListId& a, const F2NewsHeadlineListId& b) { return a.isEqualToHeadlineListId(&b); }
