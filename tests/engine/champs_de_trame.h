#pragma once
// A sentence's fields between its '$' and its '*', the address first; an empty last field kept.
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> champs(const std::string& trame) {
    std::vector<std::string> v;
    std::stringstream flux(trame.substr(1, trame.find('*') - 1));
    std::string c;
    while (std::getline(flux, c, ','))
        v.push_back(c);
    if (!trame.empty() && trame[trame.find('*') - 1] == ',')
        v.emplace_back();
    return v;
}
