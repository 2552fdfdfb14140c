# Session probes, run by hand: the schedule at a rate over a pseudo-terminal.
add_executable(probe_alignement ${CMAKE_CURRENT_LIST_DIR}/probe_alignement.cpp)
target_include_directories(probe_alignement PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun)
target_link_libraries(probe_alignement PRIVATE simu_session Qt6::Widgets Qt6::Test util)
