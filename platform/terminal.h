#pragma once
// Whether standard error leads to a terminal (a console window on Windows), so that a tool draws
// live progress only for a person watching and never into a file or a pipe.

namespace platform {

bool StandardErrorIsTerminal();

}  // namespace platform
