# One interface target carries the compile flags that every target of the project uses.
add_library(quillmark_flags INTERFACE)
target_compile_options(quillmark_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor)
target_compile_definitions(quillmark_flags INTERFACE QT_NO_KEYWORDS)

if(QUILLMARK_SANITIZE)
    target_compile_options(quillmark_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(quillmark_flags INTERFACE -fsanitize=address,undefined)
endif()

# Release hardening: stack protector, fortified libc calls, full RELRO, position-independent
# executables.
target_compile_options(quillmark_flags INTERFACE
    $<$<CONFIG:Release>:-fstack-protector-strong -D_FORTIFY_SOURCE=2>)
target_link_options(quillmark_flags INTERFACE
    $<$<CONFIG:Release>:-Wl,-z,relro,-z,now -pie>)

# Release binaries carry no trace of the folders they were built in, so that two builds of one
# commit in different places give the same bytes. The build folder's map comes last: it lies
# inside the source folder in the usual layout, and the last matching map wins. Set for every
# target, not through quillmark_flags, so that no target can miss it.
add_compile_options($<$<CONFIG:Release>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>
                    $<$<CONFIG:Release>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>)
