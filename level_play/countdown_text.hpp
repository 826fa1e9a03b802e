// The level countdown's label: whole minutes and the remaining seconds rounded to the nearest
// whole second (halves to the even neighbour), a rounded 60 carrying into the minutes, each
// written with at least two digits: 125.2 s reads "02:05", 119.6 s reads "02:00".
#pragma once
#include <string>

std::string countdownText(float secondsLeft);
