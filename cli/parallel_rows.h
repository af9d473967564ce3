#pragma once
// Runs fn(begin, end) over the rows [0, count) in contiguous bands, one band per processor, on
// threads of the tool's own: the image library's pool synchronises where the thread sanitizer
// cannot see it, so work handed to it reads as races.

#include <functional>

namespace chromasift_cli {

void ParallelRows(int count, const std::function<void(int begin, int end)>& fn);

}  // namespace chromasift_cli
