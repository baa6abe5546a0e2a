include(VornSettings)

# The bundled demo content: the packaging tool turns the source tree demo/ into the packaged
# content folder build/demo as part of the default build. The glob is made even while demo/
# is missing so that its first files bring the target in at the next build.
file(GLOB_RECURSE VORN_DEMO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*)
if(TARGET vorn-pack AND VORN_DEMO_SOURCES)
  set(stamp ${CMAKE_BINARY_DIR}/generated/demo.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/demo
    # The version of demo/game.json (MainVersion.SubVersion.UpdateVersion).
    COMMAND $<TARGET_FILE:vorn-pack> content ${CMAKE_SOURCE_DIR}/demo ${CMAKE_BINARY_DIR}/demo --version 1.0.0
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS vorn-pack ${VORN_DEMO_SOURCES}
    COMMENT "Packing the demo content into ${CMAKE_BINARY_DIR}/demo"
    VERBATIM)
  add_custom_target(vorn_demo_content ALL DEPENDS ${stamp})
endif()
