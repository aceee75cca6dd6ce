# Mirrors the content sources into the built-in data folder as built:
#   cmake -DSOURCE=content -DDESTINATION=<build>/content -DMANIFEST=<build>/content.copied -P SyncContent.cmake
# Copies every source file (a file already there with the same time stamp is left as it is) and
# removes the copy of every file the last run copied that the sources no longer hold. Files it
# never copied, such as those the content tools generate into the folder, stay.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE copied LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
if(EXISTS "${MANIFEST}")
    file(STRINGS "${MANIFEST}" previous)
    foreach(file IN LISTS previous)
        if(NOT file IN_LIST copied)
            file(REMOVE "${DESTINATION}/${file}")
        endif()
    endforeach()
endif()
file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
list(JOIN copied "\n" lines)
file(WRITE "${MANIFEST}" "${lines}\n")
