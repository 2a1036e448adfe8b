#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The largest picture we agree to decode: a hostile header must not make us
// allocate more than a few megabytes.
inline constexpr int64_t MaxBitmapPixels = int64_t{1} << 21;
inline constexpr std::size_t MaxBitmapFileBytes = std::size_t{9} << 20;

// Whether Bytes are a BMP file that a decoder may safely be given: a known
// header kind, a sane size, a supported depth and compression, a palette that
// fits, and pixels that are all present and stay inside the picture (run
// lengths included).
bool BmpIsSafeToDecode(std::string_view Bytes);
