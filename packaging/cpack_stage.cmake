# Run by cpack on the staged files of each package before it builds them (and splits off the
# debug symbols): writes the package's changelog, signed by its maintainer, and drops the
# .comment section (the compilers' version strings) from the binaries, as dh_strip does.
set(maintainer "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
if(NOT maintainer)
  set(maintainer "${CPACK_PACKAGE_CONTACT}")
endif()
if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<> ]+>$")
  message(FATAL_ERROR "The package needs its maintainer as \"Name <address>\": configure with "
          "-DOSTREL_MAINTAINER=\"Your Name <you@example.org>\" (found \"${maintainer}\")")
endif()
file(READ "${CPACK_OSTREL_CHANGELOG}" changelog)
string(REPLACE "%MAINTAINER%" "${maintainer}" changelog "${changelog}")

file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(IS_DIRECTORY "${path}")
    # Each package's documentation folder gets the changelog beside its copyright file.
    if(path MATCHES "/share/doc/[^/]+$")
      file(WRITE "${path}/changelog" "${changelog}")
      execute_process(COMMAND "${CPACK_OSTREL_GZIP}" -9nf "${path}/changelog" RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR "gzip failed on ${path}/changelog")
      endif()
    endif()
    continue()
  endif()
  file(READ "${path}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_OSTREL_OBJCOPY}" --remove-section=.comment "${path}"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "objcopy could not remove .comment from ${path}")
    endif()
  endif()
endforeach()
