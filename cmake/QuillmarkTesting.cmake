# quillmark_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per subsystem, registered as one ctest entry of the same name, run
# headless (Qt offscreen platform) with the fixtures folder in QUILLMARK_FIXTURES.
function(quillmark_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                          quillmark_flags)
    target_compile_definitions(${name} PRIVATE
        QUILLMARK_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
        QUILLMARK_ASSETS="${PROJECT_SOURCE_DIR}/assets")
    # Screens reach the keyring and the PDF step through the modules beside the app library.
    if(quillmark_app IN_LIST ARG_LIBS OR quillmark_host IN_LIST ARG_LIBS)
        add_dependencies(${name} quillmark_modules)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
