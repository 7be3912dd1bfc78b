// The character templates "Zada" and "Revu" (pool "Characters") and the landing effect
// "FX_Birth" (pool "FX").
#pragma once

namespace platform {
class Pool;
class Templates;
}  // namespace platform

namespace game {

// Registers the templates and declares their pools; registering again adds nothing.
void register_character_templates(platform::Templates& templates, platform::Pool& pool);

}  // namespace game
