# The program without a window, run by hand: CPU and memory per tick against the window's, and
# the real process at the fastest schedule its command line allows.
add_executable(probe_headless probe_headless.cpp)
target_include_directories(probe_headless PRIVATE ${PROJECT_SOURCE_DIR}/tests/commun)
target_link_libraries(probe_headless PRIVATE simu_ui simu_headless Qt6::Test util)
target_compile_definitions(probe_headless PRIVATE PROJECT1="$<TARGET_FILE:Project1>")
add_dependencies(probe_headless Project1)
