// Material slots shared by every car mesh: sub-mesh i of a car renderer takes
// material i of the car's list, so one list serves the body, parts and rims.
#pragma once

namespace tt::cars {

enum Slot : int {
    kPaint = 0,   // the model's body paint ("CorCarro")
    kGlass,       // tinted windows
    kTrim,        // black plastic: bumpers, grilles, seals
    kChrome,      // bright metal: tips, handles, grille bars
    kHeadLamp,    // head-light lenses
    kTailLamp,    // red tail-light lenses
    kMirror,      // side-mirror caps ("CorRetrovisor")
    kRim,         // the model's rims material
    kTyre,        // rubber
    kInterior,    // seats and dashboard
    kSound,       // sound-box carpet ("soundMaterial")
    kSpeaker,     // big-speaker face ("bigSpeakerMaterial")
    kCarbon,      // dark weave for carbon parts
    kAmber,       // indicators and spot lamps
    kSlotCount
};

}  // namespace tt::cars
