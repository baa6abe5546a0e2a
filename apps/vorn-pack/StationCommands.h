#pragma once
// The space station's editing-time tools:
//   vorn-pack station-tasks SCENE OUTDIR
//       loads the scene description SCENE (a station scene: a SpaceStationManager on the
//       station's root object, task groups "Space_Station_<n>" with two-digit pieces), runs
//       the task builder on it as the scene editor would, and writes the tasks file that the
//       content ships: OUTDIR followed by the manager's save folder (by default
//       OUTDIR/SpaceStation/tasks.json).
// Exit codes: 0 done, 1 bad input (unreadable or damaged scene, no station manager, a task
// group the builder could not number: the file is still written without it), 2 bad arguments.

// True when argv names one of these commands; the exit code is then in `code`.
bool RunStationCommand(int argc, char** argv, int& code);
