// Meshes made in code: vertices with normal, texture coordinates and colour, and the builders
// that add shapes (rounded boxes, cylinders, spheres, cones, star prisms) under a transform.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Colour.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace platform {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
  Vec3 colour{1.0f};  // multiplied with the material's colour
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside

  std::size_t triangle_count() const { return indices.size() / 3; }
  // The smallest box holding every vertex; both corners 0 for an empty mesh.
  void bounds(Vec3& min, Vec3& max) const;
  // The share of the surface, by area, in triangles whose corners' normals are the triangle's own:
  // flat faces, where the light changes little across a triangle. 0 for an empty mesh.
  float flat_share() const;
};

// Appends shapes to a mesh. Each shape is placed by `transform` (applied to positions and, as a
// rotation, to normals), so a figure can be assembled from parts.
class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

  MeshBuilder& transform(const glm::mat4& m);
  MeshBuilder& reset_transform() { return transform(glm::mat4(1.0f)); }
  MeshBuilder& colour(const Colour& c);

  // A box of `half` extents about `centre` whose edges are rounded with radius `bevel`
  // (clamped to the smallest half extent); `segments` steps per rounded edge. Texture
  // coordinates of the top face run 0..1 over x and z, so a picture lies on the top.
  MeshBuilder& rounded_box(Vec3 centre, Vec3 half, float bevel, int segments = 2);
  MeshBuilder& box(Vec3 centre, Vec3 half) { return rounded_box(centre, half, 0.0f, 1); }
  // An upright cylinder from `base` up by `height`, with caps.
  MeshBuilder& cylinder(Vec3 base, float radius, float height, int sides = 16);
  // An ellipsoid of `radii` about `centre`.
  MeshBuilder& sphere(Vec3 centre, Vec3 radii, int rings = 8, int sectors = 12);
  // An upright cone from a base disc at `base` to a tip `height` above.
  MeshBuilder& cone(Vec3 base, float radius, float height, int sides = 16);
  // A flat star in the x-y plane, `thickness` deep along z, with `points` tips.
  MeshBuilder& star(Vec3 centre, float outer, float inner, float thickness, int points = 5);
  // A flat quad facing +y, `half` extents in x and z, texture 0..1.
  MeshBuilder& quad(Vec3 centre, Vec2 half);
  // A flat square facing +y cut into cells along x and z at `lines` (offsets from `centre`,
  // ascending), texture 0..1 across: a wide surface whose light is worked out at its corners.
  MeshBuilder& grid(Vec3 centre, const std::vector<float>& lines);

 private:
  std::uint32_t add_vertex(Vec3 position, Vec3 normal, Vec2 uv);
  void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  MeshData& mesh_;
  glm::mat4 transform_{1.0f};
  glm::mat3 normal_transform_{1.0f};
  Colour colour_ = kWhite;
};

}  // namespace platform
