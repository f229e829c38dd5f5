#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A favourite category of the older news store (pages are favourites too, but carry none of this).
class F2NewsOldCoreDataFavourite {
public:
    virtual ~F2NewsOldCoreDataFavourite() = default;
    virtual std::optional<std::string> symbol() const = 0;
    virtual void setSymbol(std::optional<std::string> symbol) = 0;
    virtual std::optional<std::string> contentType() const = 0;
    virtual void setContentType(std::optional<std::string> contentType) = 0;
    virtual std::optional<std::string> name() const = 0;
    virtual void setName(std::optional<std::string> name) = 0;
    virtual std::optional<std::string> parentName() const = 0;
    virtual void setParentName(std::optional<std::string> parentName) = 0;
};

// What the De Ruzaru Ruzi migration reads of the older news store.
class F2NewsOldCoreDataModel {
public:
    // A favourite page or category; only categories answer `asFavourite`.
    class Favorite {
    public:
        virtual ~Favorite() = default;
        virtual F2NewsOldCoreDataFavourite* asFavourite() { return nullptr; }
    };
    using Favorites = std::vector<std::shared_ptr<Favorite>>;

    virtual ~F2NewsOldCoreDataModel() = default;
    // In the stored order of positions; none when they cannot be fetched.
    virtual std::optional<Favorites> findFavorites() = 0;
    virtual std::shared_ptr<F2NewsOldCoreDataFavourite> findNewsFavoriteCategoryForSymbol(const std::string& symbol,
                                                                                         const std::string& contentType) = 0;
};
