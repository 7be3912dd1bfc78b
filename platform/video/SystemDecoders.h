// The decoders of the system the game runs on: FFmpeg on the desktop, the browser's own video
// decoding in a page.
#pragma once

#include "platform/video/VideoDecoder.h"

namespace platform {

VideoDecoderFactory system_video_decoders();

}  // namespace platform
