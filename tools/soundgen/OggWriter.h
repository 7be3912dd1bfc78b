// Writes a mono float buffer as an OGG Vorbis file.
#pragma once

#include "tools/soundgen/Synth.h"

#include <filesystem>

namespace soundgen {

// Returns false with a line on stderr naming the file when it cannot be written.
bool write_ogg(const std::filesystem::path& file, const Samples& samples, float quality);

}  // namespace soundgen
