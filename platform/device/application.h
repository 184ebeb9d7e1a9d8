// Quitting: game code asks, the program's main loop observes and ends the run.
#pragma once

namespace tt::Application {

void Quit();
bool quitRequested();
void ResetQuit();  // for a program that runs again, and for tests

}  // namespace tt::Application
