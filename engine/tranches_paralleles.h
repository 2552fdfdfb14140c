#pragma once
// Work on [0, n) cut into slices run on several threads, for loops whose steps are independent
// (each writes only its own elements). Below `par_fil` steps a slice, or when no thread can be
// started, everything runs in the calling thread: the result is the same either way.
#include <cstddef>
#include <functional>

void en_tranches_paralleles(std::size_t n, std::size_t par_fil,
                            const std::function<void(std::size_t debut, std::size_t fin)>& faire);
