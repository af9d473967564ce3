#include "fuzz_model.h"

#include <algorithm>
#include <cstdint>

namespace fuzz {

namespace {

using host_sim::HostDialect;
using host_sim::Image;

bool IsEmpty(const PF_LRect& r) {
    return !(r.left < r.right && r.top < r.bottom);
}

// What the host answers for a rectangle of an image: the part of it the image has.
PF_LRect Intersect(const PF_LRect& a, const PF_LRect& b) {
    const PF_LRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? PF_LRect{} : r;
}

// The effect limits a rectangle to another side by side: what lies outside collapses onto the
// nearest edge.
PF_LRect Limited(PF_LRect a, const PF_LRect& b) {
    if (a.left < b.left) {
        a.left = b.left;
        a.right = std::max(a.right, b.left);
    }
    if (a.right > b.right) {
        a.right = b.right;
        a.left = std::min(a.left, b.right);
    }
    if (a.top < b.top) {
        a.top = b.top;
        a.bottom = std::max(a.bottom, b.top);
    }
    if (a.bottom > b.bottom) {
        a.bottom = b.bottom;
        a.top = std::min(a.top, b.bottom);
    }
    return a;
}

// Origins and sizes of the fuzzed images stay far from the 32-bit limits.
PF_LRect Moved(const PF_LRect& r, A_long dx, A_long dy) {
    return PF_LRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

PF_LRect ExtentOf(const Image* image) {
    if (image == nullptr) {
        return {};
    }
    const PF_LRect extent = image->Extent();
    return IsEmpty(extent) ? PF_LRect{} : extent;
}

double RatioOrNumerator(const PF_RationalScale& scale) {
    return scale.den == 0 ? double(scale.num) : double(scale.num) / double(scale.den);
}

// Truncation toward zero of a value with a 32-bit integer value; fallback for any other.
A_long TruncatedOr(double value, A_long fallback) {
    return value > -2147483649.0 && value < 2147483648.0 ? A_long(value) : fallback;
}

// in_data's width or height: the input's size at full resolution unless the host says.
A_long InDataSize(std::optional<A_long> configured, A_long size, PF_RationalScale downsample) {
    if (configured.has_value()) {
        return *configured;
    }
    if (downsample.num <= 0 || downsample.den == 0) {
        return size;
    }
    return A_long(
        std::min<std::int64_t>(std::int64_t{size} * downsample.den / downsample.num, 2147483647));
}

// Where a layer of the given size lands when centred in the input, per axis.
A_long CentringOffset(A_long in_data_size, PF_RationalScale downsample, A_long layer_size) {
    const A_long scaled = TruncatedOr(double(in_data_size) * RatioOrNumerator(downsample), 0);
    return TruncatedOr((double(scaled) - double(layer_size)) * 0.5, 0);
}

ImageView ViewOf(const Image* image, const PF_LRect& lent, A_long origin_x, A_long origin_y) {
    return ImageView{image,
                     lent.left - image->OriginX(),
                     lent.top - image->OriginY(),
                     lent.right - lent.left,
                     lent.bottom - lent.top,
                     origin_x,
                     origin_y};
}

ImageView WholeImage(const Image* image, A_long origin_x, A_long origin_y) {
    if (image == nullptr || image->Width() == 0 || image->Height() == 0) {
        return ImageView{nullptr, 0, 0, 0, 0, origin_x, origin_y};
    }
    return ImageView{image, 0, 0, image->Width(), image->Height(), origin_x, origin_y};
}

FrameModel SmartFrame(const FuzzCase& c, const FuzzImages& images) {
    FrameModel model;
    const Image* input = images.input ? &*images.input : nullptr;
    const Image* layer = images.layer ? &*images.layer : nullptr;
    const host_sim::HostConfig& config = c.config;
    const host_sim::HostFaults& faults = c.faults;

    const PF_LRect request = c.output_request.value_or(images.output.Extent());
    const PF_LRect input_extent = ExtentOf(input);
    const PF_LRect input_lent = Intersect(request, input_extent);
    const PF_LRect result = Limited(request, input_extent);
    // A depth the effect does not know, or no input world: the host's mistake, rendered not.
    if (c.bitdepth.has_value() || input == nullptr || IsEmpty(input_lent) ||
        faults.no_world.count(0) != 0) {
        model.result = PF_Err_BAD_CALLBACK_PARAM;
        return model;
    }
    model.renders = true;
    // The output is lent for the result the pre-render announced.
    model.output_lent = Intersect(result, images.output.Extent());
    model.footage = ViewOf(input, input_lent, input_lent.left, input_lent.top);
    model.selection = model.footage;

    const PF_LRect layer_extent = ExtentOf(layer);
    if (!IsEmpty(layer_extent)) {
        const A_long width = layer_extent.right - layer_extent.left;
        const A_long height = layer_extent.bottom - layer_extent.top;
        const A_long in_width = InDataSize(config.width, input->Width(), config.downsample_x);
        const A_long in_height = InDataSize(config.height, input->Height(), config.downsample_y);
        const A_long ox = CentringOffset(in_width, config.downsample_x, width);
        const A_long oy = CentringOffset(in_height, config.downsample_y, height);
        const PF_LRect needed = Limited(result, Moved(layer_extent, ox, oy));
        const PF_LRect lent = Intersect(Moved(needed, -ox, -oy), layer_extent);
        // A chosen layer selects even where the host lends none of it: there it covers nothing.
        model.selection = IsEmpty(lent) || c.no_world_layer
                              ? ImageView{}
                              : ViewOf(layer, lent, needed.left, needed.top);
    }
    return model;
}

bool IsDeep(const Image* image) {
    return image != nullptr && image->Format().depth == host_sim::ChannelDepth::k16Bit;
}

FrameModel LegacyFrame(const FuzzCase& c, const FuzzImages& images) {
    FrameModel model;
    const Image* input = images.input ? &*images.input : nullptr;
    const Image* layer = images.layer ? &*images.layer : nullptr;
    const Image& output = images.output;
    const host_sim::HostFaults& faults = c.faults;

    const bool layer_valid = layer != nullptr && layer->Width() > 0 && layer->Height() > 0;
    if (c.dialect == HostDialect::kPremierePro) {
        // The output's format is asked of the host's pixel format suite.
        if (faults.no_basic_suite || !faults.missing_suites.empty()) {
            model.result = PF_Err_BAD_CALLBACK_PARAM;
            return model;
        }
    } else {
        // One operation reads every buffer in the output's depth.
        const bool deep = IsDeep(&output);
        if (IsDeep(input) != deep || (layer_valid && IsDeep(layer) != deep)) {
            model.result = PF_Err_UNRECOGNIZED_PARAM_TYPE;
            return model;
        }
    }
    model.renders = true;
    model.output_lent = output.Extent();
    model.footage = WholeImage(input, c.config.output_origin_x, c.config.output_origin_y);
    model.selection = model.footage;
    if (layer_valid) {
        // Centred on the output.
        const A_long x = A_long((std::int64_t{output.Width()} - layer->Width()) / 2);
        const A_long y = A_long((std::int64_t{output.Height()} - layer->Height()) / 2);
        model.selection = WholeImage(layer, x, y);
    }
    return model;
}

}  // namespace

FrameModel ModelFrame(const FuzzCase& c, const FuzzImages& images) {
    return c.dialect == HostDialect::kAfterEffects ? SmartFrame(c, images) : LegacyFrame(c, images);
}

host_sim::Rgba ExpectedPixel(const FrameModel& model, const reference::Controls& controls,
                             host_sim::ChannelDepth depth, A_long x, A_long y) {
    const ImageView& f = model.footage;
    const bool has_footage = f.image != nullptr && x < f.width && y < f.height;
    host_sim::Rgba footage{};
    if (has_footage) {
        footage = f.image->GetPixel(f.left + x, f.top + y);
    }
    const ImageView& s = model.selection;
    const std::int64_t sx = std::int64_t{x} + model.output_lent.left - s.origin_x;
    const std::int64_t sy = std::int64_t{y} + model.output_lent.top - s.origin_y;
    const bool covered = s.image != nullptr && sx >= 0 && sy >= 0 && sx < s.width && sy < s.height;
    host_sim::Rgba selection{};
    if (covered) {
        selection = s.image->GetPixel(s.left + A_long(sx), s.top + A_long(sy));
    }
    return reference::Output(controls, depth, has_footage ? &footage : nullptr,
                             covered ? &selection : nullptr);
}

}  // namespace fuzz
