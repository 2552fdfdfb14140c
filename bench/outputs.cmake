# Outputs probe: one tick's fan-out to the serial pty, the virtual port, 100 TCP clients and UDP.
add_executable(bench_sorties_diffusion ${CMAKE_CURRENT_LIST_DIR}/bench_sorties_diffusion.cpp)
target_include_directories(bench_sorties_diffusion PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun
                           ${PROJECT_SOURCE_DIR}/tests/outputs)
target_link_libraries(bench_sorties_diffusion PRIVATE simu_outputs simu_serial Qt6::Test util)
