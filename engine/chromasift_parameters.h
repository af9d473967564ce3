#pragma once
// The effect's parameter set: the 23 controls the host shows, in the order it shows them. The
// set is its own parameter list; the list points at the members and owns none of them. Render
// operations read values through the members, never by host index.

#include "framework/parameter_list.h"
#include "host_ae/host_parameters.h"

class Chromasift_Parameters : public xParameterList {
public:
    // The five controls of one channel, framed by their group; members in list order.
    struct ChannelControls {
        xGroup group;
        xFloat start;   // lower or upper bound of the range, 0 to 255 of the channel's scale
        xFloat end;     // the other bound
        xFloat climax;  // peak of the weight within the range, -1 to 1
        xFloat soften;  // exponent of the fall-off from the peak
        xAngle offset;  // shift of the range, degrees
        xGroupEnd group_end;
    };

    // Entries of the "show" popup.
    static constexpr std::int32_t kShowSelectedFootage = 1;
    static constexpr std::int32_t kShowSelectionOnly = 2;

    static constexpr const char* kAlternativeLayerName = "alternative selection layer";

    Chromasift_Parameters();
    Chromasift_Parameters(const Chromasift_Parameters&) = delete;
    Chromasift_Parameters& operator=(const Chromasift_Parameters&) = delete;

    const xChoice& Show() const { return show_; }
    const xLayer& AlternativeSelectionLayer() const { return alternative_layer_; }
    const ChannelControls& Lightness() const { return lightness_; }
    const ChannelControls& Hue() const { return hue_; }
    const ChannelControls& Saturation() const { return saturation_; }

private:
    xChoice show_;
    xLayer alternative_layer_;
    ChannelControls lightness_;
    ChannelControls hue_;
    ChannelControls saturation_;
};
