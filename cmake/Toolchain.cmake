# Compiler and linker settings shared by every target.

set(VORNIXAD_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")

# The GNU dialects define a macro `unix`, which is the name of one of our modules.
set(CMAKE_C_STANDARD 11)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_EXTENSIONS OFF)

set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_DEBUG "-g1")

set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH $ORIGIN)

add_compile_options(
    -Wall -Wextra -Werror -Wno-missing-field-initializers
    -fstack-protector-strong -fno-semantic-interposition
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # An object's header is still read after its destructor has run.
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-lifetime-dse> -fno-gnu-unique)
else()
    # Like GCC, let an aggregate's base and members be initialised without braces of their own.
    add_compile_options(-Wno-missing-braces)
endif()

if(VORNIXAD_SANITIZE)
    add_compile_options(-fsanitize=${VORNIXAD_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VORNIXAD_SANITIZE})
endif()
