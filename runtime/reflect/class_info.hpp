// The class metadata lives with the object model that reads it: runtime/core/class_info.hpp.
#pragma once
#include "runtime/core/class_info.hpp"
