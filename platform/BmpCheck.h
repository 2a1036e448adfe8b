#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The largest picture we agree to decode, twice the board: a hostile file must
// not make us hold more than a few megabytes, its pixels, their conversion and
// the runs of a transparent picture together.
inline constexpr int64_t MaxBitmapPixels = int64_t{1} << 18;
// Four bytes a pixel at most, rows padded included, after headers and a palette.
inline constexpr std::size_t MaxBitmapFileBytes = 4 * MaxBitmapPixels + 4096;

// Whether Bytes are a BMP file that a decoder may safely be given: a known
// header kind, a sane size, a supported depth and compression, a palette that
// fits, and pixels that are all present and stay inside the picture (run
// lengths included).
bool BmpIsSafeToDecode(std::string_view Bytes);
