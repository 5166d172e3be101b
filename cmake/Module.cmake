# vornixad_add_module(<name> [PREFIX <prefix>] [DEPENDS <module>...] [LIBRARIES <library>...])
#
# Builds libvornixad-<name>.so, as the target vornixad::<name>, from every source file below the current directory.
# PREFIX starts the module's function names, where that is not its name. DEPENDS are the modules that it calls,
# LIBRARIES the system's libraries, which stay private to it.
function(vornixad_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 module "" PREFIX "DEPENDS;LIBRARIES")
    if(NOT module_PREFIX)
        set(module_PREFIX ${name})
    endif()
    list(TRANSFORM module_DEPENDS PREPEND vornixad::)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.hpp)
    _vornixad_refuse_foreign_includes(${sources})

    set(target vornixad-${name})
    add_library(${target} SHARED ${sources})
    add_library(vornixad::${name} ALIAS ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
    target_include_directories(${target}
        PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
        PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE PB_THIS_MODULE=${name} PB_THIS_PREFIX=${module_PREFIX})
    # A definition that strays from its declaration would silently become an unexported C++ overload.
    target_compile_options(${target} PRIVATE -Wmissing-declarations)
    target_link_libraries(${target} PUBLIC ${module_DEPENDS} PRIVATE ${module_LIBRARIES})
    target_link_options(${target} PRIVATE
        LINKER:-Bsymbolic-functions
        LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map)
    # Clang leaves a sanitizer's runtime to the program, so there a library cannot be complete.
    if(NOT (VORNIXAD_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES Clang))
        target_link_options(${target} PRIVATE LINKER:-z,defs)
    endif()
    set_property(GLOBAL APPEND PROPERTY VORNIXAD_MODULES ${name})
endfunction()

# Only a module's own directory is on its include path, so ".." is the one way to another's private headers.
function(_vornixad_refuse_foreign_includes)
    foreach(source IN LISTS ARGN)
        file(STRINGS ${source} includes REGEX "^#include [\"<].*\\.\\./")
        if(includes)
            message(SEND_ERROR "${source}: ${includes}: name a header from the module's root or from include/")
        endif()
    endforeach()
endfunction()
