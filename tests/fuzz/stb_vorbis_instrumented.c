/* The decoder itself, built from Debian's stb_vorbis source with the fuzzer's instrumentation, in
 * place of the uninstrumented copy in libstb that the game links. */
#include <stb_vorbis.h>
