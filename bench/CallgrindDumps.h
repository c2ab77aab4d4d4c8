#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace ZorvikBench {

// The dumps a program made under callgrind through client requests ("PREFIX.1", "PREFIX.2", ...):
// each one's name (what the request named) and its total instructions, in order; a dump without
// a name or a total is left out.
inline std::vector<std::pair<std::string, double>> ReadCallgrindDumps(const std::string& prefix)
{
    std::vector<std::pair<std::string, double>> dumps;
    const std::string trigger = "Client Request: ";
    for (int dump = 1;; ++dump) {
        std::ifstream file(prefix + "." + std::to_string(dump));
        if (!file)
            break;
        std::string line;
        std::string name;
        double total = -1.0;
        while (std::getline(file, line)) {
            if (line.rfind("desc: Trigger:", 0) == 0 && line.find(trigger) != std::string::npos)
                name = line.substr(line.find(trigger) + trigger.size());
            else if (line.rfind("totals:", 0) == 0)
                total = std::atof(line.substr(line.find(':') + 1).c_str());
        }
        if (!name.empty() && total >= 0.0)
            dumps.emplace_back(name, total);
    }
    return dumps;
}

} // namespace ZorvikBench
