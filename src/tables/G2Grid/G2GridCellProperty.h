#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One further value of a special cell's data: a text, a number or a list of such values.
class G2GridCellProperty {
public:
    static std::shared_ptr<G2GridCellProperty> create() { return std::make_shared<G2GridCellProperty>(); }
    static std::shared_ptr<G2GridCellProperty> withString(std::string text) {
        auto p = create();
        p->stringValue = std::move(text);
        return p;
    }
    static std::shared_ptr<G2GridCellProperty> withNumber(double number) {
        auto p = create();
        p->numberValue = number;
        return p;
    }
    static std::shared_ptr<G2GridCellProperty> withArray(std::vector<std::shared_ptr<G2GridCellProperty>> values) {
        auto p = create();
        p->arrayValue = std::move(values);
        return p;
    }

    std::optional<std::string> stringValue;
    std::optional<double> numberValue;
    std::vector<std::shared_ptr<G2GridCellProperty>> arrayValue;
};
