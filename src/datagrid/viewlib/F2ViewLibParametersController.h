#pragma once

#include <memory>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"
#include "src/tables/screens/F2TableViewController.h"

class EnumParameter;
class F2TableViewCell;

// "Edit Parameters": the visible parameters of a server-defined view, as independent copies the
// rows edit (Booleans switch, Enums choose from their names, the other kinds show their value). The
// caller reads `parameters` when the person is done; until then the view's own are untouched.
class F2ViewLibParametersController : public F2TableViewController {
public:
    static constexpr const char* kTitle = "Edit Parameters";

    static std::shared_ptr<F2ViewLibParametersController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                             const ParameterList& parameters);
    F2ViewLibParametersController(const std::shared_ptr<F2UserContext>& userContext, ParameterList copies);

    // The copies with the values as edited so far.
    const ParameterList& parameters() const { return m_parameters; }

    static ParameterList copyVisibleParameters(const ParameterList& parameters);
    static std::shared_ptr<F2Table> createTableWithParameters(const ParameterList& parameters);
    // No section when the tags and names differ in length.
    static std::shared_ptr<F2Table> tableForEnumSelection(const std::shared_ptr<EnumParameter>& parameter,
                                                          const std::shared_ptr<F2TableViewCell>& parentCell);

private:
    ParameterList m_parameters;
};
