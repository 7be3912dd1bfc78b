// Engine construction and teardown.
#include "platform/host/Engine.h"

namespace platform {
namespace {

// Never returns null: a missing factory and one that yields nothing both end in the recorder, so
// the constructor may dereference the result.
std::unique_ptr<AudioBackend> make_backend(const EngineOptions& options, const Clock& clock) {
  if (options.audio_backend) {
    if (auto backend = options.audio_backend(clock)) return backend;
  }
  return std::make_unique<RecordingBackend>(clock);
}

}  // namespace

Engine::Engine(EngineOptions options)
    : audio_backend_(make_backend(options, world_.clock())), audio_(world_, *audio_backend_) {
  set_screen_size(options.screen_width, options.screen_height);
}

Engine::~Engine() {
  world_.clear();
}

void Engine::set_screen_size(int width, int height) {
  // When this returns false, input and device are not told of the size either.
  if (!render_.set_screen_size(width, height)) return;
  input_.set_screen_size(width, height);
  device_.set_screen_size(DisplaySize{width, height});
}

}  // namespace platform
