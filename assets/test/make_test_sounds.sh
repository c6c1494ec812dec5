#!/bin/sh
# Makes the sounds the sound tests play, with sox (sox, libsox-fmt-all).  They stay out of the
# game's folder: only assets/*.ogg go beside the program.
set -eu
cd "$(dirname "$0")"

# A 441 Hz tone at half the output rate: 100 samples a cycle once resampled, 0.25 s long.
sox -R -n -r 22050 -c 1 -C 6 tone_22050.ogg synth 0.25 sine 441 gain -6

# A stereo tone with a silent right channel: played in mono, at half the left channel's level.
sox -R -n -r 44100 -c 2 -C 6 tone_left.ogg synth 0.25 sine 441 gain -3 remix 1 0

# A tenth of a second of noise: no stretch of it repeats, so a loop's seam and restart show.
sox -R -n -r 44100 -c 1 -C 4 noise_burst.ogg synth 0.1 whitenoise gain -6

# Ten milliseconds of noise, for playing thousands of times.
sox -R -n -r 44100 -c 1 -C 0 click.ogg synth 0.01 whitenoise gain -6

# A wave file under a Vorbis name.
sox -R -n -r 22050 -c 1 -b 16 -t wav wave_named.ogg synth 0.1 sine 441
