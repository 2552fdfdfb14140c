# One ctest entry per test function of a Qt Test program, so that a long program runs in parallel:
# tests_par_fonction(cible [propriétés de test...]) registers `cible.fonction`, each running
# `cible fonction` (all of that function's data rows) with the properties given. The functions are
# the program's own `-functions` listing, read after each link, as gtest_discover_tests does.
set(TESTS_PAR_FONCTION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/tests_par_fonction_liste.cmake)

function(tests_par_fonction cible)
    set(liste ${CMAKE_CURRENT_BINARY_DIR}/${cible}_fonctions.cmake)
    # A semicolon would split the command's argument: the script splits at '|' instead.
    string(REPLACE ";" "|" proprietes "${ARGN}")
    add_custom_command(
        TARGET ${cible} POST_BUILD BYPRODUCTS ${liste}
        COMMAND ${CMAKE_COMMAND} -D PROGRAMME=$<TARGET_FILE:${cible}> -D NOM=${cible} -D SORTIE=${liste}
                "-D PROPRIETES=${proprietes}" -P ${TESTS_PAR_FONCTION_SCRIPT}
        VERBATIM)
    # Until the program is built, one entry that says so.
    if(NOT EXISTS ${liste})
        file(WRITE ${liste} "add_test(${cible}.non_construit ${CMAKE_COMMAND} -E false)\n")
    endif()
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${liste})
endfunction()
