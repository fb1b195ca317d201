# Turns every file of a folder into a byte array compiled into the target,
# with a table from the file's name (without extension) to its bytes.
function(embed_resources target folder)
  file(GLOB resource_files CONFIGURE_DEPENDS ${folder}/*)
  set(out ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DFOLDER=${folder} -P ${CMAKE_SOURCE_DIR}/cmake/WriteResources.cmake
    DEPENDS ${resource_files} ${CMAKE_SOURCE_DIR}/cmake/WriteResources.cmake
    COMMENT "Embedding resources")
  target_sources(${target} PRIVATE ${out})
endfunction()
