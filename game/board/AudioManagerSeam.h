// A stand-in for the sound manager until it joins the build: records every named sound asked for.
#pragma once

#include <string>
#include <vector>

namespace game::audio_seam {

struct Request {
  std::string clip;  // empty for a request without a name
  bool flag = true;  // true: the Dore channel
};

// Every Play2D request since the last clear, in order.
const std::vector<Request>& requests();
void clear();

}  // namespace game::audio_seam
