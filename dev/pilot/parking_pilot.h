// "Parking Pilot": the parking challenge driven by a pilot that backs into
// the reverse lot's bay or parks at the parallel lot's kerb on a gamepad
// (stick to steer, triggers for the pedals, A for the handbrake) and prints
// what it did as scripted input, so the scripts that win those lots can be
// made again whenever the cars drive differently:
//
//   torquetown-save --save-dir D set Parking 2   (or 3; the lot to drive)
//   echo "5 tap GoButton" > go.txt
//   torquetown --headless --seed 7 --scene "Parking Pilot" --save-dir D --input go.txt --frames 2500 > run.txt
//
// run.txt then holds the events after the go tap; played after that tap in
// the scene Parking, they drive the same run to the frame. "Parking Pilot
// Keys" drives the same way on the keyboard (W, S, A, D, Space).
#pragma once

namespace tt {

void RegisterParkingPilotScene();

}  // namespace tt
