// What the board looks like: the meshes of every tile, switch button, star and character part,
// the scenery pieces, and the pictures on them (lift and switch states, conveyor arrows, start
// and end marks, the meeting mark), all made in code. Mesh names are the template names the
// board's templates give their renderers.
#pragma once

#include "game/view/Palette.h"
#include "platform/render/Colour.h"

#include <string_view>

namespace platform {
class MeshLibrary;
class TextureLibrary;
}  // namespace platform

namespace game {

// Meshes of the parts the dressing adds.
inline constexpr std::string_view kBeltMesh = "ConveyorBelt";
inline constexpr std::string_view kDecalMesh = "TileDecal";
inline constexpr std::string_view kCrateMesh = "CrateTile";  // a raised loose tile
inline constexpr std::string_view kStoneMesh = "StoneTile";  // a fixed tile
inline constexpr std::string_view kZadaBodyMesh = "ZadaBody";
inline constexpr std::string_view kZadaArmMesh = "ZadaArm";
inline constexpr std::string_view kRevuBodyMesh = "RevuBody";
inline constexpr std::string_view kRevuArmMesh = "RevuArm";

// Pictures the dressing and the templates use.
inline constexpr std::string_view kArrowsTexture = "ConveyorArrows";
inline constexpr std::string_view kRollersTexture = "ConveyorRollers";
inline constexpr std::string_view kStartMarkTexture = "StartMark";
inline constexpr std::string_view kEndMarkTexture = "EndMark";
inline constexpr std::string_view kMeetMarkTexture = "MeetMark";
inline constexpr std::string_view kCrateTexture = "CrateTop";

// Registers every mesh and picture above and those the board templates name, in the colours of
// `palette`. Again replaces them: the renderer uploads what changed, so a new palette shows at the
// next frame.
void register_looks(platform::MeshLibrary& meshes, platform::TextureLibrary& textures,
                    Palette palette = Palette::Default);

}  // namespace game
