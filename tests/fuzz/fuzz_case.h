#pragma once
// One fuzzed frame: which host renders it, the images (sizes, origins, row layouts, pixels),
// the effect's control values, the host's configuration and the fault it injects, all decoded
// from the fuzzer's bytes.
//
// The bytes, in order (write_corpus.py writes seeds in this layout):
//   dialect        % 3: After Effects, Premiere Pro, a host without smart rendering
//   depth          % 3: 8-bit, 16-bit, float (without smart rendering: float reads as 16-bit)
//   input          presence (% 8 == 7: no input), width, height, origin x, origin y, layout
//   output         mode % 4 (0 the input's extent, 1 a region within it, 2 any extent, 3 the
//                  input's size elsewhere), then its sizes and origins as the mode needs, layout
//   layer          mode % 4 (0 none chosen, 1 without pixels, 2 and 3 an image), bit 4 set:
//                  of the other depth (hosts without smart rendering); width, height, origin
//                  x, y, layout
//   controls       show (odd: selection only); start, end, climax, soften of hue,
//                  saturation, lightness (one selector each, see DecodeValue); three offsets
//   host           threads, time, geometry, in_data output origin x, y, output request,
//                  announced bit depth
//   fault          selector % 16 (0-7 none) and its arguments
//   pixels         the rest: channel values of the input's pixels, then the layer's
// A size is b % 24 for b < 192, 24 + 2 (b - 192) for b < 248, else 64 + the next byte; an
// origin is a signed byte, kept within +-19 unless beyond +-100, when it is multiplied by 1000;
// a layout is b % 4 channels of row padding and, in bit 2, bottom-up rows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host_sim/host_config.h"
#include "host_sim/host_faults.h"
#include "host_sim/image.h"
#include "host_sim/image_format.h"
#include "reference_selection.h"

namespace fuzz {

struct ImagePlan {
    host_sim::PixelFormat format = host_sim::kARGB8;
    host_sim::ImageLayout layout;
};

enum class LayerChoice { kNone, kWithoutPixels, kImage };

// A fault the host injects that the reference cannot foresee the end of: the frame may stop
// anywhere, and only its soundness is checked.
enum class OpenFault { kNone, kCallback, kProgress };

struct FuzzCase {
    host_sim::HostDialect dialect = host_sim::HostDialect::kAfterEffects;
    std::optional<ImagePlan> input;  // none: the host lends an input without pixels
    ImagePlan output;
    LayerChoice layer_choice = LayerChoice::kNone;
    ImagePlan layer;
    reference::Controls controls;
    host_sim::HostConfig config;
    std::optional<PF_LRect> output_request;
    std::optional<A_short> bitdepth;
    // Set after the frame's parameter setup; the layer's world is withheld via no_world_layer.
    host_sim::HostFaults faults;
    bool no_world_layer = false;
    OpenFault open_fault = OpenFault::kNone;
    std::vector<std::uint8_t> pixel_bytes;
};

FuzzCase DecodeFuzzCase(const std::uint8_t* data, std::size_t size);

// One line naming what the case renders, for failure reports.
std::string DescribeFuzzCase(const FuzzCase& fuzz_case);

// The images of a case: the input and layer filled from its pixel bytes (a fixed pattern once
// they run out), the output filled with the sentinel.
struct FuzzImages {
    std::optional<host_sim::Image> input;
    std::optional<host_sim::Image> layer;
    host_sim::Image output;
};

FuzzImages MakeFuzzImages(const FuzzCase& fuzz_case);

}  // namespace fuzz
