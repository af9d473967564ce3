/*
 * Holds one effect instance's parameter values: a copy of each registered record in current_, and
 * the chosen images in layers_, both indexed by host index minus 1. The typed setters look a
 * parameter up by name through Slot, which checks its kind, and then write the value; SetNumber
 * picks the setter from the kind. Readers use host indices through Current and LayerImage, which a
 * parameter checkout combines into one record.
 */
#include "host_sim/parameter_values.h"

#include "host_sim/image.h"

#include <cmath>
#include <stdexcept>

namespace host_sim {

namespace {

// The registered record as a fresh instance of the effect would show it: every value at its
// default.
PF_ParamDef AtDefault(const PF_ParamDef& registered) {
    PF_ParamDef def = registered;
    switch (def.param_type) {
        case PF_Param_SLIDER:
            def.u.sd.value = def.u.sd.dephault;
            break;
        case PF_Param_FLOAT_SLIDER:
            def.u.fs_d.value = def.u.fs_d.dephault;
            break;
        case PF_Param_ANGLE:
            def.u.ad.value = def.u.ad.dephault;
            break;
        case PF_Param_CHECKBOX:
            def.u.bd.value = def.u.bd.dephault;
            break;
        case PF_Param_COLOR:
            def.u.cd.value = def.u.cd.dephault;
            break;
        case PF_Param_POINT:
            def.u.td.x_value = def.u.td.x_dephault;
            def.u.td.y_value = def.u.td.y_dephault;
            break;
        case PF_Param_POPUP:
            def.u.pd.value = def.u.pd.dephault;
            break;
        case PF_Param_LAYER: {
            // The empty world replaces the whole layer record, so the registered default has to be
            // carried across.
            const A_long default_layer = def.u.ld.dephault;
            def.u.ld = WorldWithoutPixels();
            def.u.ld.dephault = default_layer;
            break;
        }
        // Group markers and kinds not listed keep their record exactly as registered.
        default:
            break;
    }
    return def;
}

}  // namespace

const char* ParameterKindName(PF_ParamType type) {
    switch (type) {
        case PF_Param_LAYER:
            return "layer";
        case PF_Param_SLIDER:
            return "slider";
        case PF_Param_ANGLE:
            return "angle";
        case PF_Param_CHECKBOX:
            return "checkbox";
        case PF_Param_COLOR:
            return "color";
        case PF_Param_POINT:
            return "point";
        case PF_Param_POPUP:
            return "popup";
        case PF_Param_FLOAT_SLIDER:
            return "float slider";
        case PF_Param_GROUP_START:
            return "group start";
        case PF_Param_GROUP_END:
            return "group end";
        default:
            return "unknown kind";
    }
}

ParameterValues::ParameterValues() : store_(std::make_shared<ParameterStore>()) {}

ParameterValues::ParameterValues(std::shared_ptr<const ParameterStore> store)
    : store_(std::move(store)) {
    // A null store is replaced by an empty one, so Store() and the loop below have an object to
    // read.
    if (store_ == nullptr) {
        store_ = std::make_shared<ParameterStore>();
    }
    // The store must be complete by now, because parameters added to it later get no slot here.
    // The copied records still point to popup names and labels inside the store; sharing its
    // ownership keeps those strings alive, also for copies of this object.
    for (PF_ParamIndex index = 1; index <= store_->Count(); ++index) {
        current_.push_back(AtDefault(store_->Definition(index)));
    }
    layers_.assign(current_.size(), nullptr);
}

// Throws before anything is written when the name is unknown or the kind differs. The reference
// stays valid because current_ is not resized after construction.
PF_ParamDef& ParameterValues::Slot(const std::string& name, PF_ParamType type) {
    const PF_ParamIndex index = store_->Require(name);
    PF_ParamDef& def = current_[std::size_t(index - 1)];
    if (def.param_type != type) {
        throw std::invalid_argument("parameter '" + name + "' is a " +
                                    ParameterKindName(def.param_type) + ", not a " +
                                    ParameterKindName(type));
    }
    return def;
}

void ParameterValues::SetFloat(const std::string& name, double value) {
    Slot(name, PF_Param_FLOAT_SLIDER).u.fs_d.value = value;
}

void ParameterValues::SetSlider(const std::string& name, A_long value) {
    Slot(name, PF_Param_SLIDER).u.sd.value = value;
}

void ParameterValues::SetAngleDegrees(const std::string& name, double degrees) {
    PF_ParamDef& def = Slot(name, PF_Param_ANGLE);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well.
    if (!(std::fabs(degrees) < 32768.0)) {
        throw std::invalid_argument("angle of parameter '" + name +
                                    "' does not fit 16.16 fixed point");
    }
    // One degree is 65536 units: 45.5 becomes 2981888 and -0.25 becomes -16384.
    def.u.ad.value = PF_Fixed(std::lround(degrees * 65536.0));
}

void ParameterValues::SetPopup(const std::string& name, A_long entry) {
    PF_ParamDef& def = Slot(name, PF_Param_POPUP);
    // Entries count from 1, so a popup with three choices takes 1, 2 or 3, and one without choices
    // takes nothing.
    if (entry < 1 || entry > def.u.pd.num_choices) {
        throw std::invalid_argument("popup '" + name + "' has no entry " + std::to_string(entry));
    }
    def.u.pd.value = entry;
}

void ParameterValues::SetCheckbox(const std::string& name, bool checked) {
    Slot(name, PF_Param_CHECKBOX).u.bd.value = checked ? 1 : 0;
}

void ParameterValues::SetColor(const std::string& name, PF_Pixel color) {
    Slot(name, PF_Param_COLOR).u.cd.value = color;
}

void ParameterValues::SetLayer(const std::string& name, const Image* image) {
    // Called for its checks alone. The image is kept in layers_, not in the record, so Current
    // still shows a layer without pixels.
    Slot(name, PF_Param_LAYER);
    layers_[std::size_t(store_->Require(name) - 1)] = image;
}

void ParameterValues::SetNumber(const std::string& name, double value) {
    const PF_ParamIndex index = store_->Require(name);
    const PF_ParamType type = current_[std::size_t(index - 1)].param_type;
    // Accepts whole numbers within the given limits: 2.0 passes, while 2.5 differs from its
    // truncated value 2 and throws. The range is tested before the cast, since converting a double
    // that does not fit the integer type is undefined; the negated form also catches NaN.
    const auto integral = [&](double low, double high) {
        if (!(value >= low && value <= high) || std::trunc(value) != value) {
            throw std::invalid_argument("parameter '" + name + "' takes a whole number");
        }
        return A_long(value);
    };
    switch (type) {
        case PF_Param_FLOAT_SLIDER:
            SetFloat(name, value);
            return;
        case PF_Param_SLIDER:
            SetSlider(name, integral(-2147483648.0, 2147483647.0));
            return;
        case PF_Param_ANGLE:
            SetAngleDegrees(name, value);
            return;
        case PF_Param_POPUP:
            // These limits just make the conversion to A_long valid; SetPopup then checks the
            // entry against the number of choices.
            SetPopup(name, integral(-2147483648.0, 2147483647.0));
            return;
        case PF_Param_CHECKBOX:
            // Allows exactly 0 and 1: 0.5 is in range but not whole, and 2 is whole but out of
            // range.
            SetCheckbox(name, integral(0.0, 1.0) != 0);
            return;
        // Colors, points, layers and group markers end up here, as one number cannot set them.
        default:
            throw std::invalid_argument("parameter '" + name + "' is a " + ParameterKindName(type) +
                                        " and takes no number");
    }
}

const PF_ParamDef& ParameterValues::Current(PF_ParamIndex index) const {
    if (index < 1 || index > PF_ParamIndex(current_.size())) {
        throw std::out_of_range("no parameter with host index " + std::to_string(index));
    }
    return current_[std::size_t(index - 1)];
}

const Image* ParameterValues::LayerImage(PF_ParamIndex index) const {
    // Called for its range check, which throws before layers_ is indexed. A null result means no
    // layer is chosen or the parameter is of another kind.
    Current(index);
    return layers_[std::size_t(index - 1)];
}

}  // namespace host_sim
