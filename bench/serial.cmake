# Serial benchmarks: the receive pane handler and one tick's emission with the log.
file(GLOB BENCH_serial CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bench_serial_*.cpp)
foreach(source ${BENCH_serial})
    get_filename_component(nom ${source} NAME_WE)
    add_executable(${nom} ${source})
    target_link_libraries(${nom} PRIVATE simu_serial simu_panneaux benchmark::benchmark)
endforeach()

add_executable(probe_rs232_cfg ${CMAKE_CURRENT_LIST_DIR}/probe_rs232_cfg.cpp)
target_link_libraries(probe_rs232_cfg PRIVATE simu_serial)
# The receive pane's memory after a long run, run by hand.
add_executable(probe_memoire_reception ${CMAKE_CURRENT_LIST_DIR}/probe_memoire_reception.cpp)
target_link_libraries(probe_memoire_reception PRIVATE simu_panneaux)
