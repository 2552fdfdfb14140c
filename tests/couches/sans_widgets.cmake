# Fails when the program PROGRAMME loads a Qt Widgets or Qt GUI library, directly or through
# another library (the loader's own list, by ldd).
execute_process(COMMAND ldd ${PROGRAMME} OUTPUT_VARIABLE bibliotheques RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "ldd ${PROGRAMME} failed (${code})")
endif()
if(NOT bibliotheques MATCHES "libQt6Core")
    message(FATAL_ERROR "ldd ${PROGRAMME} lists no Qt Core: not the program expected\n${bibliotheques}")
endif()
string(REGEX MATCHALL "libQt6(Widgets|Gui)[^ \t\n]*" interdites "${bibliotheques}")
if(interdites)
    message(FATAL_ERROR "${PROGRAMME} loads ${interdites}")
endif()
message(STATUS "${PROGRAMME}: no Qt Widgets or Qt GUI library")
