// Parameter setup: every entry of the list that is not internal is registered with the host, in
// list order, with the values of its definition's kind.

#include <algorithm>
#include <cstring>
#include <string>

#include "host_ae/after_effects_host.h"
#include "host_ae/registration_values.h"
#include "params/parameter_base.h"
#include "params/parameter_definitions.h"

namespace {

using registration_values::ToSinglePrecision;

// The name goes in with the host's string copy, as the hosts expect of their effects. Their copy
// knows no bound and the name field holds 31 characters and the terminator: longer names are
// cut first. A host without the callback gets the same bytes.
void CopyName(const PF_InData& in_data, PF_ParamDef& def, const std::string& name) {
    const std::string fitting =
        name.substr(0, std::min<std::size_t>(name.find('\0'), PF_MAX_EFFECT_PARAM_NAME_LEN));
    if (in_data.utils != nullptr && in_data.utils->ansi.strcpy != nullptr) {
        in_data.utils->ansi.strcpy(def.name, fitting.c_str());
        return;
    }
    std::memcpy(def.name, fitting.c_str(), fitting.size() + 1);
}

void FillFloatSlider(PF_ParamDef& def, double default_value, double valid_min, double valid_max,
                     double slider_min, double slider_max, std::int32_t precision) {
    PF_FloatSliderDef& slider = def.u.fs_d;
    slider.value = static_cast<double>(ToSinglePrecision(default_value));
    slider.dephault = ToSinglePrecision(default_value);
    slider.valid_min = ToSinglePrecision(valid_min);
    slider.valid_max = ToSinglePrecision(valid_max);
    slider.slider_min = ToSinglePrecision(slider_min);
    slider.slider_max = ToSinglePrecision(slider_max);
    slider.precision = static_cast<A_short>(precision);
    slider.display_flags = 0;
    slider.curve_tolerance = 0.05f;
}

std::string JoinChoices(const xChoiceDef& choice) {
    std::string joined;
    for (std::size_t i = 0; i < choice.entries.size(); ++i) {
        if (i > 0) {
            joined += '|';
        }
        joined += choice.entries[i];
    }
    return joined;
}

class Registration {
public:
    explicit Registration(PF_InData& in_data) : in_data_(in_data) {}

