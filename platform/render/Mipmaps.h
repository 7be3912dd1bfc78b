// The mipmap chain of a picture, made on the CPU when the picture is first used: the driver then
// only copies it, and edges stay clean. Each smaller level averages 2 x 2 texels by their
// coverage (a clear texel adds nothing to the colour) in linear light; then every fully clear
// texel takes the colour of the level above it, so filtering at a see-through edge blends
// towards the picture's own colour instead of the black of empty texels.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Picture;

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // same channel order and encoding as the picture
};

// Every level from the picture's own size down to 1 x 1 (level 0 is the picture with its clear
// texels coloured). `levels` is reused: a caller that keeps it allocates only for larger pictures.
void build_mipmaps(const Picture& picture, std::vector<MipLevel>& levels);

// Whether any texel of the picture is less than fully opaque.
bool has_see_through(const Picture& picture);

}  // namespace platform
