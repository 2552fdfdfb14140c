# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64), POSIX threads
# flavour so that std::thread and std::mutex exist. Programs are linked statically (libstdc++,
# libgcc, winpthread) so that they run under wine or on Windows without the compiler's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The tests run under wine, found on the build machine.
find_program(SIMU_WINE wine)
if(SIMU_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SIMU_WINE})
endif()
