// Shape builders for meshes made in code.
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {
// Builds triangle meshes from simple shapes and measures the result. Each shape method works out
// positions, normals and texture coordinates in its own space and passes them to add_vertex, which
// applies the current transform and colour; the returned indices are joined by add_triangle,
// counter-clockwise seen from outside. Transform and colour affect only vertices added later, so
// set them before the shape. Shapes append to the caller's MeshData, which must outlive the
// builder, so indices count from the mesh's size when the shape begins.
constexpr float kTau = 6.28318530718f;
}

void MeshData::bounds(Vec3& min, Vec3& max) const {
  if (vertices.empty()) {
    min = max = Vec3(0.0f);
    return;
  }
  // Seeded from a real vertex, not from zero, which would stretch the box to the origin for a mesh
  // lying away from it.
  min = max = vertices.front().position;
  for (const Vertex& v : vertices) {
    min = glm::min(min, v.position);
    max = glm::max(max, v.position);
  }
}

// Compares each triangle's own direction, taken from its winding, with the stored normals of its
// corners. An unbevelled box gives 1, as every corner carries its face's normal. The normals must
// have unit length for the dot products to work as cosines.
float MeshData::flat_share() const {
  constexpr float kSameDirection = 0.9995f;  // about 1.8 degrees
  float flat = 0.0f, total = 0.0f;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex& a = vertices[indices[i]];
    const Vertex& b = vertices[indices[i + 1]];
    const Vertex& c = vertices[indices[i + 2]];
    const Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
    const float area = glm::length(cross) * 0.5f;
    // A triangle with no area has no direction, and dividing by its area would give NaN. sphere()
    // makes such triangles at its poles.
    if (area <= 0.0f) continue;
    // The cross product's length is twice the area, so this division gives a unit vector.
    const Vec3 face = cross / (area * 2.0f);
    total += area;
    if (glm::dot(a.normal, face) > kSameDirection && glm::dot(b.normal, face) > kSameDirection &&
        glm::dot(c.normal, face) > kSameDirection)
      flat += area;
  }
  return total > 0.0f ? flat / total : 0.0f;
}

// Replaces the former transform instead of adding to it.
MeshBuilder& MeshBuilder::transform(const glm::mat4& m) {
  transform_ = m;
  // The inverse transpose keeps normals at right angles to the surface under uneven scaling:
  // stretching x by 2 turns the normal direction (1, 1, 0) into (0.5, 1, 0). The matrix must
  // therefore be invertible.
  normal_transform_ = glm::transpose(glm::inverse(glm::mat3(m)));
  return *this;
}

MeshBuilder& MeshBuilder::colour(const Colour& c) {
  colour_ = c;
  return *this;
}

