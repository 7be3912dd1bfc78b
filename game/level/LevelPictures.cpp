// The interface icons into the picture library (see LevelPictures.h).
#include "game/level/LevelPictures.h"

#include "game/level/IconArt.h"
#include "game/level/LevelIcons.h"
#include "platform/render/Texture.h"

namespace game {

void register_level_pictures(platform::TextureLibrary& textures) {
  // Each icon is drawn when first shown.
  for (std::string_view name : icons::kAll) {
    textures.add_lazy(std::string(name), [name] {
      const IconPicture icon = draw_level_icon(name);
      platform::Picture image(icon.size, icon.size, platform::kClear);
      // Edges are smoothed, so the pictures are filtered; they never tile.
      image.repeat = false;
      for (int y = 0; y < icon.size; ++y)
        for (int x = 0; x < icon.size; ++x) image.set(x, y, icon.pixels[static_cast<std::size_t>(y * icon.size + x)]);
      return image;
    });
  }
}

}  // namespace game
