#include "puits.h"

#include "moc_puits.cpp"