std::uint32_t MeshBuilder::add_vertex(Vec3 position, Vec3 normal, Vec2 uv) {
  Vertex v;
  v.position = Vec3(transform_ * glm::vec4(position, 1.0f));
  const Vec3 n = normal_transform_ * normal;
  const float length = glm::length(n);
  // Scaling changes a normal's length, so it is made a unit vector again; one of length zero
  // becomes straight up instead of NaN.
  v.normal = length > 0.0f ? n / length : Vec3(0.0f, 1.0f, 0.0f);
  v.uv = uv;
  v.colour = Vec3(colour_);
  mesh_.vertices.push_back(v);
  return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Lays a grid over each of the six faces and pulls the points near the edges onto a rounded
// surface. Faces do not share vertices, so each has its own texture coordinates. The half extents
// must not be negative, or the clamp below has an upper limit under its lower one.
MeshBuilder& MeshBuilder::rounded_box(Vec3 centre, Vec3 half, float bevel, int segments) {
  bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::max(1, segments);
  // Grid coordinates along one axis: the rounded band at each end, then the flat middle.
  const auto axis = [&](float h) {
    std::vector<float> c;
    if (bevel <= 0.0f) return std::vector<float>{-h, h};
    // With h 1, bevel 0.2 and 2 segments the values are -1, -0.9, -0.8, 0.8, 0.9 and 1, so the
    // flat middle is a single wide cell.
    for (int i = 0; i <= segments; ++i) c.push_back(-h + bevel * static_cast<float>(i) / static_cast<float>(segments));
    for (int i = 0; i <= segments; ++i)
      c.push_back(h - bevel + bevel * static_cast<float>(i) / static_cast<float>(segments));
    return c;
  };
  const std::array<std::vector<float>, 3> coords{axis(half.x), axis(half.y), axis(half.z)};
  // The box shrunk by the bevel; the rounded surface is every point at distance bevel from it.
  const Vec3 inner = half - Vec3(bevel);

  // Each face: the axis it faces along, its sign, and its two in-plane axes (u, v) chosen so
  // that u × v points outwards.
  struct Face {
    int n, u, v;
    float sign;
  };
  static constexpr std::array<Face, 6> kFaces{{
      {0, 1, 2, 1.0f},
      {0, 2, 1, -1.0f},
      {1, 2, 0, 1.0f},
      {1, 0, 2, -1.0f},
      {2, 0, 1, 1.0f},
      {2, 1, 0, -1.0f},
  }};
  for (const Face& f : kFaces) {
    const auto& cu = coords[static_cast<std::size_t>(f.u)];
    const auto& cv = coords[static_cast<std::size_t>(f.v)];
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (float b : cv) {
      for (float a : cu) {
        Vec3 q(0.0f);
        q[f.n] = f.sign * half[f.n];
        q[f.u] = a;
        q[f.v] = b;
        // The nearest point of the inner box. For half extents of 1 and bevel 0.2, q (1, 0.9, 0)
        // gives core (0.8, 0.8, 0) and dir (0.2, 0.1, 0), so p becomes about (0.979, 0.889, 0).
        const Vec3 core = glm::clamp(q, -inner, inner);
        Vec3 dir = q - core;
        Vec3 normal(0.0f);
        normal[f.n] = f.sign;
        Vec3 p = q;
        // On the flat middle this yields the face's own normal and leaves the point in place.
        // Where two faces meet, both reach the same normal, so the rounded edge shades without a
        // seam. With no bevel the face normal stays and the edge is hard.
        if (bevel > 0.0f && glm::length(dir) > 1e-6f) {
          normal = glm::normalize(dir);
          p = core + normal * bevel;
        }
        // Top and bottom faces map x, z to 0..1; side faces map their own plane.
        const Vec2 uv = f.n == 1 ? Vec2((q.x / half.x + 1.0f) * 0.5f, (q.z / half.z + 1.0f) * 0.5f)
                                 : Vec2((a / half[f.u] + 1.0f) * 0.5f, (b / half[f.v] + 1.0f) * 0.5f);
        add_vertex(centre + p, normal, uv);
      }
    }
    const auto nu = static_cast<std::uint32_t>(cu.size());
    const auto nv = static_cast<std::uint32_t>(cv.size());
    for (std::uint32_t j = 0; j + 1 < nv; ++j) {
      for (std::uint32_t i = 0; i + 1 < nu; ++i) {
        // Vertices were added row by row along u, so the next one in v is nu further on. As u × v
        // points outwards, the order a, b, d is counter-clockwise from outside.
        const std::uint32_t a = first + j * nu + i;
        const std::uint32_t b = a + 1;
        const std::uint32_t c = a + nu;
        const std::uint32_t d = c + 1;
        add_triangle(a, b, d);
        add_triangle(a, d, c);
      }
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::cylinder(Vec3 base, float radius, float height, int sides) {
  sides = std::max(3, sides);
  const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
  // Runs to sides inclusive: the last pair repeats the first position but needs u 1 instead of 0,
  // or the texture would run backwards across the last side.
  for (int i = 0; i <= sides; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
    const Vec3 n(std::sin(a), 0.0f, std::cos(a));
    const float u = static_cast<float>(i) / static_cast<float>(sides);
    add_vertex(base + n * radius, n, {u, 0.0f});
    add_vertex(base + n * radius + Vec3(0, height, 0), n, {u, 1.0f});
  }
  for (int i = 0; i < sides; ++i) {
    // Each step added a bottom and then a top vertex, so even offsets are at the bottom and odd
    // ones at the top.
    const auto a = first + static_cast<std::uint32_t>(2 * i);
    add_triangle(a, a + 2, a + 3);
    add_triangle(a, a + 3, a + 1);
  }
  // The caps get their own rim vertices because their normals point along y, while those of the
  // wall point outwards.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? 0.0f : height;
    const Vec3 n(0.0f, cap == 0 ? -1.0f : 1.0f, 0.0f);
    const std::uint32_t centre = add_vertex(base + Vec3(0, y, 0), n, {0.5f, 0.5f});
    for (int i = 0; i <= sides; ++i) {
      const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
      add_vertex(base + Vec3(std::sin(a) * radius, y, std::cos(a) * radius), n,
                 {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int i = 0; i < sides; ++i) {
      const auto a = centre + 1 + static_cast<std::uint32_t>(i);
      // Angles run counter-clockwise seen from above, so the bottom cap, seen from below, needs
      // the reverse order.
      if (cap == 0) {
        add_triangle(centre, a + 1, a);
      } else {
        add_triangle(centre, a, a + 1);
      }
    }
  }
  return *this;
}

// Rings run from the top pole to the bottom one and sectors around y. The defaults give 9 × 13 =
// 117 vertices, with the seam column stored twice for its two texture coordinates. No radius may
// be zero, since the normals divide by them.
MeshBuilder& MeshBuilder::sphere(Vec3 centre, Vec3 radii, int rings, int sectors) {
  rings = std::max(2, rings);
  sectors = std::max(3, sectors);
  const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float phi = kTau * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= sectors; ++s) {
      const float theta = kTau * static_cast<float>(s) / static_cast<float>(sectors);
      const Vec3 unit(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
      // An ellipsoid's normal is the unit sphere point divided by the radii, not multiplied;
      // add_vertex brings it to unit length.
      add_vertex(
          centre + unit * radii, unit / radii,
          {static_cast<float>(s) / static_cast<float>(sectors), static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const auto row = static_cast<std::uint32_t>(sectors + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sectors); ++s) {
      const std::uint32_t a = first + r * row + s;
      // At each pole a whole ring falls on one point, so one of the two triangles per cell has no
      // area there.
      add_triangle(a, a + row, a + row + 1);
      add_triangle(a, a + row + 1, a + 1);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::cone(Vec3 base, float radius, float height, int sides) {
  sides = std::max(3, sides);
  // The upward part of the side normal for a horizontal part of 1: radius 1 and height 2 give 0.5.
  // The lower limit keeps a height of 0 from dividing by zero.
  const float slope = radius / std::max(height, 1e-4f);
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
    const float am = (a0 + a1) * 0.5f;
    const auto normal = [slope](float a) { return glm::normalize(Vec3(std::sin(a), slope, std::cos(a))); };
    // The tip has no single normal, so every side gets its own tip vertex with the normal of its
    // middle angle. The rim normals match those of the neighbouring sides, which keeps the shading
    // smooth there.
    const std::uint32_t tip = add_vertex(base + Vec3(0, height, 0), normal(am), {0.5f, 1.0f});
    const std::uint32_t p0 = add_vertex(base + Vec3(std::sin(a0), 0, std::cos(a0)) * radius, normal(a0), {0, 0});
    const std::uint32_t p1 = add_vertex(base + Vec3(std::sin(a1), 0, std::cos(a1)) * radius, normal(a1), {1, 0});
    add_triangle(tip, p0, p1);
    const std::uint32_t c = add_vertex(base, {0, -1, 0}, {0.5f, 0.5f});
    const std::uint32_t q0 = add_vertex(base + Vec3(std::sin(a0), 0, std::cos(a0)) * radius, {0, -1, 0}, {0, 0});
    const std::uint32_t q1 = add_vertex(base + Vec3(std::sin(a1), 0, std::cos(a1)) * radius, {0, -1, 0}, {1, 0});
    add_triangle(c, q1, q0);
  }
  return *this;
}

MeshBuilder& MeshBuilder::star(Vec3 centre, float outer, float inner, float thickness, int points) {
  points = std::max(3, points);
  const int corners = points * 2;
  // Even corners are tips and odd ones are notches, clockwise from straight up when seen from +z;
  // 5 points give 10 corners, 36 degrees apart. As the corner count is even, corner(corners) is a
  // tip again and closes the outline.
  const auto corner = [&](int i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(corners);
    const float r = i % 2 == 0 ? outer : inner;
    return Vec3(std::sin(a) * r, std::cos(a) * r, 0.0f);
  };
  const float h = thickness * 0.5f;
  for (int side = 0; side < 2; ++side) {
    const float z = side == 0 ? h : -h;
    const Vec3 n(0, 0, side == 0 ? 1.0f : -1.0f);
    const std::uint32_t c = add_vertex(centre + Vec3(0, 0, z), n, {0.5f, 0.5f});
    for (int i = 0; i < corners; ++i) {
      const std::uint32_t a = add_vertex(centre + corner(i) + Vec3(0, 0, z), n, {0, 0});
      const std::uint32_t b = add_vertex(centre + corner(i + 1) + Vec3(0, 0, z), n, {1, 0});
      // The clockwise outline is reversed for the +z side and kept for the -z side, so both face
      // outwards.
      if (side == 0) {
        add_triangle(c, b, a);
      } else {
        add_triangle(c, a, b);
      }
    }
  }
  for (int i = 0; i < corners; ++i) {
    const Vec3 p0 = corner(i);
    const Vec3 p1 = corner(i + 1);
    // Turns the edge direction a quarter turn about z, which points away from the centre for this
    // clockwise outline. Each edge has its own four vertices, so the rim stays sharp.
    const Vec3 n = glm::normalize(glm::cross(Vec3(0, 0, 1), p1 - p0));
    const std::uint32_t a = add_vertex(centre + p0 + Vec3(0, 0, h), n, {0, 1});
    const std::uint32_t b = add_vertex(centre + p1 + Vec3(0, 0, h), n, {1, 1});
    const std::uint32_t c = add_vertex(centre + p1 - Vec3(0, 0, h), n, {1, 0});
    const std::uint32_t d = add_vertex(centre + p0 - Vec3(0, 0, h), n, {0, 0});
    add_triangle(a, c, d);
    add_triangle(a, b, c);
  }
  return *this;
}

MeshBuilder& MeshBuilder::quad(Vec3 centre, Vec2 half) {
  const Vec3 n(0, 1, 0);
  const std::uint32_t a = add_vertex(centre + Vec3(-half.x, 0, -half.y), n, {0, 0});
  const std::uint32_t b = add_vertex(centre + Vec3(half.x, 0, -half.y), n, {1, 0});
  const std::uint32_t c = add_vertex(centre + Vec3(half.x, 0, half.y), n, {1, 1});
  const std::uint32_t d = add_vertex(centre + Vec3(-half.x, 0, half.y), n, {0, 1});
  // x × z points down, so the corners are taken as a, c, b to make the triangle face +y.
  add_triangle(a, c, b);
  add_triangle(a, d, c);
  return *this;
}

MeshBuilder& MeshBuilder::grid(Vec3 centre, const std::vector<float>& lines) {
  if (lines.size() < 2) return *this;
  // The lower limit on span avoids dividing by zero when all lines coincide.
  const float lo = lines.front(), span = std::max(lines.back() - lines.front(), 1e-6f);
  const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
  // The same offsets serve both axes: lines -2, 0, 2 give 9 vertices and 8 triangles, and the
  // middle line has texture coordinate 0.5.
  for (float z : lines)
    for (float x : lines) add_vertex(centre + Vec3(x, 0.0f, z), {0, 1, 0}, {(x - lo) / span, (z - lo) / span});
  const auto n = static_cast<std::uint32_t>(lines.size());
  for (std::uint32_t j = 0; j + 1 < n; ++j) {
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
      const std::uint32_t a = first + j * n + i;
      add_triangle(a, a + n + 1, a + 1);
      add_triangle(a, a + n, a + n + 1);
    }
  }
  return *this;
}

}  // namespace platform
