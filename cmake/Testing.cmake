# How test programs are built and started. Every test runs inside scripts/sandbox.

find_package(GTest REQUIRED)

# vornixad_add_sandboxed_test(<name> <command>...)
function(vornixad_add_sandboxed_test name)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/sandbox ${ARGN})
    # Beside real-time work on every core a test gets a twentieth of one, so a test of 12 s takes four minutes.
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "VORNIXAD_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# vornixad_add_module_tests(<module>)
#
# Makes a program <module>_<x>_test of each <x>_test.cpp below tests/<module>; it runs with the module loaded. The
# other sources there go into the library <module>_test_support, which all of the module's tests link.
function(vornixad_add_module_tests module)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${module}/*_test.cpp)
    if(NOT tests)
        return()
    endif()
    file(GLOB_RECURSE helpers CONFIGURE_DEPENDS ${module}/*.cpp)
    list(FILTER helpers EXCLUDE REGEX "_test\\.cpp$|/fixtures/")

    set(support ${module}_test_support)
    add_library(${support} STATIC support/main.cpp ${helpers})
    target_compile_definitions(${support} PRIVATE TESTED_MODULE="${module}")
    target_link_libraries(${support} PUBLIC test_support vornixad::${module})

    foreach(source IN LISTS tests)
        cmake_path(GET source STEM stem)
        set(test ${module}_${stem})
        add_executable(${test} ${source})
        target_link_libraries(${test} PRIVATE ${support})
        vornixad_add_sandboxed_test(${test} $<TARGET_FILE:${test}>)
    endforeach()
endfunction()
