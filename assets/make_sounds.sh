#!/bin/sh
# Makes the game's three sound files from synthesized sound with sox (sox, libsox-fmt-all).
# The chewing loop and the squish are stored at 22,050 Hz, so every game resamples at load;
# the shot stays at 44,100 Hz.  -R keeps the noise the same from run to run.
set -eu
cd "$(dirname "$0")"

# A crunchy chewing loop: bursts of band-passed noise, four bites in 0.6 s, clipped for grit.
# The bursts start and end at silence, so the loop has no click at its seam.
sox -R -n -r 22050 -c 1 -C 0 chew.ogg \
  synth 0.6 pinknoise band 1800 1400 tremolo 6.67 100 overdrive 12 gain -6 fade t 0.02 0.6 0.02

# A squish: low noise falling in pitch, fading out.
sox -R -n -r 22050 -c 1 -C 0 kill.ogg \
  synth 0.35 brownnoise synth 0.35 sine amod 180-40 lowpass 900 gain -2 fade q 0.005 0.35 0.25

# A short shot: a crack of white noise that dies away fast.
sox -R -n -r 44100 -c 1 -C 0 gun.ogg \
  synth 0.18 whitenoise lowpass 4000 overdrive 8 gain -4 fade l 0 0.18 0.17
