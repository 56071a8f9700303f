#pragma once
// The window's drawings as the build made them from the images in art/ (art/compile.py): each
// drawing's size, pixel format and pixels are constants, which the window wraps where they lie.
// Nothing is decoded when the program starts. Qt-free; the pixel formats are those Qt's raster
// engine draws without converting.

#include <cstdint>
#include <span>
#include <string_view>

namespace art {

// How a drawing's pixels are kept.
enum class Format {
  Rgb32,                // 0xffRRGGBB per pixel
  Argb32Premultiplied,  // 0xAARRGGBB, the colour premultiplied by the alpha
  Indexed8,             // one byte per pixel, an index into the drawing's colours
  Rects,                // the ground colour, with rectangles of other colours filled over it
};

// A rectangle of one colour (0xffRRGGBB), in pixels of its drawing.
struct Rect {
  int x;
  int y;
  int width;
  int height;
  std::uint32_t rgb;
};

struct Drawing {
  std::string_view name;  // the image's name in the layout table ("banner", "logo16")
  int scale;              // 1, or 2 for the drawing that screens above 100 % show
  int width;              // in pixels
  int height;
  Format format;
  int bytesPerLine;                        // between scan lines, a multiple of 4; 0 for Rects
  const void* pixels;                      // 4-byte aligned, or null for Rects
  std::span<const std::uint32_t> colours;  // Indexed8's, 0xffRRGGBB
  std::uint32_t ground;                    // Rects' 0xffRRGGBB, in order below them
  std::span<const Rect> rects;             // Rects', filled in order
};

// Every drawing the build made.
std::span<const Drawing> Drawings();

// The drawing `name` at `scale`; null if the build made none.
inline const Drawing* Find(std::string_view name, int scale) {
  for (const Drawing& drawing : Drawings()) {
    if (drawing.name == name && drawing.scale == scale) return &drawing;
  }
  return nullptr;
}

}  // namespace art
