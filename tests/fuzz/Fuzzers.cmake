# Makes a program <x>_fuzzer of each <module>/<x>_fuzzer.cpp; it runs with that module loaded.

# With every module, since `ipc` loads its extensions by name.
add_custom_target(fuzzers DEPENDS ${libraries})

file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/*_fuzzer.cpp)
foreach(source IN LISTS fuzzers)
    cmake_path(GET source STEM fuzzer)
    cmake_path(GET source PARENT_PATH directory)
    cmake_path(GET directory FILENAME module)
    add_executable(${fuzzer} ${source} tests/fuzz/entry.cpp tests/support/runtime.cpp)
    target_include_directories(${fuzzer} PRIVATE tests)
    target_compile_definitions(${fuzzer} PRIVATE TESTED_MODULE="${module}")
    target_link_libraries(${fuzzer} PRIVATE vornixad::${module})
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${fuzzer})
endforeach()

# The readers of system files and of commands' output are private to their module, so the fuzzer compiles them itself.
set(readers
    base/text misc/hosts_file misc/loader_output misc/shadow_file misc/yum_conf_file network/interfaces_file
    service/sshd_config_file service/systemctl_output)
list(TRANSFORM readers REPLACE ".+" "source/vxa_admin/\\0.cpp")
target_sources(system_files_fuzzer PRIVATE ${readers})
target_include_directories(system_files_fuzzer PRIVATE source/vxa_admin)
