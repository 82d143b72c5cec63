# quillmark_add_module(<name> SOURCES <files...> LIBS <targets...>)
# A module that the application library loads on first use (platform/private_module.h), so that
# its libraries stay out of the start-up. It is built beside libquillmark_app.so, where the loader
# looks for it, and installed into the same private folder (where a module that links the app
# library finds it through its RUNPATH). The static libraries it links are kept local to it: their
# code then never binds to a symbol of the same name in the app.
function(quillmark_add_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} quillmark_flags)
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "$<TARGET_FILE_DIR:quillmark_app>")
    if(quillmark_app IN_LIST ARG_LIBS)
        set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
    endif()
    add_dependencies(quillmark_modules ${name})
endfunction()
