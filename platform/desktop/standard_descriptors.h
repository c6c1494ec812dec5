// Standard input, output and error, whichever of them the program was started without.
#pragma once

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null.  Called first thing in main:
// otherwise the next descriptors opened (an X connection, the eventfd, a sound file) would take
// their numbers, and a message to standard error would be written into one of them.
void open_missing_standard_descriptors();
