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

# A 6,000 Hz tone: an unusual rate, converted at load like any other.
sox -R -n -r 6000 -c 1 -C 0 tone_6000.ogg synth 0.25 sine 441 gain -6

# A second of noise, for one-shots that overlap however late the second one starts.
sox -R -n -r 44100 -c 1 -C 0 noise_second.ogg synth 1 whitenoise gain -12

# The length bound at 8,000 Hz: exactly 30 s is played, a tenth of a second more is refused.
sox -R -n -r 8000 -c 1 -C 0 quiet_30s.ogg synth 30 sine 441 gain -40
sox -R -n -r 8000 -c 1 -C 0 quiet_30s_and_more.ogg synth 30.1 sine 441 gain -40

# The game's shot with a damaged setup header, its page checksums set right so that it passes
# every page check: its first codebook claims over a million entries, sparse, so the decoder
# sets aside a table of a megabyte for them and gives up part way through.
python3 - ../gun.ogg damaged_setup.ogg <<'PYTHON'
import sys

def ogg_crc(page):
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
    return crc

def pages(data):
    at = 0
    while at < len(data):
        segments = data[at + 26]
        length = 27 + segments + sum(data[at + 27:at + 27 + segments])
        yield at, length
        at += length

data = bytearray(open(sys.argv[1], 'rb').read())
header_page = list(pages(data))[1][0]  # the comment header, then the setup header
lacing = data[header_page + 27:header_page + 27 + data[header_page + 26]]
comment_length = 0
for value in lacing:
    comment_length += value
    if value < 255:
        break
setup = header_page + 27 + len(lacing) + comment_length
# After the packet type, "vorbis" and the codebook count: the sync pattern, two bytes of
# dimensions, three of entries, then the ordered and sparse bits.
codebook = setup + 8
data[codebook + 7] = 0x10
data[codebook + 8] = (data[codebook + 8] & ~1) | 2
for at, length in pages(data):
    data[at + 22:at + 26] = b'\0\0\0\0'
    data[at + 22:at + 26] = ogg_crc(data[at:at + length]).to_bytes(4, 'little')
open(sys.argv[2], 'wb').write(data)
PYTHON
