# Replay probe, run by hand: a 1 GB log read as it plays, memory and time.
add_executable(probe_rejeu_1go ${CMAKE_CURRENT_LIST_DIR}/probe_rejeu_1go.cpp)
target_link_libraries(probe_rejeu_1go PRIVATE simu_sources)
# The replay's real pace, run by hand: Project1 --headless replaying a 60-second log to standard
# output at the speed-ups given.
add_executable(probe_rejeu_cadence ${CMAKE_CURRENT_LIST_DIR}/probe_rejeu_cadence.cpp)
target_include_directories(probe_rejeu_cadence PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun)
target_link_libraries(probe_rejeu_cadence PRIVATE Qt6::Core)
target_compile_definitions(probe_rejeu_cadence PRIVATE PROJECT1="$<TARGET_FILE:Project1>")
add_dependencies(probe_rejeu_cadence Project1)
