// The languages the game offers: the list file content/languages/languages.json
// gives their order (the stored "Language" number is an index into it), the
// name the menu shows and a description of the flag the menu draws; each entry
// names its text file in the same folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "shell/language_data.h"

namespace tt {

// One layer of a flag, in flag space: x across the width, y down the height,
// both 0 … 1 from the top left. Lengths that must stay round (disc and dot
// radii) are fractions of the height.
struct FlagShape {
    enum class Kind {
        Stripes,  // equal or weighted bands across the whole flag
        Rect,     // a filled box
        Diamond,  // a rhombus touching the middles of its box's sides
        Disc,     // a filled circle
        Dots,     // a grid of small discs filling a box (stars of a canton)
    };
    Kind kind = Kind::Rect;
    bool vertical = false;          // Stripes: bands side by side instead of stacked
    std::vector<Color> colors;      // Stripes: one per band; others: one
    std::vector<float> weights;     // Stripes: relative band sizes (all 1 when not given)
    float x = 0, y = 0, w = 1, h = 1;  // Rect, Diamond, Dots: the box
    float cx = 0.5f, cy = 0.5f;        // Disc: the centre
    float radius = 0;                  // Disc, Dots
    int rows = 0, columns = 0;         // Dots
};

struct FlagDescription {
    float aspect = 1.5f;  // width / height
    std::vector<FlagShape> shapes;  // drawn in order, later over earlier
};

// What a flag costs to draw: each band, box, diamond, disc and dot is one part.
// The menu paints every language's flag at its start, so both one flag and
// the whole list are held to a number of parts (a flag of 50 stars on 13
// stripes has 64).
std::size_t FlagParts(const FlagShape& shape);
constexpr std::size_t kMaxFlagParts = 500;
constexpr std::size_t kMaxFlagPartsInList = 1000;

struct LanguageInfo {
    std::string file;  // the text file, in the list's folder
    std::string name;  // the language's own name ("Português")
    FlagDescription flag;
};

struct LanguageSet {
    std::vector<LanguageInfo> infos;  // index = stored "Language"
    std::vector<LanguageData> texts;  // same order
};

// Reads the list file and every language file of `dir`. Returns an empty
// string on success; otherwise the message names the file and the entry or key
// at fault, and `out` is left as it was.
std::string LoadLanguageSet(const std::filesystem::path& dir, LanguageSet& out);

// The languages loaded at start (content/languages), shared by every scene's
// translator. LoadGameLanguages fills it; the start stops on a non-empty reply.
std::string LoadGameLanguages();
const LanguageSet& GameLanguages();
void SetGameLanguages(LanguageSet set);

}  // namespace tt
