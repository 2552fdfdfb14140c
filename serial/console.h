#pragma once
#include <QString>

#include <sys/types.h>

// Whether the character device `numero` is a system console: /dev/tty, /dev/console, a virtual
// terminal /dev/tty0../dev/tty63, or a device that the kernel's console list (`liste`, lines
// ending in "major:minor") names. NMEA must never be written there.
bool est_console(dev_t numero, const QString& liste = QStringLiteral("/proc/consoles"));
