#pragma once
// The basic CNC text of a sheet: a compact program of steps "L" level,
// "C" position and "N" (a cut of the layout) or "V" (an inserted move), with
// each position relative to the preceding line of the same direction.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/my_ansi_string.h"

#include <cstdint>

struct CncStep {
    int32_t level = 0;
    int32_t position = 0;
    // The layout cut the step stands for; -1 for an inserted step.
    int32_t cutIndex = 0;
};

// Expects the cuts in the order of BuildCutSequence. Writes the text (steps of
// level up to stages) and the layout's CNC move list (every step). A layout
// without cuts gets the empty text and keeps its move list.
void BuildBasicCncText(Cut2DXChromosome& layout, MyAnsiString& text, int32_t stages);
