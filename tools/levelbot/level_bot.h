#pragma once
// levelbot: finds a winning key script for a level with the actors moving, the way a player
// meets it: a search over frames, each frame run with the engine's own sweep, player step and
// pattern advance on copies of the game, bomb throws included. A route that loses a heart is
// not taken, and with a margin of N no frame may end with an actor within N cells of the
// player. It runs on the machine attached, in its game folder.
#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zv::levelbot {

// "FRAME KEY" lines by frame, as zorbsim reads them.
using ScriptKeys = std::map<long, std::vector<std::string>>;

struct KeyScriptText {
  std::string text;  // as the file holds it
  ScriptKeys keys;
};

struct Options {
  int world = 1;                         // 10 plays the finale's boss
  int margin = 0;                        // an actor's own steps between it and the player
  std::size_t width = 400;               // the games kept for each frame, nearest a win first
  long maxFrames = 1700;
  std::optional<KeyScriptText> prefix;   // played first, as it stands, and kept in the script
  bool bombs = true;
  int bombReach = 14;                    // columns to the nearest actor a bomb is thrown at
  bool chaserKey = false;                // chasers' cells tell games apart too
};

// The search: the winning script (the prefix's lines first), or nothing when no win is found
// by maxFrames. Its progress goes to stderr.
std::optional<std::string> FindWinningScript(const Options& options);

// Plays `keys` and tells its bombs, diamonds and closest calls on `out`, then plays it again
// `trials` times with frames of hesitation at random places (where the player stands) to
// show how much it leans on exact timing. True when the script wins.
bool ExplainScript(const Options& options, const ScriptKeys& keys, int trials, std::ostream& out);

}  // namespace zv::levelbot
