// Board texts: reading the two-character slot code into tile records, and writing it back.
#include "game/rules/BoardText.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace game::rules {
namespace {

// Turns board text into tile records and back. Reading cuts the text into rows, looks each
// character up in the two code tables and appends a record per code found; the first unknown
// character ends it with no level. Writing gathers the records into a map of slots keyed by x and
// z, then prints the rows from the highest z down. The second-floor table serves both directions,
// but the writer picks ground codes in its own chain of cases, so a new ground code needs both
// places changed.
struct GroundCode {
  char code;
  TileType type;
  bool endPoint;
  bool liftOn;
  bool still;
};

constexpr GroundCode kGround[] = {
    {'_', TileType::Slot, false, false, false},       {'o', TileType::Empty, false, false, false},
    {'*', TileType::Empty, true, false, false},       {'Z', TileType::StartRight, false, false, false},
    {'R', TileType::EndLeft, false, false, false},    {'z', TileType::StartRight, true, false, false},
    {'r', TileType::EndLeft, true, false, false},     {'^', TileType::BandaUp, false, false, false},
    {'v', TileType::BandaDown, false, false, false},  {'<', TileType::BandaLeft, false, false, false},
    {'>', TileType::BandaRight, false, false, false}, {'L', TileType::Lift, false, false, false},
    {'l', TileType::Lift, false, false, true},        {'s', TileType::Empty, false, true, false},
    {'S', TileType::Empty, false, false, true},
};

// The writer matches the type and all three flags, so no two rows may share that combination, or
// the later one would win.
struct SecondCode {
  char code;
  TileType type;
  bool endPoint;
  bool liftOn;
  bool still;
};

constexpr SecondCode kSecond[] = {
    {'b', TileType::Empty2nd, false, false, false}, {'B', TileType::Empty2nd, false, false, true},
    {'e', TileType::Empty2nd, true, false, false},  {'E', TileType::Empty2nd, true, false, true},
    {'w', TileType::Empty2nd, false, true, false},  {'W', TileType::Empty2nd, false, true, true},
    {'h', TileType::Robot, false, false, false},
};

}  // namespace

// Blank rows are dropped before z is worked out, so they leave no gap in the board and do not
// count in an error's line number. `error` is written only on failure.
std::optional<Level> level_from_text(std::string_view text, std::string* error) {
  std::vector<std::string_view> rows;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    while (!row.empty() && row.back() == ' ') row.remove_suffix(1);  // trailing blanks of a row
    if (!row.empty()) rows.push_back(row);
    // The last row may have no newline after it; going on would add 1 to npos, which wraps to 0,
    // and the loop would never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  auto fail = [&](std::size_t line, std::size_t column, const std::string& why) -> std::optional<Level> {
    if (error) *error = "line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1) + ": " + why;
    return std::nullopt;
  };
  Level level;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float z = static_cast<float>(rows.size() - 1 - i);
    const std::string_view row = rows[i];
    for (std::size_t col = 0; col < row.size(); col += 2) {
      const float x = static_cast<float>(col / 2);
      const char g = row[col];
      // Trailing blanks are gone, so a row may end on a ground character: in "Zbo *" the slot at x
      // = 2 has '*' and nothing above it.
      const char s = col + 1 < row.size() ? row[col + 1] : ' ';
      if (g != '.' && g != ' ') {
        const auto* code =
            std::find_if(std::begin(kGround), std::end(kGround), [&](const GroundCode& c) { return c.code == g; });
        if (code == std::end(kGround)) return fail(i, col, std::string("unknown ground code '") + g + "'");
        tls t;
        t.type = code->type;
        t.pos = {x, 0.0f, z};
        t.endPoint = code->endPoint;
        t.liftOn = code->liftOn;
        t.still = code->still;
        level.tiles.push_back(t);
      }
      if (s != ' ' && s != '.') {
        const auto* code =
            std::find_if(std::begin(kSecond), std::end(kSecond), [&](const SecondCode& c) { return c.code == s; });
        if (code == std::end(kSecond)) return fail(i, col + 1, std::string("unknown second-floor code '") + s + "'");
        tls t;
        t.type = code->type;
        t.pos = {x, 0.0f, z};
        t.endPoint = code->endPoint;
        t.liftOn = code->liftOn;
        t.still = code->still;
        level.tiles.push_back(t);
      }
    }
  }
  return level;
}

// Only the box around the records is written, so a board whose lowest x is 3 reads back starting
// at x = 0. Of two records for the same floor of a slot, the later one stands. A level with no
// tiles gives a single "." row.
std::string level_to_text(const Level& level) {
  std::map<std::pair<int, int>, std::pair<char, char>> cells;
  int lo_x = 0, hi_x = 0, lo_z = 0, hi_z = 0;
  bool first = true;
  for (const tls& t : level.tiles) {
    const int x = static_cast<int>(t.pos.x), z = static_cast<int>(t.pos.z);
    lo_x = first ? x : std::min(lo_x, x);
    hi_x = first ? x : std::max(hi_x, x);
    lo_z = first ? z : std::min(lo_z, z);
    hi_z = first ? z : std::max(hi_z, z);
    first = false;
    auto& cell = cells.try_emplace({x, z}, '.', ' ').first->second;
    const bool second = t.type == TileType::Empty2nd || t.type == TileType::Robot;
    // Stays '?' for a raised tile whose flags match no table row, such as a still Robot; the
    // reader refuses that character.
    char code = '?';
    if (second) {
      for (const SecondCode& c : kSecond)
        if (c.type == t.type && c.endPoint == t.endPoint && c.liftOn == t.liftOn && c.still == t.still) code = c.code;
      cell.second = code;
      continue;
    }
    const MoveDir conveyor = conveyor_direction(t.type);
    const bool start = t.type == TileType::StartLeft || t.type == TileType::StartRight || t.type == TileType::StartUp ||
                       t.type == TileType::StartDown;
    const bool end = t.type == TileType::EndLeft || t.type == TileType::EndRight || t.type == TileType::EndUp ||
                     t.type == TileType::EndDown;
    // The four start directions share one code, so the facing is lost: 'Z' reads back as
    // StartRight and 'R' as EndLeft.
    if (start)
      code = t.endPoint ? 'z' : 'Z';
    else if (end)
      code = t.endPoint ? 'r' : 'R';
    else if (conveyor == MoveDir::Up)
      code = '^';
    else if (conveyor == MoveDir::Down)
      code = 'v';
    else if (conveyor == MoveDir::Left)
      code = '<';
    else if (conveyor == MoveDir::Right)
      code = '>';
    else if (t.type == TileType::Lift)
      code = t.still ? 'l' : 'L';
    else if (t.type == TileType::Slot)
      code = '_';
    else if (t.liftOn)
      code = 's';
    else if (t.endPoint)
      code = '*';
    else
      code = t.still ? 'S' : 'o';
    cell.first = code;
  }
  std::string out;
  for (int z = hi_z; z >= lo_z; --z) {
    std::string row;
    for (int x = lo_x; x <= hi_x; ++x) {
      // A slot without records still prints '.', so a row of holes is not blank and the reader
      // keeps its place in z.
      const auto it = cells.find({x, z});
      row += it == cells.end() ? ". " : std::string{it->second.first, it->second.second};
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += row + "\n";
  }
  return out;
}

}  // namespace game::rules
