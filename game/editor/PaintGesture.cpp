// The editor's painting finger.
#include "game/editor/PaintGesture.h"

namespace game::editor {

void PaintGesture::on_down(const Finger& finger) {
  if (finger_ || spoiled_) {
    // A second finger: whatever the first one was doing is not a stroke.
    if (finger_ && !spoiled_) {
      spoiled_ = true;
      raise(cancelled);
    }
    return;
  }
  finger_ = finger.id;
  raise(began, finger.position);
}

void PaintGesture::on_flush() {
  if (!finger_ || spoiled_) return;
  for (const Finger& f : fingers())
    if (f.id == finger_ && f.position != f.reported_position) {
      mark_reported();
      raise(moved, f.position);
      return;
    }
}

void PaintGesture::on_up(const Finger& finger) {
  if (finger.id == finger_ && !spoiled_) raise(ended, finger.position);
  if (fingers().empty()) {
    finger_.reset();
    spoiled_ = false;
  }
}

void PaintGesture::on_reset() {
  finger_.reset();
  spoiled_ = false;
}

}  // namespace game::editor
