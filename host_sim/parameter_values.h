#pragma once
// The current value of every registered parameter, as a host keeps it for one effect instance.
// Values start at the registered defaults and are set by the name the module registered. A copy
// is an independent set of values (for example for one of several frames rendered at once).

#include <memory>
#include <string>
#include <vector>

#include "host_ae/ae_interface.h"
#include "host_sim/parameter_store.h"

namespace host_sim {

class Image;

class ParameterValues {
public:
    // No parameters.
    ParameterValues();
    // Every parameter of the store at its registered default.
    explicit ParameterValues(std::shared_ptr<const ParameterStore> store);

    const ParameterStore& Store() const { return *store_; }

    // Setters throw std::invalid_argument for a name that was not registered, a parameter of
    // another kind, or a value the kind cannot hold.
    // A float slider's value, stored as the host stores it (double).
    void SetFloat(const std::string& name, double value);
    // An integer slider's value.
    void SetSlider(const std::string& name, A_long value);
    // An angle in degrees, stored in 16.16 fixed point rounded to nearest (|degrees| < 32768).
    void SetAngleDegrees(const std::string& name, double degrees);
    // A popup's entry number, 1 to the number of choices.
    void SetPopup(const std::string& name, A_long entry);
    void SetCheckbox(const std::string& name, bool checked);
    void SetColor(const std::string& name, PF_Pixel color);
    // The image chosen for a layer parameter; null: no layer chosen (the default). The image is
    // borrowed and must outlive every render that reads it.
    void SetLayer(const std::string& name, const Image* image);
    // Whatever the kind: float slider, integer slider (must be integral), angle (degrees), popup
    // (entry number), checkbox (0 or 1). For tools that take values by name.
    void SetNumber(const std::string& name, double value);

    // The record of host index 1..Store().Count() with its current value; a layer parameter's
    // layer is left empty here (see LayerImage).
    const PF_ParamDef& Current(PF_ParamIndex index) const;
    const Image* LayerImage(PF_ParamIndex index) const;

private:
    PF_ParamDef& Slot(const std::string& name, PF_ParamType type);

    std::shared_ptr<const ParameterStore> store_;
    std::vector<PF_ParamDef> current_;
    std::vector<const Image*> layers_;
};

// The name of a parameter kind as a person reads it ("float slider", "popup", ...).
const char* ParameterKindName(PF_ParamType type);

}  // namespace host_sim
