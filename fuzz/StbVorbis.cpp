// The Ogg Vorbis decoder compiled into the audio fuzz target with the fuzzer's instrumentation, so
// that its code is covered and checked too; its definitions take the place of the shared
// library's in that program.
#include <stb/stb_vorbis.h>
