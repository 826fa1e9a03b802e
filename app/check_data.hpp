// `--check-data`: loads every asset of the assets folder and reports each error with its file
// and field. Returns the number of errors found.
#pragma once
#include <iosfwd>
#include <string>

namespace app {

int checkData(const std::string& assetsDir, std::ostream& out);

}  // namespace app
