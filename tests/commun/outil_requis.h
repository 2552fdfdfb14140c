#pragma once
// A test that cannot run here for want of a tool or a privilege (gpsd, pynmea2, root's chattr,
// a private mount): skipped with its message on a developer's machine, failed under CI
// (CI set, other than "false" or "0"), where every tool is installed and a skip would hide a
// test that never ran.
#include <cstdlib>
#include <cstring>

inline bool sous_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

// Qt Test: in place of QSKIP(message).
#define SAUTER_OU_ECHOUER(message)                                                                           \
    do {                                                                                                     \
        if (sous_ci())                                                                                       \
            QFAIL("missing under CI: " message);                                                             \
        QSKIP(message);                                                                                      \
    } while (false)

// GoogleTest: in place of GTEST_SKIP() << message.
#define SAUTER_OU_ECHOUER_GTEST(message)                                                                     \
    do {                                                                                                     \
        if (sous_ci())                                                                                       \
            FAIL() << "missing under CI: " << (message);                                                     \
        GTEST_SKIP() << (message);                                                                           \
    } while (false)
