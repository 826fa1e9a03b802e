/*
 * Keeps the one journal that all probes write to and the tests read, and registers CoreProbe so
 * that data files can name it.
 */
#include "tests/runtime/core_probe.hpp"

namespace coretest {

std::vector<std::string>& journal() {
    // Made on first use and shared by all tests of the program, which is why the fixtures clear
    // it.
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> journalOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : journal())
        if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
}

void note(const std::string& line) { journal().push_back(line); }

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += (s.empty() ? "" : " ") + l;
    return s;
}

RT_REGISTER_COMPONENT(CoreProbe);

}  // namespace coretest
