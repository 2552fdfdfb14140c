# Engine benchmarks.
add_executable(bench_tick ${CMAKE_CURRENT_LIST_DIR}/bench_tick.cpp)
target_link_libraries(bench_tick PRIVATE simu_engine benchmark::benchmark_main)
if(NOT WIN32)
    add_executable(bench_journal ${CMAKE_CURRENT_LIST_DIR}/bench_journal.cpp)
    target_link_libraries(bench_journal PRIVATE simu_engine benchmark::benchmark_main)
endif()
add_executable(bench_ciel ${CMAKE_CURRENT_LIST_DIR}/bench_ciel.cpp)
target_link_libraries(bench_ciel PRIVATE simu_engine benchmark::benchmark_main)
