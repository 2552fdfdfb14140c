#pragma once
// A memory figure of a process in kB, from its status file: "VmRSS:" (resident now), "VmHWM:"
// (resident at the peak). -1 when it cannot be read.
#include <cstring>
#include <fstream>
#include <string>

inline long memoire_ko(const char* champ, const std::string& status = "/proc/self/status") {
    std::ifstream f(status);
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind(champ, 0) == 0)
            return std::stol(ligne.substr(std::strlen(champ)));
    return -1;
}
