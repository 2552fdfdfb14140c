# Replay probe, run by hand: a 1 GB log read as it plays, memory and time.
add_executable(probe_rejeu_1go ${CMAKE_CURRENT_LIST_DIR}/probe_rejeu_1go.cpp)
target_link_libraries(probe_rejeu_1go PRIVATE simu_sources)
