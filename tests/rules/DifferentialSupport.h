// Playing one token script on the rules and in the game side by side, and comparing.
#pragma once

#include "game/board/PlaySession.h"
#include "game/characters/PlayerController.h"
#include "game/rules/Board.h"
#include "game/rules/LevelPlay.h"

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace game::rules {

enum class DiffKind { Swipe, Undo, Reset };

struct DiffToken {
  DiffKind kind = DiffKind::Swipe;
  MoveDir dir = MoveDir::None;
};

struct DiffCounts {
  int sequences = 0;
  int tokens = 0;
  int swipes = 0;
  int undos = 0;
  int resets = 0;
  int wins = 0;
  int falls = 0;
  int endless = 0;
};

// Mostly swipes, with an undo about one token in seven and a reset about one in twenty.
inline std::vector<DiffToken> random_script(std::mt19937& random, int max_tokens) {
  std::uniform_int_distribution<int> length(max_tokens / 3, max_tokens);
  std::uniform_int_distribution<int> pick(0, 139);
  std::vector<DiffToken> script(static_cast<std::size_t>(length(random)));
  for (DiffToken& t : script) {
    const int p = pick(random);
    if (p < 20)
      t.kind = DiffKind::Undo;
    else if (p < 27)
      t.kind = DiffKind::Reset;
    else
      t.dir = static_cast<MoveDir>(p % 4);
  }
  return script;
}

inline std::string token_text(const DiffToken& t) {
  if (t.kind == DiffKind::Undo) return "Z";
  if (t.kind == DiffKind::Reset) return "reset";
  static const char* kNames[] = {"L", "R", "U", "D"};
  return kNames[static_cast<int>(t.dir)];
}

inline std::string rounded(const platform::Vec3& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.2f, %.2f, %.2f]", static_cast<double>(p.x) + 0.0, static_cast<double>(p.y) + 0.0,
                static_cast<double>(p.z) + 0.0);
  return buf;
}

// A falling character sinks on its own clock; only where it went over the edge is compared.
inline std::string character_text(const platform::Vec3& p, bool falling) {
  if (!falling) return rounded(p);
  return rounded(platform::Vec3(p.x, 0.0f, p.z)) + " falling";
}

// Everything both sides can tell about the board, one fact a line.
inline std::string game_facts(const game::PlaySession& game) {
  std::ostringstream out;
  const GameAA& aa = game.state();
  out << "moves " << aa.moves << "\nmet " << aa.theyMet << "\nover " << aa.isGameOver << "\nlift " << aa.liftOnOff
      << "\n";
  if (!aa.theyMet) {
    out << "zada " << character_text(game.zada_position(), game.zada()->isFalling) << "\n";
    out << "revu " << character_text(game.revu_position(), game.revu()->isFalling) << "\n";
  }
  for (const TileState& t : game.tiles()) out << "tile " << t.id << " " << rounded(t.pos) << "\n";
  return out.str();
}

inline std::string rules_facts(const LevelPlay& play) {
  std::ostringstream out;
  const State& w = play.state();
  const Board& b = play.board();
  out << "moves " << w.moves << "\nmet " << w.theyMet << "\nover " << w.isGameOver << "\nlift " << w.liftOnOff << "\n";
  if (!w.theyMet) {
    out << "zada " << character_text(character_position(b, w, Who::Zada), w.at(Who::Zada).isFalling) << "\n";
    out << "revu " << character_text(character_position(b, w, Who::Revu), w.at(Who::Revu).isFalling) << "\n";
  }
  for (std::size_t i = 0; i < b.tiles.size(); ++i)
    if (b.tiles[i].builds) out << "tile " << i << " " << rounded(tile_position(b, w, static_cast<int>(i))) << "\n";
  return out.str();
}

// Plays the script on both sides; empty when they agreed after every token, else the tokens so
// far and both sides' facts.
inline std::string play_both(const Level& level, const Board& board, const std::vector<DiffToken>& script,
                             DiffCounts& counts) {
  game::PlaySession game(level);
  if (!game.start()) return "the game's characters never became ready";
  const Rules rules(board);
  LevelPlay model(rules);
  std::string played;
  ++counts.sequences;
  for (const DiffToken& t : script) {
    played += token_text(t) + " ";
    ++counts.tokens;
    switch (t.kind) {
      case DiffKind::Swipe: {
        ++counts.swipes;
        game.swipe(t.dir);
        if (model.swipe(t.dir) == Outcome::Endless) {
          // A conveyor loop: the rules give up, and the game must still be riding.
          ++counts.endless;
          if (game.settled()) return "after \"" + played + "\": the rules ride for ever, the game settled";
          return {};
        }
        break;
      }
      case DiffKind::Undo:
        ++counts.undos;
        game.undo();
        model.undo();
        break;
      case DiffKind::Reset:
        ++counts.resets;
        game.reset();
        model.restart();
        break;
    }
    const std::string g = game_facts(game), m = rules_facts(model);
    if (g != m) return "after \"" + played + "\"\n--- game\n" + g + "--- rules\n" + m;
    if (model.state().theyMet) {
      ++counts.wins;
      break;
    }
    if (model.state().isGameOver) {
      // A fall ends the level; play on as the game-over panel's hint does: the board is reset
      // in place and the loss cleared.
      ++counts.falls;
      game.reset();
      GameManager::AA().isGameOver = false;
      model.reset();
      model.clear_loss();
      played += "(reset, loss cleared) ";
      ++counts.resets;
      const std::string gr = game_facts(game), mr = rules_facts(model);
      if (gr != mr) return "after \"" + played + "\"\n--- game\n" + gr + "--- rules\n" + mr;
    }
  }
  return {};
}

}  // namespace game::rules
