# Outputs probe: one tick's fan-out to the serial pty, the virtual port, 100 TCP clients and UDP.
add_executable(bench_sorties_diffusion ${CMAKE_CURRENT_LIST_DIR}/bench_sorties_diffusion.cpp)
target_include_directories(bench_sorties_diffusion PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun
                           ${PROJECT_SOURCE_DIR}/tests/outputs)
target_link_libraries(bench_sorties_diffusion PRIVATE simu_outputs simu_serial Qt6::Test util)

# The real schedule of a run, alone then with 100 TCP clients one of which never reads.
add_executable(probe_cadence_sorties ${CMAKE_CURRENT_LIST_DIR}/probe_cadence_sorties.cpp)
target_include_directories(probe_cadence_sorties PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun
                           ${PROJECT_SOURCE_DIR}/tests/session)
target_link_libraries(probe_cadence_sorties PRIVATE simu_session Qt6::Widgets Qt6::Test util)
