#pragma once
// The pictures of a headless run: both models fed from every burst as sent, the map and the sky
// written as PNG when the run ends, off screen (the Qt platform "offscreen" unless one is set).
#include "reglages.h"
#include "vues_headless.h"

// Nothing to do (empty functions) when the run asks for no picture.
Vues_headless vues_headless(const Reglages& reglages);
