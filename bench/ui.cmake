# Window tools run by hand: the off-screen capture and the timing probe.
add_executable(capture_fenetre capture_fenetre.cpp)
target_link_libraries(capture_fenetre PRIVATE simu_ui util)
add_executable(probe_cadence probe_cadence.cpp)
target_link_libraries(probe_cadence PRIVATE simu_ui util)
