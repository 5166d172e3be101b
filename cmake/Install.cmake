# `cmake --install`: the layout that the runtime paths expect, the headers, and a package for `find_package(vornixad)`.

include(CMakePackageConfigHelpers)

# The loader looks for modules beside the host, so the `libraries` go to bin/ too.
install(TARGETS vornixad-ldr ${libraries} EXPORT vornixad
    RUNTIME DESTINATION bin LIBRARY DESTINATION bin INCLUDES DESTINATION include)
install(DIRECTORY include/ DESTINATION include)
install(DIRECTORY DESTINATION res)
install(FILES packaging/vornixad.service packaging/vornixad-update.service DESTINATION lib/systemd/system)

configure_file(packaging/install-info.in install-info @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/install-info DESTINATION .)

install(EXPORT vornixad FILE vornixad-config.cmake NAMESPACE vornixad:: DESTINATION lib/cmake/vornixad)
# The loader takes modules of this very version only.
write_basic_package_version_file(vornixad-config-version.cmake COMPATIBILITY ExactVersion)
install(FILES ${PROJECT_BINARY_DIR}/vornixad-config-version.cmake DESTINATION lib/cmake/vornixad)
