#pragma once
// What the sky plot shows: the satellites of the last burst that had GSV sentences.
#include "lecture_rafale.h"

#include <vector>

class Modele_ciel {
public:
    void definir(std::vector<Satellite_lu> satellites) { satellites_ = std::move(satellites); }
    const std::vector<Satellite_lu>& satellites() const { return satellites_; }

private:
    std::vector<Satellite_lu> satellites_;
};
