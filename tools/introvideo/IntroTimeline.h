// The intro video's timeline, in seconds: when the board rises, when Zada and Revu drop onto it,
// walk and meet. The video's frames (zr_introvideo) and its soundtrack clip "IntroVideo"
// (zr_soundgen) both follow it.
#pragma once

namespace introvideo {

inline constexpr double kSeconds = 8.0;
inline constexpr double kTilesIn = 0.2, kTileStagger = 0.06, kTileFall = 0.45;
inline constexpr double kZadaDrop = 1.6, kRevuDrop = 2.2, kDropTime = 0.5;
inline constexpr double kWalkStart = 3.4, kStepTime = 0.5;
inline constexpr int kSteps = 2;
inline constexpr double kMeetAt = kWalkStart + kSteps * kStepTime;

}  // namespace introvideo
