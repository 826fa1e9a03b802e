// The data tree type, forward-declared: only the few files that parse include the full header.
#pragma once
#include <nlohmann/json_fwd.hpp>

namespace rt {
using Json = nlohmann::json;
}
