# The program without a window, run by hand: CPU and memory per tick against the window's, and
# the real process at the fastest schedule its command line allows.
add_executable(probe_headless probe_headless.cpp)
target_include_directories(probe_headless PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun)
target_link_libraries(probe_headless PRIVATE simu_ui simu_headless Qt6::Test util)
target_compile_definitions(probe_headless PRIVATE PROJECT1="$<TARGET_FILE:Project1>")
add_dependencies(probe_headless Project1)
# The floor a sender of the same bytes can reach, and the probe that runs the simulator beside it
# at 10 Hz: CPU, slot to first byte on TCP, period, idle and under load.
add_executable(plancher_nmea plancher_nmea.cpp)
add_executable(probe_plancher probe_plancher.cpp)
target_include_directories(probe_plancher PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun)
target_link_libraries(probe_plancher PRIVATE simu_session Qt6::Widgets)
target_compile_definitions(probe_plancher PRIVATE PROJECT1="$<TARGET_FILE:Project1>"
                                                  PLANCHER="$<TARGET_FILE:plancher_nmea>")
add_dependencies(probe_plancher Project1 plancher_nmea)
