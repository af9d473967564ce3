#pragma once

#include <string>

// The user's home directory as the log builds its path from it: HOMEDRIVE, then HOME (or
// HOMEPATH when HOME is not set), then "/". Empty when neither HOME nor HOMEPATH is set.
std::string HomeDirectory();
