// How a sound's volume, pan and pitch become a buffer's attenuation in hundredths of a decibel and its frequency.
#pragma once

namespace Sonvex {

// 0 gives -10000; any other v gives -trunc(1000 x ln(1/v) + 0.5). So 1 gives 0 and 0.5 gives -693.
int VolumeToHundredths(float volume);
// Below 0 the volume value of 1 + p (the right side quieter); else the negated volume value of 1 - p.
int PanToHundredths(float pan);
// trunc(base x pitch + 0.5), held within what an int can take.
int PitchToFrequency(int baseFrequency, float pitch);

}  // namespace Sonvex
