# Serial benchmarks: the receive pane handler and one tick's emission with the log.
file(GLOB BENCH_serial CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bench_serial_*.cpp)
foreach(source ${BENCH_serial})
    get_filename_component(nom ${source} NAME_WE)
    add_executable(${nom} ${source})
    target_link_libraries(${nom} PRIVATE simu_serial simu_session simu_panneaux benchmark::benchmark)
endforeach()

add_executable(probe_rs232_cfg ${CMAKE_CURRENT_LIST_DIR}/probe_rs232_cfg.cpp)
target_link_libraries(probe_rs232_cfg PRIVATE simu_serial)
# The receive pane's memory after a long run, run by hand.
add_executable(probe_memoire_reception ${CMAKE_CURRENT_LIST_DIR}/probe_memoire_reception.cpp)
target_link_libraries(probe_memoire_reception PRIVATE simu_panneaux)
# The port's delays, run by hand: the send's give-up, and a vanished far end.
add_executable(probe_delais_serie ${CMAKE_CURRENT_LIST_DIR}/probe_delais_serie.cpp)
target_include_directories(probe_delais_serie PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun)
target_link_libraries(probe_delais_serie PRIVATE simu_serial Qt6::Test util)
