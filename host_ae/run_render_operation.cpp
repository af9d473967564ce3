// Where every render path ends: the host's buffers described as image records, the render
// operation of the pixel format and the host, and the render's time in the log.

#include <string>

#include "diagnostics/render_stopwatch.h"
#include "host_ae/after_effects_host.h"
#include "host_ae/host_values.h"

namespace {

struct RenderScale {
    double pixel_aspect_ratio;
    double downsample_x;
    double downsample_y;
};

// The image record of a host buffer; the pixels stay the host's.
ImageBuffer DescribeBuffer(const PF_LayerDef& layer, A_long origin_x, A_long origin_y,
                           A_long full_width, A_long full_height, double pixel_aspect_ratio,
                           const PixelFormatDescriptor& descriptor, const RenderScale& scale,
                           bool valid) {
    ImageBuffer image;
    image.data = layer.data;
    image.width = layer.width;
    image.height = layer.height;
    image.origin_x = origin_x;
    image.origin_y = origin_y;
    image.row_bytes = layer.rowbytes;
    image.bits_per_channel = descriptor.bits_per_channel;
    image.format = descriptor;
    image.full_width = full_width;
    image.full_height = full_height;
    image.pixel_aspect_ratio = pixel_aspect_ratio;
    image.downsample_x = scale.downsample_x;
    image.downsample_y = scale.downsample_y;
    image.valid = valid;
    return image;
}

}  // namespace

PF_Err AfterEffectsHost::RunRenderOperation(PixelFormatDescriptor descriptor,
                                            const LayerCheckoutRecord& input, PF_LayerDef* output,
                                            const LayerCheckoutRecord* records) {
    const PF_InData& in_data = *InData();
    const RenderScale scale{host_values::RatioOrNumerator(in_data.pixel_aspect_ratio),
                            host_values::RatioOrNumerator(in_data.downsample_x),
                            host_values::RatioOrNumerator(in_data.downsample_y)};

    const ImageBuffer input_image =
        DescribeBuffer(*input.layer, input.x, input.y, input.full_width, input.full_height,
                       scale.pixel_aspect_ratio, descriptor, scale, true);
    const ImageBuffer output_image =
        DescribeBuffer(*output, output->origin_x, output->origin_y, output->width, output->height,
                       scale.pixel_aspect_ratio, descriptor, scale, true);

    LayerImageMap layers;
    std::string key;
    for (std::int32_t i = 0;
         records != nullptr && i < kMaxLayerCheckoutRecords && GetLayerParameter(i, &key) >= 0;
         ++i) {
        const LayerCheckoutRecord& record = records[i];
        if (record.layer == nullptr) {
            // Never checked out: no pixels to select from.
            layers.Insert(key, ImageBuffer());
            continue;
        }
        layers.Insert(key, DescribeBuffer(*record.layer, record.x, record.y, record.full_width,
                                          record.full_height, record.pixel_aspect_ratio, descriptor,
                                          scale, record.valid));
    }

    RenderStopwatch stopwatch;
    stopwatch.Start();
    // Premiere Pro hands out blue-green-red-alpha, every other host alpha-red-green-blue.
    const bool bgra = IsPremiere();
    PF_Err result = PF_Err_NONE;
    switch (descriptor.bits_per_channel) {
        case 8:
            result = bgra ? RenderBGRA8(input_image, output_image, layers)
                          : RenderARGB8(input_image, output_image, layers);
            break;
        case 16:
            result = bgra ? RenderBGRA16(input_image, output_image, layers)
                          : RenderARGB16(input_image, output_image, layers);
            break;
        case 32:
            result = bgra ? RenderBGRAFloat(input_image, output_image, layers)
                          : RenderARGBFloat(input_image, output_image, layers);
            break;
        default:
            break;
    }
    stopwatch.Stop();
    stopwatch.LogRenderTime();
    return result;
}
