# Routes: loading a GPX route of 10^4 to 10^6 points (time and memory), and a step of the follower
# at the start and at the end of a route of 10^6 points.
add_executable(bench_itineraire ${CMAKE_CURRENT_LIST_DIR}/bench_itineraire.cpp)
target_link_libraries(bench_itineraire PRIVATE simu_itineraires benchmark::benchmark_main)
add_executable(probe_itineraire ${CMAKE_CURRENT_LIST_DIR}/probe_itineraire.cpp)
target_link_libraries(probe_itineraire PRIVATE simu_itineraires)
