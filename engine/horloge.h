#pragma once
#include <functional>
#include <string>

// Gives the local time of day as text; injected so that tests pin it.
using Horloge = std::function<std::string()>;

// The machine's local time of day as "HH:mm:ss", 24-hour.
std::string heure_locale_systeme();
