// torquetown-sounds DIR: writes every synthesised effect as DIR/<name>.wav,
// to listen to them or look at them in a sound editor.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/audio/synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: torquetown-sounds DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A folder that already exists is no error, so the tool can be run again on the same one.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "torquetown-sounds: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<tt::AudioClipPtr> clips = tt::Synth::MakeAllEffects();
    // The loops join the same list, so they are saved and reported just like the effects.
    clips.push_back(tt::Synth::MakeEngineLoop(false));
    clips.push_back(tt::Synth::MakeEngineLoop(true));
    clips.push_back(tt::Synth::MakeHornLoop());
    clips.push_back(tt::Synth::MakeSkidLoop());
    for (const auto& clip : clips) {
        std::string error;
        // The clip's name alone decides the file, so two clips with one name would share a path.
        auto path = dir / (clip->name() + ".wav");
        // The first failure ends the run; files saved before it stay in the folder.
        if (!clip->SaveWav(path, &error)) {
            std::fprintf(stderr, "torquetown-sounds: %s\n", error.c_str());
            return 1;
        }
        std::printf("%-12s %.3f s  %s\n", clip->name().c_str(), clip->length(), path.c_str());
    }
    return 0;
}
