// "TimeRace Pilot": the time race driven by a pilot that follows the middle
// of the road on a gamepad (stick to steer, triggers for gas and brake) and
// prints what it did as scripted input, so a script that finishes a track
// can be made again whenever the cars drive differently:
//
//   echo "5 tap GoButton" > go.txt
//   torquetown --headless --seed 7 --scene "TimeRace Pilot" --input go.txt --frames 4300 > run.txt
//
// run.txt then holds the events after the go tap; played after that tap in
// the scene TimeRace, they drive the same run to the frame.
#pragma once

namespace tt {

// Registers "TimeRace Pilot" and the parking pilots (dev/pilot/parking_pilot.h).
void RegisterPilotScenes();

}  // namespace tt
