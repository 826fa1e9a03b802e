// The log lives in runtime/log/, below every other runtime folder (the store writes to it too);
// this header keeps the older include path working.
#pragma once
#include "runtime/log/log.hpp"