    // Registers one definition; returns the host's result and counts the parameters added.
    PF_Err Register(const xParameterDef& definition) {
        PF_ParamDef def{};
        if (!definition.animatable) {
            def.flags |= PF_ParamFlag_CANNOT_TIME_VARY;
        }
        if (definition.supervised) {
            def.flags |= PF_ParamFlag_SUPERVISE;
        }
        if (definition.start_collapsed) {
            def.flags |= PF_ParamFlag_START_COLLAPSED;
        }
        if (!definition.enabled) {
            def.ui_flags |= PF_PUI_DISABLED;
        }
        def.uu.id = definition.id;

        if (dynamic_cast<const xGroupDef*>(&definition) != nullptr) {
            def.param_type = PF_Param_GROUP_START;
            CopyName(in_data_, def, definition.name);
        } else if (dynamic_cast<const xGroupEndDef*>(&definition) != nullptr) {
            def.param_type = PF_Param_GROUP_END;
        } else if (auto* color = dynamic_cast<const xRGBADef*>(&definition)) {
            return RegisterColor(def, *color);
        } else if (auto* slider = dynamic_cast<const xIntSliderDef*>(&definition)) {
            def.param_type = PF_Param_SLIDER;
            CopyName(in_data_, def, definition.name);
            def.u.sd.value = slider->default_value;
            def.u.sd.dephault = slider->default_value;
            def.u.sd.valid_min = slider->valid_min;
            def.u.sd.valid_max = slider->valid_max;
            def.u.sd.slider_min = slider->slider_min;
            def.u.sd.slider_max = slider->slider_max;
        } else if (auto* number = dynamic_cast<const xFloatDef*>(&definition)) {
            def.param_type = PF_Param_FLOAT_SLIDER;
            CopyName(in_data_, def, definition.name);
            FillFloatSlider(def, number->default_value, number->valid_min, number->valid_max,
                            number->slider_min, number->slider_max, number->precision);
        } else if (auto* angle = dynamic_cast<const xAngleDef*>(&definition)) {
            // Only the default reaches the host; ranges and precision stay in the definition.
            def.param_type = PF_Param_ANGLE;
            CopyName(in_data_, def, definition.name);
            def.u.ad.value = registration_values::FixedFromDegrees(angle->default_value);
            def.u.ad.dephault = def.u.ad.value;
        } else if (auto* checkbox = dynamic_cast<const xCheckboxDef*>(&definition)) {
            def.param_type = PF_Param_CHECKBOX;
            CopyName(in_data_, def, definition.name);
            def.u.bd.value = checkbox->default_value ? 1 : 0;
            def.u.bd.dephault = def.u.bd.value;
            def.u.bd.u.nameptr = "";
        } else if (auto* choice = dynamic_cast<const xChoiceDef*>(&definition)) {
            // The host copies the names while it registers, so the string may go afterwards.
            const std::string names = JoinChoices(*choice);
            def.param_type = PF_Param_POPUP;
            CopyName(in_data_, def, definition.name);
            def.u.pd.num_choices = static_cast<A_short>(choice->entries.size());
            def.u.pd.value = choice->default_value;
            def.u.pd.dephault = static_cast<A_short>(choice->default_value);
            def.u.pd.u.namesptr = names.c_str();
            return Add(def, 1);
        } else if (dynamic_cast<const xLayerDef*>(&definition) != nullptr) {
            def.param_type = PF_Param_LAYER;
            CopyName(in_data_, def, definition.name);
            def.u.ld.dephault = PF_LayerDefault_NONE;
        } else if (auto* point = dynamic_cast<const xPoint2dDef*>(&definition)) {
            def.param_type = PF_Param_POINT;
            CopyName(in_data_, def, definition.name);
            def.u.td.x_value = registration_values::PercentFixedFromFraction(point->x_default);
            def.u.td.x_dephault = def.u.td.x_value;
            def.u.td.y_value = registration_values::PercentFixedFromFraction(point->y_default);
            def.u.td.y_dephault = def.u.td.y_value;
            def.u.td.restrict_bounds = point->restrict_to_bounds ? 1 : 0;
        }
        return Add(def, 1);
    }

    std::int32_t Count() const { return count_; }

private:
    // The colour, then, with an alpha id above 0, its alpha slider in the same record: the
    // flags stay those of the colour.
    PF_Err RegisterColor(PF_ParamDef& def, const xRGBADef& color) {
        def.param_type = PF_Param_COLOR;
        CopyName(in_data_, def, color.name);
        def.u.cd.value.alpha = 255;
        def.u.cd.value.red = registration_values::ChannelFromUnit(color.red_default);
        def.u.cd.value.green = registration_values::ChannelFromUnit(color.green_default);
        def.u.cd.value.blue = registration_values::ChannelFromUnit(color.blue_default);
        def.u.cd.dephault = def.u.cd.value;
        if (color.alpha_id <= 0) {
            return Add(def, 1);
        }
        const PF_Err error = Add(def, 0);
        if (error != PF_Err_NONE) {
            return error;
        }
        def.param_type = PF_Param_FLOAT_SLIDER;
        CopyName(in_data_, def, color.name + "(alpha)");
        def.u = PF_ParamDefUnion{};
        FillFloatSlider(def, color.alpha_default, 0.0, 1.0, 0.0, 1.0, 3);
        def.uu.id = color.alpha_id;
        return Add(def, 2);
    }

    // Appends def; on success counts added parameters.
    PF_Err Add(PF_ParamDef& def, std::int32_t added) {
        const PF_Err error = in_data_.inter.add_param(in_data_.effect_ref, -1, &def);
        if (error == PF_Err_NONE) {
            count_ += added;
        }
        return error;
    }

    PF_InData& in_data_;
    std::int32_t count_ = 0;
};

}  // namespace

PF_Err AfterEffectsHost::ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[],
                                     PF_LayerDef*) {
    Registration registration(*in_data);
    for (xParameterBase* parameter : GetParameterList()) {
        const xParameterDef& definition = parameter->GetDefinition();
        if (definition.internal) {
            continue;
        }
        const PF_Err error = registration.Register(definition);
        if (error != PF_Err_NONE) {
            // The host refused it: nothing further is registered and no count is reported.
            return error;
        }
    }
    out_data->num_params = registration.Count() + 1;
    return SuccessCode();
}
