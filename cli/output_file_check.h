#pragma once
// What is checked of an output path before anything renders: its directory exists, the path is
// not a directory, and the file's format (by its extension) can keep the depth: PNG 8 and
// 16-bit, TIFF 8, 16-bit and float, OpenEXR float.

#include <string>

#include "host_sim/image_format.h"

namespace chromasift_cli {

// Throws CliError naming the file (and `what`, such as "-o" or "--review") when it cannot be
// written at this depth.
void CheckOutputFile(const std::string& path, host_sim::ChannelDepth depth,
                     const std::string& what);

}  // namespace chromasift_cli
