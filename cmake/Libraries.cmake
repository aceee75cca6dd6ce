# How the project's libraries are built. Programs and test mains register the types of what they
# link and install their platform back end themselves (Engine::RegisterEngineTypes and the like),
# so a program links only what it refers to, shared or static alike:
# - shared libraries (PP_SHARED_LIBS, the debug and asan presets): one copy of each library on
#   disk, however many test programs link it;
# - static libraries (the release preset).
option(PP_SHARED_LIBS "Build the engine, platform and game libraries as shared libraries" OFF)

if(PP_SHARED_LIBS)
    set(PP_LIBRARY_TYPE SHARED)
else()
    set(PP_LIBRARY_TYPE STATIC)
endif()

# Adds library <name> of the project's library type.
function(pp_add_library name)
    add_library(${name} ${PP_LIBRARY_TYPE} ${ARGN})
endfunction()
