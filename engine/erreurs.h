#pragma once
// Errors that end the handler in progress; the window shows what() in its error box.
// Messages are Windows-1252 bytes, in French, as the operator reads them.
#include <stdexcept>
#include <string>

// A text that is not a whole number where one is needed (time of day split).
class Erreur_conversion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file operation that failed (log, configuration file).
class Erreur_es : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value out of the 48-bit real range.
class Erreur_debordement : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
