// Quitting: game code asks, the program's main loop observes and ends the run.
#pragma once

namespace tt::Application {

void Quit();
bool quitRequested();
void ResetQuit();  // for a program that runs again, and for tests
// SIGTERM and SIGINT ask to quit like the quit button, so the main loop ends
// the run the normal way (saves flushed). Left alone where the caller's shell
// ignores them (a background job); a second signal ends the program at once.
void QuitOnTerminationSignals();

}  // namespace tt::Application
