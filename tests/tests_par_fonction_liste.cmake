# Run after a Qt Test program is linked (see tests_par_fonction.cmake): writes SORTIE, the ctest
# entries NOM.fonction, one per line of `PROGRAMME -functions`, with the test properties
# PROPRIETES (name|value pairs).
set(ENV{QT_QPA_PLATFORM} offscreen)
# The listing only: a leak report at exit would hide nothing the tests themselves miss.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND ${PROGRAMME} -functions OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs
                RESULT_VARIABLE resultat TIMEOUT 60)
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" fonctions "${sortie}")
if(NOT resultat EQUAL 0 OR NOT fonctions)
    message(FATAL_ERROR "${PROGRAMME} -functions: ${resultat}\n${sortie}\n${erreurs}")
endif()
string(REPLACE "|" ";" proprietes "${PROPRIETES}")
set(texte "")
foreach(fonction ${fonctions})
    string(REPLACE "()" "" fonction "${fonction}")
    string(APPEND texte "add_test(${NOM}.${fonction} [==[${PROGRAMME}]==] ${fonction})\n")
    if(proprietes)
        string(APPEND texte "set_tests_properties(${NOM}.${fonction} PROPERTIES")
        foreach(p ${proprietes})
            string(APPEND texte " [==[${p}]==]")
        endforeach()
        string(APPEND texte ")\n")
    endif()
endforeach()
# Rewritten only when it changes, so ctest sees a stable file between builds.
file(CONFIGURE OUTPUT ${SORTIE} CONTENT "${texte}" @ONLY)
