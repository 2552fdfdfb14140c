#pragma once
#include <QString>

#include <sys/types.h>

// Whether the character device `numero` is a system console: /dev/tty, /dev/console, a virtual
// terminal /dev/tty0../dev/tty63, or a device that the kernel's console list (`liste`, lines
// ending in "major:minor") names. NMEA must never be written there.
bool est_console(dev_t numero, const QString& liste = QStringLiteral("/proc/consoles"));

// Whether the character device `numero` at `chemin` is the pseudo-terminal multiplexer (5:2,
// /dev/ptmx or /dev/pts/ptmx): opening it makes a new pseudo-terminal whose other end nobody
// holds, so NMEA written there reaches no one.
bool est_multiplexeur_pty(dev_t numero, const QString& chemin);
