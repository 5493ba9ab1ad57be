#pragma once
// The ring of faces that the up and down keys step through: 0 is the built-in face, 1 ... N the skins.

namespace zubo {

// The index one step of delta (+1, -1, or 0 to re-check) away from index in a ring of the built-in
// face and skinCount skins. An index below -(skinCount + 1) stays negative, as a truncating
// remainder leaves it.
int StepSkinIndex(int index, int delta, int skinCount);

}  // namespace zubo
