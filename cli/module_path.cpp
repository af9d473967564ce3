/*
 * Builds the module's default path by replacing the running program's file name with the module's.
 */
#include "cli/module_path.h"

#include <OpenImageIO/sysutil.h>

#include <filesystem>

namespace chromasift_cli {

std::string DefaultModulePath() {
    const std::filesystem::path program(OIIO::Sysutil::this_program_path());
    return (program.parent_path() / kModuleFileName).string();
}

}  // namespace chromasift_cli
