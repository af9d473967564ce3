/*
 * Builds the parameter set in two stages: every member first gets its definition, then its address
 * is appended to the list. The three channels share one seven-entry pattern, so lightness takes
 * ids 3 to 9, hue 10 to 16 and saturation 17 to 23. Definition and append order must change
 * together, or ids and list positions drift apart.
 */
#include "engine/chromasift_parameters.h"

#include <string>

namespace {

using parameter_defaults::kHighest;
using parameter_defaults::kLowest;

// Gives one channel's members their definitions; ids equal the host indices, from first_id on.
void DefineChannel(Chromasift_Parameters::ChannelControls& channel, const std::string& channel_name,
                   const std::string& group_name, std::int32_t first_id) {
    const std::string prefix = channel_name + " ";
    std::int32_t id = first_id;
    channel.group.Definition() = xGroupDef(group_name, channel_name + " group", id++);
    channel.start.Definition() =
        xFloatDef(prefix + "start", "", id++, 0.0, 0.0, 255.0, kLowest, kHighest, 3);
    channel.end.Definition() =
        xFloatDef(prefix + "end", "", id++, 255.0, 0.0, 255.0, kLowest, kHighest, 3);
    channel.climax.Definition() =
        xFloatDef(prefix + "climax", "", id++, 1.0, -1.0, 1.0, -1.0, 1.0, 3);
    channel.soften.Definition() =
        xFloatDef(prefix + "soften", "", id++, 0.0, 0.0, 3.0, 0.0, kHighest, 3);
    channel.offset.Definition() =
        xAngleDef(prefix + "offset", "", id++, 0.0, 0.0, 360.0, kLowest, kHighest, 2);
    // The last id is first_id + 6, which is 16 for hue; the next channel starts one above it.
    channel.group_end.Definition() = xGroupEndDef("", "", id);
}

void AppendChannel(xParameterList& list, Chromasift_Parameters::ChannelControls& channel) {
    list.Append(&channel.group);
    list.Append(&channel.start);
    list.Append(&channel.end);
    list.Append(&channel.climax);
    list.Append(&channel.soften);
    list.Append(&channel.offset);
    list.Append(&channel.group_end);
}

}  // namespace

Chromasift_Parameters::Chromasift_Parameters() {
    show_.Definition() = xChoiceDef("show", "", 1, kShowSelectedFootage);
    // Entries count from 1, so their order here must match kShowSelectedFootage and
    // kShowSelectionOnly.
    show_.Definition().entries.push_back("selected footage");
    show_.Definition().entries.push_back("selection only");
    // Render looks the layer image up by this same constant.
    alternative_layer_.Definition() = xLayerDef(kAlternativeLayerName, "", 2);
    DefineChannel(lightness_, "lightness", "-> Lightness...", 3);
    DefineChannel(hue_, "hue", "-> Hue...", 10);
    DefineChannel(saturation_, "saturation", "-> Saturation...", 17);

    Append(&show_);
    Append(&alternative_layer_);
    AppendChannel(*this, lightness_);
    AppendChannel(*this, hue_);
    AppendChannel(*this, saturation_);
}
