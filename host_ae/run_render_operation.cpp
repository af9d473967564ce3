// Where every render path ends: the host's buffers described as image records, the render
// operation of the pixel format and the host, and the render's time in the log.

#include <string>

#include "diagnostics/render_stopwatch.h"
#include "host_ae/after_effects_host.h"
#include "host_ae/host_values.h"
#include "host_ae/render_operation.h"

namespace {

// Ratios of the current frame, shared by all buffers; DescribeBuffer takes the pixel aspect ratio
// separately because a layer can have its own.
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

// Both input.layer and output must be non-null, as they are dereferenced here; SmartRender tests
// them first. One descriptor serves all buffers, so the layers must have the input's pixel format.
// The images only borrow the pixels, so the buffers have to outlive this call.
PF_Err AfterEffectsHost::RunRenderOperation(PixelFormatDescriptor descriptor,
                                            const LayerCheckoutRecord& input, PF_LayerDef* output,
                                            const LayerCheckoutRecord* records) {
    const PF_InData& in_data = *InData();
    const RenderScale scale{host_values::RatioOrNumerator(in_data.pixel_aspect_ratio),
                            host_values::RatioOrNumerator(in_data.downsample_x),
                            host_values::RatioOrNumerator(in_data.downsample_y)};

    // The aspect ratio comes from in_data, because SmartRender does not fill that field of the
    // input record.
    const ImageBuffer input_image =
        DescribeBuffer(*input.layer, input.x, input.y, input.full_width, input.full_height,
                       scale.pixel_aspect_ratio, descriptor, scale, true);
    // The output's full size is the buffer's own size, while the input's comes from its record.
    const ImageBuffer output_image =
        DescribeBuffer(*output, output->origin_x, output->origin_y, output->width, output->height,
                       scale.pixel_aspect_ratio, descriptor, scale, true);

    LayerImageMap layers;
    std::string key;
    // Walks the layer parameters in the order SmartRender filled the records, so records[i]
    // belongs to the key just fetched. Null records, passed when there are no layer parameters,
    // leave the map empty.
    for (std::int32_t i = 0;
         records != nullptr && i < kMaxLayerCheckoutRecords && GetLayerParameter(i, &key) >= 0;
         ++i) {
        const LayerCheckoutRecord& record = records[i];
        if (record.layer == nullptr) {
            // Never checked out: no pixels to select from.
            layers.Insert(key, ImageBuffer());
            continue;
        }
        // A layer whose extent was empty in the pre-render is still inserted, with valid false.
        layers.Insert(key, DescribeBuffer(*record.layer, record.x, record.y, record.full_width,
                                          record.full_height, record.pixel_aspect_ratio, descriptor,
                                          scale, record.valid));
    }

    // Only the lookup and the operation are timed, not the describing of buffers above; a failed
    // render is logged too.
    RenderStopwatch stopwatch;
    stopwatch.Start();
    const RenderOperation operation = RenderOperationOf(descriptor);
    const PF_Err result =
        operation != nullptr ? (this->*operation)(input_image, output_image, layers) : PF_Err_NONE;
    stopwatch.Stop();
    stopwatch.LogRenderTime();
    return result;
}
