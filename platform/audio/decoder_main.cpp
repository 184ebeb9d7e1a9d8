// torquetown-decode: the game starts it for each music file the player picks.
#include "platform/audio/music_decoder.h"

int main(int argc, char** argv) { return tt::music_decoder::Main(argc, argv); }
