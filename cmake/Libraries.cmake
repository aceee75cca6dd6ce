# How the project's libraries are built and linked.
#
# Classes register with the type registry (and the desktop back end makes itself the default) from
# their own source files, which nothing else references. Every program must therefore carry each
# library whole. Two ways give that:
# - shared libraries (PP_SHARED_LIBS, the debug and asan presets): one copy of each library on
#   disk, however many test programs link it, and all of it loaded;
# - static libraries (the release preset): a program links the library through its <name>_all
#   target, which links the archive whole; a program that also reaches the library plainly (through
#   pp_testing or another library) is marked with pp_link_whole(target).
option(PP_SHARED_LIBS "Build the engine, platform and game libraries as shared libraries" OFF)

if(PP_SHARED_LIBS)
    set(PP_LIBRARY_TYPE SHARED)
    # A program needs a library it references nothing of: what that library's files register.
    add_link_options(LINKER:--no-as-needed)
else()
    set(PP_LIBRARY_TYPE STATIC)
endif()

# Adds library <name> of the project's library type and the <name>_all target that links it whole.
function(pp_add_library name)
    add_library(${name} ${PP_LIBRARY_TYPE} ${ARGN})
    add_library(${name}_all INTERFACE)
    if(PP_SHARED_LIBS)
        target_link_libraries(${name}_all INTERFACE ${name})
    else()
        target_link_libraries(${name}_all INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
    endif()
endfunction()

# Marks a program that reaches the engine or the game plainly as well: they are linked whole.
function(pp_link_whole target)
    if(NOT PP_SHARED_LIBS)
        set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_pp_engine WHOLE_ARCHIVE)
        set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_pp_game WHOLE_ARCHIVE)
    endif()
endfunction()
