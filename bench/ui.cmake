# Window tools run by hand: the off-screen captures, the timing probe and the receive flood probe.
# All set up COM1 with the tests' pseudo-terminal helpers.
foreach(outil capture_fenetre capture_itineraire probe_cadence probe_flot_reception)
    add_executable(${outil} ${outil}.cpp)
    target_include_directories(${outil} PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun)
    target_link_libraries(${outil} PRIVATE simu_ui Qt6::Test util)
endforeach()
# The map and sky views: redraw time and the trail's memory.
add_executable(probe_vues ${CMAKE_CURRENT_LIST_DIR}/probe_vues.cpp)
target_link_libraries(probe_vues PRIVATE simu_vues_dessin)
add_executable(probe_vues_cadence ${CMAKE_CURRENT_LIST_DIR}/probe_vues_cadence.cpp)
target_include_directories(probe_vues_cadence PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun)
target_link_libraries(probe_vues_cadence PRIVATE simu_ui Qt6::Test util)
